#include "support/OfficeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

QString OfficeConverter()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString ConvertWithOffice(const QString &source, const QString &format)
{
    const QFileInfo info(source);
    const QString out = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + format;
    QFile::remove(out);
    // A profile of its own, so a converter running elsewhere is never joined.
    QTemporaryDir profile;
    QProcess office;
    QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), format};
    // Comma-separated text is read as UTF-8 with the comma and the double quote.
    if (info.suffix() == QLatin1String("csv"))
        arguments << QStringLiteral("--infilter=CSV:44,34,76,1");
    arguments << QStringLiteral("--outdir") << info.absolutePath() << source;
    office.start(OfficeConverter(), arguments);
    if (!office.waitForFinished(240000))
        office.kill();
    return QFileInfo::exists(out) ? out : QString();
}
