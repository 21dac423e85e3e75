#include "platform/files/WorkbookArchive.h"

#include <QIODevice>

#include <zip.h>

#include <unistd.h>

namespace {

// The signature of a compound file: Excel keeps a workbook saved with a password in one, and
// the old .xls format is one too.
const QByteArray CompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray ZipSignature("PK\x03\x04", 4);

// One part of the archive, unpacked as it is read. Its size is the one the archive states,
// which the reader may not pass: a part that unpacks to more is damaged or hostile.
class PartDevice : public QIODevice
{
public:
    PartDevice(zip_file_t *file, qint64 size) : m_file(file), m_size(size) {}
    ~PartDevice() override { zip_fclose(m_file); }

    qint64 size() const override { return m_size; }
    QString problem() const { return m_problem; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 wanted = qMin(maxSize, m_size - m_unpacked);
        if (wanted <= 0)
            return 0;
        const zip_int64_t read = zip_fread(m_file, data, zip_uint64_t(wanted));
        if (read < 0) {
            m_problem = QString::fromUtf8(zip_file_strerror(m_file));
            return -1;
        }
        if (read == 0 && m_unpacked < m_size) {
            m_problem = QStringLiteral("it ends early");
            return -1;
        }
        m_unpacked += read;
        return read;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_size;
    qint64 m_unpacked = 0;
    QString m_problem;
};

}

WorkbookArchive::WorkbookArchive() = default;

WorkbookArchive::~WorkbookArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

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
    // The archive reads the file that was opened and checked, through a descriptor of its own.
    const int descriptor = dup(m_file.file->handle());
    int error = 0;
    m_zip = descriptor < 0 ? nullptr : zip_fdopen(descriptor, ZIP_RDONLY, &error);
    if (!m_zip) {
        if (descriptor >= 0)
            close(descriptor);
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return Outcome<>::failure(QStringLiteral("it is not a workbook: the zip archive is damaged (%1)").arg(why));
    }
    return {};
}

bool WorkbookArchive::has(const QString &part) const
{
    return m_zip && zip_name_locate(m_zip, part.toUtf8().constData(), 0) >= 0;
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
    const QByteArray name = part.toUtf8();
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat(m_zip, name.constData(), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE))
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook cannot be read").arg(part));
    if ((info.valid & ZIP_STAT_ENCRYPTION_METHOD) && info.encryption_method != ZIP_EM_NONE)
        return Outcome<>::failure(QStringLiteral("the workbook is protected with a password"));
    // A small file can unpack to gigabytes; the size the archive states is checked before, and
    // the unpacking stops there.
    if (info.size > zip_uint64_t(maxBytes))
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook unpacks to more than %2 MB")
                                      .arg(part)
                                      .arg(maxBytes / (1024 * 1024)));
    zip_file_t *file = zip_fopen(m_zip, name.constData(), 0);
    if (!file)
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook cannot be unpacked (%2)")
                                      .arg(part, QString::fromUtf8(zip_strerror(m_zip))));
    PartDevice device(file, qint64(info.size));
    device.open(QIODevice::ReadOnly);
    const Outcome<> done = reader(device);
    if (!device.problem().isEmpty())
        return Outcome<>::failure(QStringLiteral("the part %1 of the workbook is damaged (%2)").arg(part, device.problem()));
    return done;
}
