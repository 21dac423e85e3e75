/*
 * Implements the shared "Mark absent" command for the winners windows. CreateAction and
 * CommandButton build the action and its button. FollowSelection ties the action's enabled state
 * to the grid's current row. MarkSelected runs when the action fires: it asks, writes the mark
 * through the program connection, rereads the list and puts the same winner back under the cursor.
 * PresentWinnerAt is the one test that both enabling and marking use, so a row whose absent column
 * already holds a value can neither enable the action nor be marked again.
 */
#include "winners/AbsentMarking.h"

#include "data/TDataModule2.h"
#include "platform/MessageBoxes.h"
#include "winners/WinnersQuery.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>

namespace AbsentMarking {

namespace {

// A present winner is a valid current row whose absent column is null; a negative absent column
// means the list carries no mark, so no row counts as present.
bool PresentWinnerAt(const QTableView *grid, const WinnersQuery *list, const Columns &columns)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || columns.absent < 0)
        return false;
    return list->value(current.row(), columns.absent).isNull();
}

// Puts the row of the winner id back under the cursor once the list is read anew.
void SelectWinner(QTableView *grid, const WinnersQuery *list, int idColumn, const QVariant &id)
{
    // Rows are matched by id, not by position, because the reread may hold other rows; with no
    // match the first row is selected, and an empty list selects nothing.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->value(row, idColumn) == id) {
            grid->selectRow(row);
            return;
        }
    }
    if (list->rowCount() > 0)
        grid->selectRow(0);
}

}

QAction *CreateAction(QWidget *window)
{
    auto *action = new QAction(QStringLiteral("Mark absent"), window);
    action->setObjectName(QStringLiteral("ActionAbsent"));
    action->setToolTip(QStringLiteral("The selected winner is not there to take the prize"));
    // Starts disabled; FollowSelection sets the real state once it is connected.
    action->setEnabled(false);
    return action;
}

QToolButton *CommandButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAccessibleName(action->text());
    return button;
}

void FollowSelection(QAction *action, QTableView *grid, const WinnersQuery *list, const Columns &columns)
{
    // The lambda captures columns by value, so the caller's struct need not outlive the
    // connections; the action is the context object, so the connections end with it.
    const auto update = [action, grid, list, columns] { action->setEnabled(PresentWinnerAt(grid, list, columns)); };
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, action, update);
    // A reset of the list, as after reading it anew, recomputes the state as well as a move of the
    // current row.
    QObject::connect(list, &QAbstractItemModel::modelReset, action, update);
    // Sets the state for the row that is current now, before any signal arrives.
    update();
}

void MarkSelected(QTableView *grid, WinnersQuery *list, WinnerTable table, const Columns &columns)
{
    // Checked again rather than trusting the enabled state: an absent or missing row returns at
    // once, without a question.
    if (!PresentWinnerAt(grid, list, columns))
        return;
    const int row = grid->currentIndex().row();
    // Id, name and grade are read before the question and the reread; the id is needed afterwards
    // to find the row again.
    const QVariant id = list->value(row, columns.id);
    const QString name = list->value(row, columns.name).toString();
    const QString grade = list->value(row, columns.grade).toString();
    const MessageBoxes::Answer answer = MessageBoxes::SkinMessage(
        MessageBoxes::Kind::Warning,
        QStringLiteral("Mark \"%1\" absent from \"%2\"?\nThe winner stays on the list, marked absent, and the next "
                       "draw of \"%2\" fills the place.")
            .arg(name, grade),
        MessageBoxes::Buttons::YesNoSafe);
    if (answer != MessageBoxes::Answer::Yes)
        return;

    const Outcome<QSqlDatabase> db = TDataModule2::openProgramConnection();
    // A failed connection becomes the same kind of failure as a failed mark, so one warning gives
    // the reason in either case.
    const Outcome<> marked = db.ok() ? MarkAbsent(db.value(), table, id.toLongLong(), grade) : Outcome<>::failure(db.why());
    if (!marked.ok())
        MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning,
                                  QStringLiteral("\"%1\" was not marked absent.\n%2").arg(name, marked.why()));
    // The list is reread even after a failed mark, so the grid shows what the database holds; only
    // a failed reread skips reselecting.
    if (!list->open()) {
        MessageBoxes::ShowErrorBox(list->errorText());
        return;
    }
    SelectWinner(grid, list, columns.id, id);
}

}
