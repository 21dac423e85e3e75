#pragma once

#include "data/StorageTrouble.h"

#include <QSqlError>
#include <QString>

#include <stdexcept>

// A failure of the database engine, carrying the engine's own message and, when the engine
// gave one, its error code.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message, const QString &nativeCode = QString())
        : std::runtime_error(message.toStdString()), m_nativeCode(nativeCode)
    {
    }
    explicit DatabaseError(const QSqlError &error) : DatabaseError(error.text(), error.nativeErrorCode()) {}

    QString message() const { return QString::fromUtf8(what()); }
    const QString &nativeCode() const { return m_nativeCode; }
    StorageTrouble trouble() const { return TroubleOf(m_nativeCode); }

private:
    QString m_nativeCode;
};
