#pragma once

#include <QString>

// The prints and exports of the winners show, beside each winner's grade, how many of the
// grade's prizes are drawn of how many it has ("3 / 30"), once any grade has a quantity.
namespace DrawnOfQuantity {

// Whose winners a statement lists: the count of a grade's winners differs by mode.
enum class Winners { Photos, Names };

// The statement's rows in its order, with a column "Drawn / Quantity" after its column
// `class`: empty for a grade without a quantity. While no grade has one, or should the
// database not tell, the statement as it is.
QString WithDrawnOfQuantity(const QString &statement, Winners winners);

}
