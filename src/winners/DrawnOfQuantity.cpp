#include "winners/DrawnOfQuantity.h"

#include "data/TDataModule2.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace DrawnOfQuantity {

namespace {

QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A grade's winners as the draw window counts them: absent winners have no prize.
QString drawnOf(Winners winners)
{
    return winners == Winners::Photos ? QStringLiteral("(select count(*) from prize p where p.class = w.class)")
                                      : QStringLiteral("(select count(*) from wz x where x.prize = w.class and x.absent is null)");
}

}

QString WithDrawnOfQuantity(const QString &statement, Winners winners)
{
    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    if (!db.ok())
        return statement;
    QSqlQuery query(db.value());
    if (!query.exec(QStringLiteral("select count(*) from jxmc where quantity is not null")) || !query.next()
        || query.value(0).toLongLong() == 0)
        return statement;
    // The columns the statement gives, by name, to put the new one after the grade.
    if (!query.exec(QStringLiteral("select * from (") + statement + QStringLiteral(") limit 0")))
        return statement;
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int column = 0; column < record.count(); ++column) {
        columns.append(QStringLiteral("w.") + quotedName(record.fieldName(column)));
        if (record.fieldName(column) == QLatin1String("class"))
            columns.append(drawnOf(winners) + QStringLiteral(" || ' / ' || (select min(g.quantity) from jxmc g "
                                                             "where g.name = w.class) as \"Drawn / Quantity\""));
    }
    // Without an order of its own the outer select keeps the statement's.
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from (") + statement
           + QStringLiteral(") as w");
}

}
