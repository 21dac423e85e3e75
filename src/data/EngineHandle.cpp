/*
 * Pulls the raw sqlite3 pointer out of the driver's handle variant.
 */
#include "data/EngineHandle.h"

#include <QSqlDriver>
#include <QVariant>

sqlite3 *EngineHandle(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Any other driver type gives null.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}
