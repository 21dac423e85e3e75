/*
 * Splits comma-separated text into records. One pass guesses the delimiter from the first record.
 * Another walks the text character by character, collecting fields and handing each finished
 * record, with the line it starts on, to the sink.
 */
#include "platform/files/CsvReader.h"

namespace {

const QChar Quote = u'"';

bool endsRecord(QChar c)
{
    return c == u'\n' || c == u'\r';
}

}

QChar DetectCsvDelimiter(const QString &text)
{
    const QChar candidates[] = {u',', u';', u'\t'};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice and so leaves the state unchanged; a break outside quotes
        // ends the first record, and only that record is counted.
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && endsRecord(c))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i] ? 1 : 0;
    }
    // A tie goes to the rarer character: a file split at semicolons or tabs writes commas in
    // its numbers and names unquoted, a comma-separated file quotes them.
    int best = 0;
    // A first record "a;b,c" counts one comma and one semicolon, so ";" wins.
    for (int i = 1; i < 3; ++i)
        if (counts[i] > 0 && counts[i] >= counts[best])
            best = i;
    return candidates[best];
}

Outcome<> ParseCsv(const QString &text, QChar delimiter, const TableRowSink &sink)
{
    QStringList cells;
    QString field;
    int line = 1;
    int recordLine = 1;
    qsizetype at = 0;
    qsizetype recordStart = 0;
    const qsizetype size = text.size();
    // Moves past one line break, CR LF counting as one.
    auto skipBreak = [&] {
        if (text[at] == u'\r' && at + 1 < size && text[at + 1] == u'\n')
            ++at;
        ++at;
        ++line;
    };
    while (at < size) {
        // A quote opens a quoted field only at the start of a field; a quote further in is kept as
        // an ordinary character.
        if (text[at] == Quote && field.isEmpty()) {
            const int opened = line;
            ++at;
            for (;;) {
                if (at >= size)
                    return Outcome<>::failure(
                        QStringLiteral("the quoted field that starts on line %1 is never closed").arg(opened));
                if (text[at] == Quote) {
                    if (at + 1 < size && text[at + 1] == Quote) {
                        field += Quote;
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                // A break inside quotes is kept as written, CR LF included, but it still advances
                // the line count, so later messages name the right line.
                if (endsRecord(text[at])) {
                    const qsizetype from = at;
                    skipBreak();
                    field += text.sliced(from, at - from);
                    continue;
                }
                field += text[at++];
            }
            if (at < size && text[at] != delimiter && !endsRecord(text[at]))
                return Outcome<>::failure(
                    QStringLiteral("line %1 has text after the closing quote of a field").arg(line));
            continue;
        }
        if (text[at] == delimiter) {
            cells.append(field);
            field.clear();
            ++at;
            continue;
        }
        if (endsRecord(text[at])) {
            cells.append(field);
            field.clear();
            skipBreak();
            // A sink that returns false ends the reading as a success, not as a failure.
            if (!sink(cells, recordLine))
                return {};
            cells.clear();
            recordLine = line;
            recordStart = at;
            continue;
        }
        field += text[at++];
    }
    // The last record needs no break after it; a break at the very end makes no empty record.
    if (recordStart < size) {
        cells.append(field);
        sink(cells, recordLine);
    }
    return {};
}
