#include "entries/ViewConnection.h"

#include "data/DatabaseError.h"
#include "data/TDataModule2.h"
#include "platform/MessageBoxes.h"

std::optional<QSqlDatabase> ViewConnection()
{
    try {
        return TDataModule2::programConnection();
    } catch (const DatabaseError &error) {
        MessageBoxes::ShowErrorBox(error.message());
        return std::nullopt;
    }
}
