#pragma once

#include "common/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Called with each record of a table and the line of the file it starts on; returns false to
// stop reading there.
using TableRowSink = std::function<bool(const QStringList &cells, int line)>;

// The field delimiter of comma-separated text: the one of ",", ";" and tab that occurs most
// often outside quotes in the first record, a tie going to tab, then ";" (a comma when none
// occurs). Spreadsheets in countries that write a decimal comma save with semicolons, and some
// programs with tabs.
QChar DetectCsvDelimiter(const QString &text);

// Hands each record of the text to the sink: fields split at the delimiter, a field in double
// quotes may hold the delimiter, line breaks and doubled quotes (RFC 4180); CR LF, LF and a
// lone CR end a record. Fails naming the line when a quoted field is never closed or has text
// after its closing quote. An empty line is a record of one empty field.
Outcome<> ParseCsv(const QString &text, QChar delimiter, const TableRowSink &sink);
