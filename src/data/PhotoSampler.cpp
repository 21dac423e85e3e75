#include "data/PhotoSampler.h"

#include <QSqlError>
#include <QSqlQuery>

bool PickUndrawnPhotos(const QSqlDatabase &db, int count, QList<UndrawnPhoto> &picks, QString &error)
{
    picks.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select id,filename,xm from photo where class is null order by random() limit ?"));
    query.addBindValue(count);
    if (!query.exec()) {
        error = query.lastError().text();
        return false;
    }
    while (query.next())
        picks.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return true;
}
