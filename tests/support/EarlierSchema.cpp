#include "support/EarlierSchema.h"

#include <QFile>
#include <QRegularExpression>

QString EarlierSchema()
{
    QFile schemaFile(QStringLiteral(QUELLMARK_SOURCE_DIR "/src/data/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        qFatal("cannot read schema.sql");
    QString schema = QString::fromUtf8(schemaFile.readAll());
    // A comment runs from "--" to the end of its line, so everything after the two dashes on that
    // line goes.
    schema.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    return schema;
}

QString ShippedSchemaBackTo(int version)
{
    QString statements;
    // Newest first: each step undoes one upgrade script.
    if (version < 6)
        statements += QStringLiteral("drop index wz_won;alter table jxmc drop column quantity;");
    if (version < 5)
        statements += QStringLiteral(
            "drop trigger wz_release_absent;drop trigger photo_release_absent;"
            "drop view prize;create view prize as select class from photo where class is not null;"
            "alter table wz drop column absent;alter table photo drop column absent;");
    if (version < 4)
        statements += QStringLiteral("drop table journal;");
    if (version < 3)
        statements += QStringLiteral("alter table photo drop column source;");
    // Only for version 1: the ten views wz1 to wz10 are recreated, wzk picking k random rows of
    // roll_pool. Version 2 and above add nothing here.
    for (int k = 1; version < 2 && k <= 10; ++k)
        statements += QStringLiteral("drop view wz%1;create view wz%1 as select wz from roll_pool order by random() limit %1;").arg(k);
    return statements + QStringLiteral("pragma user_version=%1;").arg(version);
}
