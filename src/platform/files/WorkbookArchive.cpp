#include "platform/files/WorkbookArchive.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace {

// The signature of a compound file: Excel keeps a workbook saved with a password in one, and
// the old .xls format is one too.
const QByteArray CompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray ZipSignature("PK\x03\x04", 4);

}

WorkbookArchive::WorkbookArchive() = default;
WorkbookArchive::~WorkbookArchive() = default;

Outcome<> WorkbookArchive::open(const QString &path)
{
    m_file = OpenRegularFile(path);
    if (!m_file.file)
        return Outcome<>::failure(m_file.problem);
    const QByteArray head = m_file.file->peek(8);
    if (head.startsWith(CompoundFileSignature))
        return Outcome<>::failure(QStringLiteral("it is protected with a password or saved in the old Excel format; "
                                                 "save it without a password as an .xlsx or .ods workbook"));
    if (!head.startsWith(ZipSignature))
        return Outcome<>::failure(QStringLiteral("it is not a workbook: the file is not a zip archive, as .xlsx and "
                                                 ".ods files are"));
    m_zip = std::make_unique<QuaZip>(m_file.file.get());
    if (!m_zip->open(QuaZip::mdUnzip))
        return Outcome<>::failure(QStringLiteral("it is not a workbook: the zip archive is damaged (error %1)")
                                      .arg(m_zip->getZipError()));
    return {};
}

bool WorkbookArchive::has(const QString &part) const
{
    return m_zip && m_zip->setCurrentFile(part);
}

Outcome<QByteArray> WorkbookArchive::read(const QString &part, qint64 maxBytes)
{
    QByteArray bytes;
    const Outcome<> done = stream(part, maxBytes, [&](QIODevice &device) -> Outcome<> {
        bytes = device.readAll();
        return {};
    });
    if (!done.ok())
        return Outcome<QByteArray>::failure(done.why());
    return bytes;
}

Outcome<> WorkbookArchive::stream(const QString &part, qint64 maxBytes,
                                  const std::function<Outcome<>(QIODevice &)> &reader)
{
    if (!has(part))
        return Outcome<>::failure(QStringLiteral("the workbook has no part %1").arg(part));
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook cannot be read").arg(part));
    if (info.isEncrypted())
        return Outcome<>::failure(QStringLiteral("the workbook is protected with a password"));
    // A small file can unpack to gigabytes; the size the archive states is checked before.
    if (qint64(info.uncompressedSize) > maxBytes)
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook unpacks to more than %2 MB")
                                      .arg(part)
                                      .arg(maxBytes / (1024 * 1024)));
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook cannot be unpacked (error %2)")
                                      .arg(part)
                                      .arg(file.getZipError()));
    const Outcome<> done = reader(file);
    if (!done.ok())
        return done;
    file.close();
    if (file.getZipError() != UNZ_OK)
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook is damaged (error %2)")
                                      .arg(part)
                                      .arg(file.getZipError()));
    return {};
}
