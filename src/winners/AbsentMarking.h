#pragma once

#include "data/AbsentMark.h"

class QAction;
class QTableView;
class QToolButton;
class QWidget;
class WinnersQuery;

// The "Mark absent" command both winners windows share: a winner who is not there to take the
// prize is marked absent after a question, stays on the list marked so, and no longer counts
// as a winner of the grade.
namespace AbsentMarking {

// Where a winners list holds what the command needs.
struct Columns
{
    int id;
    int name;
    int grade;
    int absent;
};

// The action "Mark absent", named ActionAbsent, disabled until a present winner is selected.
QAction *CreateAction(QWidget *window);

// A tool button for the action, found by its caption.
QToolButton *CommandButton(QAction *action, QWidget *parent);

// Keeps the action enabled exactly while the grid's current row is a present winner. Called
// once the grid shows the list.
void FollowSelection(QAction *action, QTableView *grid, const WinnersQuery *list, const Columns &columns);

// Asks whether the selected winner is absent and, on Yes, marks the row; a row that is no
// longer a present winner is refused with a box. The list is read anew afterwards, the row
// kept current, so it shows what the database holds.
void MarkSelected(QTableView *grid, WinnersQuery *list, WinnerTable table, const Columns &columns);

}
