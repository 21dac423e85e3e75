/*
 * Builds the bytes each journal entry is hashed over, the SHA-256 hex of those bytes, and the JSON
 * forms of its winners for the column and the exported file. The canonical form takes the fields
 * in a fixed order, leaves out the hash, and includes previous, so each hash depends on every
 * entry before it. WinnersFromJson accepts only an array of objects with a number id and text and
 * file strings.
 */
#include "data/JournalEntry.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A field as a netstring: its UTF-8 length in decimal, a colon, the bytes, a comma. No text
// can then run into the next field, whatever characters it holds.
void appendField(QByteArray &form, const QByteArray &bytes)
{
    // The length counts UTF-8 bytes: "abc" becomes "3:abc," and an empty text "0:,".
    form += QByteArray::number(bytes.size()) + ':' + bytes + ',';
}

void appendField(QByteArray &form, const QString &text)
{
    appendField(form, text.toUtf8());
}

void appendField(QByteArray &form, qint64 number)
{
    appendField(form, QByteArray::number(number));
}

QJsonArray winnersArray(const QList<JournalWinner> &winners)
{
    QJsonArray array;
    for (const JournalWinner &winner : winners)
        array.append(QJsonObject{{QStringLiteral("id"), winner.id},
                                 {QStringLiteral("text"), winner.text},
                                 {QStringLiteral("file"), winner.file}});
    return array;
}

}

QByteArray CanonicalForm(const JournalEntry &entry)
{
    QByteArray form;
    appendField(form, entry.seq);
    appendField(form, entry.utc);
    appendField(form, entry.local);
    appendField(form, entry.kind);
    appendField(form, entry.mode);
    appendField(form, entry.grade);
    appendField(form, entry.pool);
    // The winner count comes before the winners, so the list cannot be mistaken for the fields
    // that follow.
    appendField(form, qint64(entry.winners.size()));
    for (const JournalWinner &winner : entry.winners) {
        appendField(form, winner.id);
        appendField(form, winner.text);
        appendField(form, winner.file);
    }
    appendField(form, entry.previous);
    return form;
}

QString EntryHash(const JournalEntry &entry)
{
    // Hex from toHex is lowercase, which is what stored hashes are compared against.
    return QString::fromLatin1(QCryptographicHash::hash(CanonicalForm(entry), QCryptographicHash::Sha256).toHex());
}

QByteArray WinnersJson(const QList<JournalWinner> &winners)
{
    // Compact keeps the column on one line without spaces.
    return QJsonDocument(winnersArray(winners)).toJson(QJsonDocument::Compact);
}

std::optional<QList<JournalWinner>> WinnersFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error, or anything but a top-level array, gives nothing; an empty array gives an
    // empty list.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<JournalWinner> winners;
    for (const QJsonValue &value : document.array()) {
        // An element that is not an object reads as an empty object and so fails the checks below.
        const QJsonObject object = value.toObject();
        if (!object.value(QStringLiteral("id")).isDouble() || !object.value(QStringLiteral("text")).isString()
            || !object.value(QStringLiteral("file")).isString())
            return std::nullopt;
        // JSON numbers are doubles; toInteger turns the id back into a whole number.
        winners.append({object.value(QStringLiteral("id")).toInteger(), object.value(QStringLiteral("text")).toString(),
                        object.value(QStringLiteral("file")).toString()});
    }
    return winners;
}

QJsonObject ExportedEntry(const JournalEntry &entry)
{
    return {{QStringLiteral("seq"), entry.seq},         {QStringLiteral("utc"), entry.utc},
            {QStringLiteral("local"), entry.local},     {QStringLiteral("kind"), entry.kind},
            {QStringLiteral("mode"), entry.mode},       {QStringLiteral("grade"), entry.grade},
            {QStringLiteral("pool"), entry.pool},       {QStringLiteral("winners"), winnersArray(entry.winners)},
            {QStringLiteral("previous"), entry.previous}, {QStringLiteral("hash"), entry.hash}};
}
