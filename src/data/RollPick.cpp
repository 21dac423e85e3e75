/*
 * Builds the SQL that picks count distinct name-roll rows from roll_pool.
 */
#include "data/RollPick.h"

QString BatchPickStatement(int count)
{
    // With n positions and k = min(count, n), j runs from n-k to n, drawing t in 1..j+1; a t
    // already in s is replaced by j+1. The double modulo keeps random() % m non-negative. A
    // negative count becomes 0, which picks nothing.
    return QStringLiteral(
               "with recursive pick(n, j, t, s, p) as ("
               " select n, n - k, (random() % (n - k + 1) + n - k + 1) % (n - k + 1) + 1, ',', null"
               " from (select n, min(%1, n) as k from (select coalesce(max(pos), 0) as n from roll_pool))"
               " union all"
               " select n, j + 1, (random() % (j + 2) + j + 2) % (j + 2) + 1,"
               " s || (case when instr(s, ',' || t || ',') > 0 then j + 1 else t end) || ',',"
               " case when instr(s, ',' || t || ',') > 0 then j + 1 else t end"
               " from pick where j < n"
               ") select wz, entry from roll_pool where pos in (select p from pick) order by random()")
        .arg(qMax(0, count));
}
