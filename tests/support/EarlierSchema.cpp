#include "support/EarlierSchema.h"

#include <QFile>
#include <QRegularExpression>

QString EarlierSchema()
{
    QFile schemaFile(QStringLiteral(QUELLMARK_SOURCE_DIR "/src/data/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        qFatal("cannot read schema.sql");
    QString schema = QString::fromUtf8(schemaFile.readAll());
    schema.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    return schema;
}
