#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A photo that has not won yet, as the photo roll shows it.
struct UndrawnPhoto
{
    int id = 0;
    QString fileName;
    QString name;
};

// Picks up to count distinct photos without a grade, every set of them equally likely.
// Runs on the thread that owns db. statement is the text that ran; on failure returns false
// with the engine's message.
bool PickUndrawnPhotos(const QSqlDatabase &db, int count, QList<UndrawnPhoto> &picks, QString &error,
                       QString &statement);
