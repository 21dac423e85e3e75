#include "data/PhotoSampler.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// count distinct positions of photo_pool by Floyd's method (see candidate_pools.sql), one
// statement, so the pool cannot change between counting it and reading the picks.
const QString PooledPick = QStringLiteral(
    "with recursive pick(n, j, t, s, p) as ("
    " select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null"
    "  from (select n, min(%1, n) as k from (select coalesce(max(pos), 0) as n from photo_pool))"
    " union all"
    " select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,"
    "  s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',"
    "  case when instr(s, ',' || t || ',') > 0 then j + 1 else t end"
    "  from pick where j < n)"
    " select photo.id, photo.filename, photo.xm from photo_pool join photo on photo.id = photo_pool.photo"
    " where photo_pool.pos in (select p from pick) order by random()");

// A file that could not be brought up to date has no pool; it still rolls, only slower.
const QString PlainPick =
    QStringLiteral("select id,filename,xm from photo where class is null order by random() limit %1");

}

bool PickUndrawnPhotos(const QSqlDatabase &db, int count, QList<UndrawnPhoto> &picks, QString &error,
                       QString &statement)
{
    picks.clear();
    statement.clear();
    if (count <= 0)
        return true;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The count is written into the text, so the text told with a failure is the one that ran.
    statement = PooledPick.arg(count);
    if (!query.prepare(statement)) {
        statement = PlainPick.arg(count);
        query.prepare(statement);
    }
    if (!query.exec()) {
        error = query.lastError().text();
        return false;
    }
    while (query.next())
        picks.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return true;
}
