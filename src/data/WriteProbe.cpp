#include "data/WriteProbe.h"

#include "data/LockWait.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

StorageTrouble ProbeWriting(const QSqlDatabase &db)
{
    const ShortLockWait wait(db);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("begin immediate")))
        return TroubleOf(query.lastError().nativeErrorCode());
    StorageTrouble trouble = StorageTrouble::None;
    // Writing the version it already has changes nothing, yet needs the journal beside the
    // file and a writable file, as recording a winner does.
    if (!query.exec(QStringLiteral("pragma user_version")) || !query.next()) {
        trouble = TroubleOf(query.lastError().nativeErrorCode());
    } else {
        const int version = query.value(0).toInt();
        query.finish();
        if (!query.exec(QStringLiteral("pragma user_version = %1").arg(version)))
            trouble = TroubleOf(query.lastError().nativeErrorCode());
    }
    query.finish();
    // Nothing was changed; a failed rollback leaves nothing behind either.
    query.exec(QStringLiteral("rollback"));
    return trouble;
}
