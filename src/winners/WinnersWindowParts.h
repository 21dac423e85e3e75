#pragma once

#include <QString>

class QAction;
class QDialog;
class QPushButton;
class QTableView;
class QWidget;

// What the two winners windows share: their size and place, their buttons, their grid and
// their Print command.
namespace WinnersWindowParts {

// What follows the name of a winner marked absent, on screen, in print and in the workbook.
inline const QString AbsentSuffix = QStringLiteral(" (absent)");

// The expression that gives the name in column nameColumn with that mark when the row is absent.
QString MarkedName(const QString &nameColumn);

// Client area 688 x 453, in the middle of the screen.
void PlaceWindow(QDialog *window);

// A push button that runs the action and is found by its caption without "&".
QPushButton *CommandButton(QAction *action, QWidget *parent);

// Read-only, whole-row selection, column titles, a row indicator, resizable columns, grid lines.
void SetUpGrid(QTableView *grid);

// Hands the statement to the reporting library for printing under the title "Winners"; a
// failure, an unloadable library included, is shown to the operator.
void PrintWinners(const QString &statement);

}
