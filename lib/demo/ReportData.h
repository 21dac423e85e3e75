#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of one statement, read whole through a read-only connection of the library's own.
struct ReportData {
    QStringList columns;
    QList<QVariantList> rows;
};

// Reads the rows; on failure returns false and sets error to the reason.
bool ReadReportData(const QString &connection, const QString &statement, ReportData &data, QString &error);

// The text a value prints as: empty for null.
QString CellText(const QVariant &value);
