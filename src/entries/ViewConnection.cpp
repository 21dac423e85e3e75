#include "entries/ViewConnection.h"

#include "data/DatabaseError.h"
#include "data/TDataModule2.h"
#include "platform/MessageBoxes.h"

std::optional<QSqlDatabase> ViewConnection()
{
    TDataModule2 *module = TDataModule2::instance();
    if (!module)
        return QSqlDatabase();
    try {
        return module->connection();
    } catch (const DatabaseError &error) {
        MessageBoxes::ShowErrorBox(error.message());
        return std::nullopt;
    }
}
