#pragma once

#include "common/Outcome.h"
#include "platform/files/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
struct zip;

// A workbook file opened as the zip archive that .xlsx and .ods files are. Opening tells the
// usual wrong files apart in the operator's words: not a zip at all, a workbook protected with
// a password (saved as an encrypted compound file, not a zip) and parts that are missing.
class WorkbookArchive
{
public:
    WorkbookArchive();
    ~WorkbookArchive();
    WorkbookArchive(const WorkbookArchive &) = delete;
    WorkbookArchive &operator=(const WorkbookArchive &) = delete;

    Outcome<> open(const QString &path);

    bool has(const QString &part) const;
    // The whole part, refused when it unpacks to more than the limit.
    Outcome<QByteArray> read(const QString &part, qint64 maxBytes);
    // The part as a stream for a reader that goes through it once, under the same limit.
    Outcome<> stream(const QString &part, qint64 maxBytes, const std::function<Outcome<>(QIODevice &)> &reader);

private:
    RegularFile m_file;
    zip *m_zip = nullptr;
};
