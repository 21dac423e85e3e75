/*
 * PoolMismatch compares each candidate pool with the plain query that should yield the same set.
 * It checks that every entry row in roll_pool carries its entry's current text, and that both
 * pools number their positions from 1 without gaps. Each check yields an empty text or one problem
 * line. The empty ones are dropped and the rest joined by newlines, so an empty result means
 * everything matched.
 */
#include "support/PoolCheck.h"

#include "support/OwnConnection.h"

namespace {

QString compareSorted(const QString &what, QStringList pool, QStringList plain)
{
    // Sorting first makes order irrelevant while duplicates still count, so the comparison is
    // between multisets.
    pool.sort();
    plain.sort();
    if (pool == plain)
        return QString();
    return QStringLiteral("%1: pool [%2], plain [%3]").arg(what, pool.join(QLatin1Char('|')), plain.join(QLatin1Char('|')));
}

QString checkDense(OwnConnection &c, const QString &table)
{
    // SQLite yields 1 or 0 for the comparison, read here as text. For positions 1, 2 and 4, the
    // count is 3 but the max is 4, so a gap is reported. An empty table passes: a count of 0, a
    // max coalesced to 0 and a min coalesced to 1.
    const QString dense = c.scalar(QStringLiteral("select count(*) = coalesce(max(pos), 0) and coalesce(min(pos), 1) = 1 from ")
                                   + table).toString();
    return dense == QLatin1String("1") ? QString() : table + QStringLiteral(": positions have a gap");
}

}

QString PoolMismatch(OwnConnection &c)
{
    QStringList problems;
    problems << compareSorted(QStringLiteral("name texts"), c.column(QStringLiteral("select wz from roll_pool")),
                              c.column(QStringLiteral("select wz from name_candidates")));
    problems << compareSorted(QStringLiteral("entries"), c.column(QStringLiteral("select entry from roll_pool where entry is not null")),
                              c.column(QStringLiteral("select id from wz where prize is null")));
    // An entry's pool row carries that entry's own text.
    const QString stale = c.scalar(QStringLiteral(
        "select count(*) from roll_pool r left join wz e on e.id = r.entry"
        " where r.entry is not null and (e.id is null or r.wz is not e.wz)")).toString();
    if (stale != QLatin1String("0"))
        problems << stale + QStringLiteral(" pool rows with a stale text");
    problems << checkDense(c, QStringLiteral("roll_pool"));
    problems << compareSorted(QStringLiteral("photos"), c.column(QStringLiteral("select photo from photo_pool")),
                              c.column(QStringLiteral("select id from photo where class is null")));
    problems << checkDense(c, QStringLiteral("photo_pool"));
    problems.removeAll(QString());
    return problems.join(QLatin1Char('\n'));
}
