/*
 * Helpers both winners windows use: the SQL for a marked name, the window's size and place,
 * command buttons, the grid's setup and Print through the reporting library.
 */
#include "winners/WinnersWindowParts.h"

#include "platform/MessageBoxes.h"
#include "winners/ReportLibrary.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace WinnersWindowParts {

QString MarkedName(const QString &nameColumn)
{
    // MarkedName("wz.wz") gives "case when absent is null then wz.wz else wz.wz || ' (absent)'
    // end"; absent stays unqualified, so the statement must have exactly one column of that name.
    return QStringLiteral("case when absent is null then %1 else %1 || '%2' end").arg(nameColumn, AbsentSuffix);
}

void PlaceWindow(QDialog *window)
{
    window->resize(688, 453);
    // Without a primary screen the window keeps its size and is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

QPushButton *CommandButton(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    QString name = action->text();
    // remove works on the copy, so "&Print" becomes "Print" while the button's caption keeps its
    // mnemonic.
    button->setAccessibleName(name.remove(QLatin1Char('&')));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void SetUpGrid(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setVisible(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setVisible(true);
    // Rows are 6 px taller than the font's line height.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setShowGrid(true);
    grid->setAccessibleName(QStringLiteral("Winners"));
}

void PrintWinners(const QString &statement)
{
    const Outcome<QString> connection = ReportLibrary::ConnectionString();
    const Outcome<> outcome = connection.ok()
                                  ? ReportLibrary::AnyReport(connection.value(), statement, QStringLiteral("Winners"))
                                  : Outcome<>::failure(connection.why());
    // Nothing is shown when printing succeeds.
    if (!outcome.ok())
        MessageBoxes::ShowMessage(QStringLiteral("The winners could not be printed.\n%1").arg(outcome.why()));
}

}
