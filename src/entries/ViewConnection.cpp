/*
 * Opens the program's connection; on failure it shows the reason and returns nothing.
 */
#include "entries/ViewConnection.h"

#include "data/TDataModule2.h"
#include "platform/MessageBoxes.h"

std::optional<QSqlDatabase> ViewConnection()
{
    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    if (db.ok())
        return db.value();
    MessageBoxes::ShowErrorBox(db.why());
    return std::nullopt;
}
