/*
 * Picks the reader for a table file by its extension. CSV text is read whole, decoded and parsed
 * here. Any other extension is opened once as a WorkbookArchive and handed to the .ods reader when
 * the extension is ods, and to the .xlsx reader otherwise.
 */
#include "platform/files/TableFile.h"

#include "platform/files/OdsReader.h"
#include "platform/files/RegularFile.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/WorkbookArchive.h"
#include "platform/files/XlsxReader.h"

#include <QFileInfo>

namespace {

// As large as a names text file may be.
constexpr qint64 MaxCsvBytes = 256 * 1024 * 1024;

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

Outcome<> readCsv(const QString &path, const TableRowSink &sink)
{
    const RegularFile file = OpenRegularFile(path);
    if (!file.file)
        return Outcome<>::failure(file.problem);
    // The size is checked before readAll so a huge file never gets into memory; the limit of 256
    // MB shows in the message as 256.
    if (file.file->size() > MaxCsvBytes)
        return Outcome<>::failure(
            QStringLiteral("it is larger than %1 MB, too large for a list of names").arg(MaxCsvBytes / (1024 * 1024)));
    const QByteArray bytes = file.file->readAll();
    if (file.file->error() != QFileDevice::NoError)
        return Outcome<>::failure(file.file->errorString());
    // NUL bytes without a byte order mark are refused here, because decoding would quietly fall
    // back to GB18030 and pass on nonsense.
    const QString undecodable = UndecodableReason(bytes);
    if (!undecodable.isEmpty())
        return Outcome<>::failure(undecodable);
    const QString text = DecodeText(bytes).text;
    return ParseCsv(text, DetectCsvDelimiter(text), sink);
}

}

bool IsTableFile(const QString &path)
{
    const QString suffix = suffixOf(path);
    return suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods");
}

Outcome<> ReadTableFile(const QString &path, const TableRowSink &sink)
{
    const QString suffix = suffixOf(path);
    if (suffix == QLatin1String("csv"))
        return readCsv(path, sink);
    WorkbookArchive archive;
    const Outcome<> opened = archive.open(path);
    if (!opened.ok())
        return opened;
    if (suffix == QLatin1String("ods"))
        return ReadOdsRows(archive, sink);
    return ReadXlsxRows(archive, sink);
}
