#pragma once

#include "common/Outcome.h"

#include <QSqlDatabase>
#include <QString>

// Which table a winner's row is in: photo in photo mode, wz in name mode.
enum class WinnerTable { Photos, Names };

// Marks row id absent when it is still a present winner of grade, and appends the journal
// entry that says so, both in one transaction. It keeps its grade and stays out of the roll,
// but no longer counts as a winner of the grade. A row that is no longer such a winner
// (marked already, released, deleted, or holding another grade) is left as it is, and the
// failure says so; so does a database that cannot be written.
Outcome<> MarkAbsent(const QSqlDatabase &db, WinnerTable table, qint64 id, const QString &grade);
