#pragma once

#include <QList>
#include <QString>

// One value to write: its section, its key and the text.
struct IniEntry
{
    QString section;
    QString key;
    QString value;
};

// Reads and writes one settings file the way Windows profile files behave: sections and keys
// match without regard to case, values come back trimmed and without enclosing quotes, a
// write replaces a value in place or appends the key to its section. Every call reads the file
// anew; nothing is cached.
class IniFile
{
public:
    explicit IniFile(QString path);

    // Why a file that is there cannot be read (a pipe, a folder, no permission), or empty; a
    // missing file is no problem, it gives the defaults.
    QString problem() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Throws IniWriteError ("Unable to write to <path>") when the file cannot be written.
    void writeString(const QString &section, const QString &key, const QString &value) const;
    // Writes all entries, in their order, in one replace of the file: either every value is
    // written or the file stays exactly as it was. The file keeps the encoding it had.
    void writeStrings(const QList<IniEntry> &entries) const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

#include <stdexcept>

class IniWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
