#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One winner of a journal entry: its row (wz.id or photo.id), its text or name, and in photo
// mode its file name.
struct JournalWinner
{
    qint64 id = 0;
    QString text;
    QString file;

    bool operator==(const JournalWinner &) const = default;
};

// One row of the draw journal as the program writes, checks and exports it.
struct JournalEntry
{
    qint64 seq = 0;
    QString utc;
    QString local;
    QString kind;      // JournalKind::...
    QString mode;      // JournalMode::...
    QString grade;
    qint64 pool = 0;   // how many candidates the pool held
    QList<JournalWinner> winners;
    QString previous;  // the previous entry's hash, empty for the first
    QString hash;
};

namespace JournalKind {
inline const QString Draw = QStringLiteral("draw");
inline const QString Reinitialisation = QStringLiteral("reinitialise");
// A winner who was not there: the entry names that one winner and the grade.
inline const QString Absent = QStringLiteral("absent");
// The latest draw of the mode not undone yet: the entry repeats its grade and winners.
inline const QString Undo = QStringLiteral("undo");
// Changes of the participants: names imported or generated, photos imported; a list emptied.
inline const QString Import = QStringLiteral("import");
inline const QString Clear = QStringLiteral("clear");
}

namespace JournalMode {
inline const QString Photos = QStringLiteral("photo");
inline const QString Names = QStringLiteral("names");
}

// The bytes the hash is taken over: every field but the hash itself, as described in README.md.
QByteArray CanonicalForm(const JournalEntry &entry);
// Lowercase hex SHA-256 of the canonical form.
QString EntryHash(const JournalEntry &entry);

// The winners column: a JSON array of {"id","text","file"} in screen order.
QByteArray WinnersJson(const QList<JournalWinner> &winners);
// The winners read back from that column; nothing when it is not such an array.
std::optional<QList<JournalWinner>> WinnersFromJson(const QByteArray &json);

// The entry as one object of the exported file.
QJsonObject ExportedEntry(const JournalEntry &entry);
