#include "platform/files/IniFile.h"

#include "platform/files/RegularFile.h"
#include "platform/files/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <optional>
#include <utility>

namespace {

// Windows hands out values through a 2048-character buffer that ends in a null.
constexpr qsizetype MaxValueLength = 2047;

struct Location
{
    qsizetype sectionLine = -1;
    qsizetype lastKeyLine = -1;
    qsizetype keyLine = -1;
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(trimmed.sliced(1, close - 1));
}

// Position of the "=" of a key line, -1 for comments and lines without one.
qsizetype equalsSign(QStringView line)
{
    if (trimBlanks(line).startsWith(u';'))
        return -1;
    return line.indexOf(u'=');
}

std::optional<DecodedText> readFile(const QString &path)
{
    // A pipe in the file's place would hold the reader forever.
    const RegularFile file = OpenRegularFile(path);
    if (!file.file)
        return std::nullopt;
    return DecodeText(file.file->readAll());
}

QString joinLines(const QList<TextLine> &lines)
{
    QString text;
    for (const TextLine &line : lines)
        text += line.text + line.end;
    return text;
}

// New lines follow the file's own convention; a file without any line break gets "\n".
QString lineEnding(const QList<TextLine> &lines)
{
    for (const TextLine &line : lines) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return QStringLiteral("\n");
}

// Only the first section of a name counts, and within it only the first key of a name.
Location locate(const QList<TextLine> &lines, QStringView section, QStringView key)
{
    Location location;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView text = lines[i].text;
        if (const std::optional<QStringView> name = sectionName(text)) {
            if (location.sectionLine >= 0)
                break;
            if (sameName(*name, section))
                location.sectionLine = i;
            continue;
        }
        if (location.sectionLine < 0)
            continue;
        const qsizetype equals = equalsSign(text);
        if (equals < 0)
            continue;
        location.lastKeyLine = i;
        if (sameName(trimBlanks(text.first(equals)), key)) {
            location.keyLine = i;
            break;
        }
    }
    return location;
}

QString valueOf(QStringView line)
{
    QStringView value = trimBlanks(line.sliced(line.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > MaxValueLength) {
        qsizetype length = MaxValueLength;
        if (value[length - 1].isHighSurrogate())
            --length;
        value = value.first(length);
    }
    return value.toString();
}

// Keeps the key's spelling and the blanks around "=" as the file has them.
QString withValue(const QString &line, const QString &value)
{
    qsizetype valueStart = line.indexOf(u'=') + 1;
    while (valueStart < line.size() && isBlank(line[valueStart]))
        ++valueStart;
    return line.first(valueStart) + value;
}

[[noreturn]] void throwWriteError(const QString &path)
{
    throw IniWriteError(("Unable to write to " + path).toStdString());
}

void insertLine(QList<TextLine> &lines, qsizetype at, const QString &text, const QString &ending)
{
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = ending;
    lines.insert(at, {text, ending});
}

void setValue(QList<TextLine> &lines, const IniEntry &entry, const QString &ending)
{
    // A line break inside a value would split the entry in two.
    QString singleLine = entry.value;
    singleLine.replace(u'\r', u' ').replace(u'\n', u' ');

    const Location location = locate(lines, entry.section, entry.key);
    if (location.keyLine >= 0) {
        lines[location.keyLine].text = withValue(lines[location.keyLine].text, singleLine);
    } else if (location.sectionLine >= 0) {
        const qsizetype after = location.lastKeyLine >= 0 ? location.lastKeyLine : location.sectionLine;
        insertLine(lines, after + 1, entry.key + u'=' + singleLine, ending);
    } else {
        insertLine(lines, lines.size(), u'[' + entry.section + u']', ending);
        insertLine(lines, lines.size(), entry.key + u'=' + singleLine, ending);
    }
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::problem() const
{
    const QFileInfo file(m_path);
    if (!file.exists() && !file.isSymLink())
        return QString();
    return OpenRegularFile(m_path).problem;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<DecodedText> file = readFile(m_path);
    if (!file)
        return defaultValue;
    const QList<TextLine> lines = SplitLines(file->text);
    const Location location = locate(lines, section, key);
    if (location.keyLine < 0)
        return defaultValue;
    return valueOf(lines[location.keyLine].text);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) const
{
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const QList<IniEntry> &entries) const
{
    DecodedText file;
    if (QFile::exists(m_path) || QFileInfo(m_path).isSymLink()) {
        // Rewriting a file we could not read would throw its other settings away.
        std::optional<DecodedText> existing = readFile(m_path);
        if (!existing)
            throwWriteError(m_path);
        file = std::move(*existing);
    }

    QList<TextLine> lines = SplitLines(file.text);
    const QString ending = lineEnding(lines);
    for (const IniEntry &entry : entries)
        setValue(lines, entry, ending);
    file.text = joinLines(lines);

    // QSaveFile only replaces the old file once the new one is completely on disk.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        throwWriteError(m_path);
    const QByteArray bytes = EncodeText(file.text, file.encoding);
    // commit() does not see a failure of the last buffered write (a full disk), flush() does.
    if (out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        throwWriteError(m_path);
}
