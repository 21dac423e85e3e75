// The record navigator and every grid it serves, driven as an operator drives them: buttons,
// keys into whatever has the focus, clicks on rows, the page and dialog around the grid. After
// every step the table in the database must equal a model the test keeps, the grid must show
// that table, and no box but the expected ones may have appeared.
#include "support/FolderSql.h"
#include "support/OptionsDialogFixture.h"

#include "entries/GradePage.h"
#include "entries/NamePage.h"
#include "entries/PhotoPage.h"
#include "entries/RecordNavigator.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/TForm3.h"
#include "winners/TFormZB.h"
#include "winners/TFormZB1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <optional>

using MessageBoxes::Answer;

namespace {

enum class Grid { Names, Photos, Grades, TextPresets, PhotoPresets };

enum class Action {
    Insert, Edit, Post, Cancel, Delete, DeleteRefused, Refresh, First, Prior, Next, Last,
    ClickRow, Type, Enter, Esc, LeavePage, DialogCancel, Apply, Generate, Import, Clear
};

// Names for the step messages, indexed by int(Action), so they must stay in the same order as
// Action; a value added to Action needs its name at the same place.
const char *const actionNames[] = {"Insert", "Edit", "Post", "Cancel", "Delete", "Delete refused", "Refresh",
                                   "First", "Prior", "Next", "Last", "click row", "type", "Enter", "Esc",
                                   "leave page", "dialog Cancel", "Apply", "Generate", "Import", "Clear"};

// One scripted operator step; only ClickRow reads row, and the other actions leave it at 0.
struct Step
{
    Action action;
    // The row clicked, counted modulo the rows shown.
    int row = 0;
};

// Where a grid's rows live: the table, the key column that orders and identifies rows, and the one
// text column the test writes, reads back and compares.
struct TableShape
{
    QString table;
    QString key;
    QString text;
};

// The three tables without an id column are keyed by rowid, so their keys come from the store just
// as id does.
TableShape shapeOf(Grid grid)
{
    switch (grid) {
    case Grid::Names:
        return {QStringLiteral("wz"), QStringLiteral("id"), QStringLiteral("wz")};
    case Grid::Photos:
        return {QStringLiteral("photo"), QStringLiteral("id"), QStringLiteral("xm")};
    case Grid::Grades:
        return {QStringLiteral("jxmc"), QStringLiteral("rowid"), QStringLiteral("name")};
    case Grid::TextPresets:
        return {QStringLiteral("zb1"), QStringLiteral("rowid"), QStringLiteral("wz")};
    case Grid::PhotoPresets:
        return {QStringLiteral("zb"), QStringLiteral("rowid"), QStringLiteral("filename")};
    }
    return {};
}

// The pool randomSequences draws from, so each grid is only asked for steps its window can carry
// out.
QList<Action> actionsOf(Grid grid)
{
    // Steps every grid accepts, the read-only preset grids included, where run() expects editing
    // steps to leave the model unchanged.
    QList<Action> common = {Action::Insert, Action::Edit,  Action::Post,  Action::Cancel,   Action::Delete,
                            Action::DeleteRefused, Action::Refresh, Action::First, Action::Prior, Action::Next,
                            Action::Last,   Action::ClickRow, Action::Type, Action::Enter, Action::Esc,
                            Action::DialogCancel};
    // LeavePage and Apply work through f.dialog, which only these three grids open.
    if (grid == Grid::Names || grid == Grid::Photos || grid == Grid::Grades)
        common += {Action::LeavePage, Action::Apply};
    // Generate, Import and Clear click buttons that exist only on the name page.
    if (grid == Grid::Names)
        common += {Action::Generate, Action::Import, Action::Clear};
    // Photos come only from the import; their navigator has no Insert and no Refresh.
    if (grid == Grid::Photos)
        common.removeIf([](Action action) { return action == Action::Insert || action == Action::Refresh; });
    return common;
}

// A row as the store and the model hold it; operator== compares key and text, so a row still keyed
// -1 only matches once check() has given it the store's key.
struct Row
{
    // -1 for a row the table has just been given, whose key the store chooses.
    qint64 key;
    QString text;
    bool operator==(const Row &other) const { return key == other.key && text == other.text; }
};

// Renders rows for failure messages as space-separated key:text pairs; for example, {1,"row 0"}
// and {-1,"t3"} give "1:row 0 -1:t3".
QString describe(const QList<Row> &rows)
{
    QStringList parts;
    for (const Row &row : rows)
        parts.append(QStringLiteral("%1:%2").arg(row.key).arg(row.text));
    return parts.join(QLatin1Char(' '));
}

// What the operator has done so far, as the table and the grid must show it.
struct Expected
{
    // The rows the store must hold, in key order, to compare against stored().
    QList<Row> table;
    // A new row exists in the grid but not yet in the store; check() therefore expects one row
    // more shown than stored.
    bool pendingInsert = false;
    // Handed to the current row, not posted.
    std::optional<QString> pendingText;
    // Text in the open cell editor.
    std::optional<QString> editorText;

    // Any unposted work counts, and check() requires the navigator's hasPendingChanges() to agree
    // with it.
    bool pending() const { return pendingInsert || pendingText || editorText; }
    // Drops all unposted work, as Cancel, Refresh and closing the window do; the expected table
    // itself stays as it was.
    void discard()
    {
        pendingInsert = false;
        pendingText.reset();
        editorText.reset();
    }
};

// The grid under test with the window around it, in a program folder of its own.
class Bench
{
public:
    // m_shape is built before f because members initialise in declaration order, and the body uses
    // both. The table is refilled with "row 0" to "row N-1", then the model is read back from the
    // store and the window opens.
    Bench(Grid grid, int rows) : m_grid(grid), m_shape(shapeOf(grid)), f(DrawSettings(1))
    {
        // Emptying first makes the table hold exactly the rows inserted below, whatever the folder
        // started with.
        f.main.folder.sql(QStringLiteral("delete from %1").arg(m_shape.table));
        for (int i = 0; i < rows; ++i)
            f.main.folder.sql(QStringLiteral("insert into %1(%2) values('row %3')").arg(m_shape.table, m_shape.text).arg(i));
        // Reading back, rather than numbering rows itself, lets the model take whatever keys the
        // store assigned.
        m_expected.table = stored();
        open();
    }

    // For these grids run() leaves the model untouched on editing steps, and
    // readOnlyGridsOfferNoEditing checks their buttons.
    bool readOnly() const { return m_grid == Grid::TextPresets || m_grid == Grid::PhotoPresets; }
    QTableView *view() const
    {
        switch (m_grid) {
        case Grid::Names:
            return f.dialog->Names->bsSkinDBGrid2;
        case Grid::Photos:
            return f.dialog->Photos->bsSkinDBGrid3;
        case Grid::Grades:
            return f.dialog->Grades->bsSkinDBGrid1;
        case Grid::TextPresets:
        case Grid::PhotoPresets:
            break;
        }
        // Reached only for the preset grids, whose window open() has put in m_presets; both preset
        // classes name their grid the same.
        return m_presets->bsSkinDBGrid1;
    }
    RecordNavigator *navigator() const
    {
        switch (m_grid) {
        case Grid::Names:
            return f.dialog->Names->bsSkinDBNavigator2;
        case Grid::Photos:
            return f.dialog->Photos->bsSkinDBNavigator3;
        case Grid::Grades:
            return f.dialog->Grades->bsSkinDBNavigator1;
        case Grid::TextPresets:
        case Grid::PhotoPresets:
            break;
        }
        // As in view(), both preset window classes expose the navigator under one name.
        return m_presets->bsSkinDBNavigator1;
    }
    QWidget *page() const
    {
        // Meaningful only for the three dialog grids; any other grid falls through to the grades
        // page.
        return m_grid == Grid::Names ? static_cast<QWidget *>(f.dialog->Names)
                                     : (m_grid == Grid::Photos ? static_cast<QWidget *>(f.dialog->Photos)
                                                               : f.dialog->Grades);
    }
    // Every check reads the grid's data through this cast, so the view is expected to hold a
    // QSqlTableModel.
    QSqlTableModel *model() const { return qobject_cast<QSqlTableModel *>(view()->model()); }
    // m_presets is set only for the preset grids, so it decides whether the preset window or the
    // dialog is the window that gets activated and checked for closing.
    QWidget *window() const { return m_presets ? static_cast<QWidget *>(m_presets.get()) : f.dialog.get(); }

    // Each line is split at its first bar, so "3|row 2" gives key 3 and text "row 2", and a bar
    // inside the text stays in the text.
    QList<Row> stored() const
    {
        QList<Row> result;
        const QStringList lines = rows(f.main.folder, QStringLiteral("select %1, %2 from %3 order by %1")
                                                          .arg(m_shape.key, m_shape.text, m_shape.table));
        for (const QString &line : lines) {
            const qsizetype bar = line.indexOf(QLatin1Char('|'));
            result.append({line.left(bar).toLongLong(), line.mid(bar + 1)});
        }
        return result;
    }

    // Opens a fresh window for the grid, both at construction and after every step that closes the
    // window, so later steps find a new view, model and navigator.
    void open()
    {
        if (m_grid == Grid::TextPresets || m_grid == Grid::PhotoPresets) {
            if (m_grid == Grid::TextPresets)
                m_presets = std::make_unique<TFormZB1>();
            else
                m_presets = std::make_unique<TFormZB>();
            m_presets->show();
        } else {
            f.makeDialog().show();
            f.dialog->bsSkinPageControl1->setCurrentWidget(page());
        }
        // The key column must stay hidden. A failed QVERIFY only returns from open(), which is why
        // callers check currentTestFailed() afterwards.
        QVERIFY(view()->isColumnHidden(model()->record().indexOf(m_shape.key)));
        // The visible titles are taken once per opening, so check() catches any step that shows or
        // hides a column.
        m_shownColumns = shownColumns();
        window()->activateWindow();
        // Keys go to the focus widget, so the window must be active before the grid takes the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        view()->setFocus();
    }

    // Runs one step, changes the expected table as the operator means it, and checks both.
    void run(const Step &step, int number)
    {
        // The cursor row before the step, or -1 with no current index; most cases derive the
        // expected outcome from it.
        const int current = view()->currentIndex().isValid() ? view()->currentIndex().row() : -1;
        const int shown = model()->rowCount();
        // Only message boxes requested after this point count toward this step.
        const qsizetype firstRequest = f.main.messages.requests().size();
        // The number of boxes this step must raise; it stays 0 unless a case below sets it.
        int boxes = 0;
        const QString stepName = QStringLiteral("step %1 (%2)").arg(number).arg(QLatin1String(actionNames[int(step.action)]));
        Expected &e = m_expected;
        // The cursor is on the unsaved new row, whose null key currentKey() reports as -1.
        const bool onInsert = e.pendingInsert && current >= 0 && currentKey(current) < 0;

        switch (step.action) {
        // Insert first posts whatever is in progress, then opens an empty editor on the new row;
        // for the read-only grids the model stays as it is.
        case Action::Insert:
            if (!readOnly()) {
                postExpected(current);
                e.pendingInsert = true;
                e.editorText = QString();
            }
            navigator()->button(RecordNavigator::Insert)->click();
            break;
        case Action::Edit:
            // The editor opens with the stored text only when nothing is pending and a row is
            // current; otherwise Edit changes nothing in the model.
            if (!readOnly() && !e.pending() && shown > 0 && current >= 0)
                e.editorText = storedText(currentKey(current));
            navigator()->button(RecordNavigator::Edit)->click();
            break;
        case Action::Post:
            if (!readOnly())
                postExpected(current);
            navigator()->button(RecordNavigator::Post)->click();
            break;
        case Action::Cancel:
            // Cancel drops every unposted edit, including a new row, and leaves the table alone.
            if (!readOnly())
                e.discard();
            navigator()->button(RecordNavigator::Cancel)->click();
            break;
        case Action::Delete:
        case Action::DeleteRefused:
            // With a row current, exactly one box asks. The scripted Ok deletes; Cancel keeps
            // everything, pending edits included, as "delete refused keeps the edit" relies on.
            if (shown > 0 && current >= 0) {
                boxes = 1;
                f.main.messages.scriptAnswers({step.action == Action::Delete ? Answer::Ok : Answer::Cancel});
                if (step.action == Action::Delete) {
                    // On the unsaved new row, deleting only drops it, and no stored row goes.
                    if (!onInsert)
                        removeKey(currentKey(current));
                    e.discard();
                }
            }
            navigator()->button(RecordNavigator::Delete)->click();
            // Resets the scripted answers so none carry into a later step.
            f.main.messages.scriptAnswers({});
            break;
        case Action::Refresh:
            // Refresh rereads the table, so unposted work is lost.
            e.discard();
            navigator()->button(RecordNavigator::Refresh)->click();
            break;
        case Action::First:
        case Action::Prior:
            // Leaving a row posts it, but at row 0 First and Prior do not move, so nothing is
            // posted.
            if (current > 0)
                postExpected(current);
            navigator()->button(step.action == Action::First ? RecordNavigator::First : RecordNavigator::Prior)->click();
            break;
        case Action::Next:
        case Action::Last:
            // The same rule applies here: on the last shown row, Next and Last stay put and post
            // nothing.
            if (current >= 0 && current < shown - 1)
                postExpected(current);
            navigator()->button(step.action == Action::Next ? RecordNavigator::Next : RecordNavigator::Last)->click();
            break;
        case Action::ClickRow: {
            if (shown == 0)
                break;
            // For example, row 11 with 4 rows shown clicks row 3.
            const int row = step.row % shown;
            // With the editor open on the current row, the click lands in the editor.
            if (row == current && e.editorText)
                break;
            // Clicking the current row without an editor open keeps its pending text pending.
            if (row != current)
                postExpected(current);
            // The text column is clicked because the key column is hidden and has no visible rect.
            const QModelIndex target = model()->index(row, model()->record().indexOf(m_shape.text));
            // Scrolling first makes the centre of visualRect a point inside the viewport.
            view()->scrollTo(target);
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(target).center());
            break;
        }
        case Action::Type: {
            // The text is unique per step, for example "t5" at step 5, so a failure shows which
            // step's text reached the store.
            const QString text = QStringLiteral("t%1").arg(number);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(stepName));
            if (e.editorText) {
                e.editorText = text;
                // Ctrl+A selects the editor's text, so the typed characters replace it instead of
                // appending to it.
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            } else if (!readOnly() && current >= 0
                       && view()->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed)) {
                e.editorText = text;
            }
            for (const QChar c : text)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            break;
        }
        case Action::Enter:
            // Enter hands the editor's text to the row as pending text; nothing is posted.
            if (e.editorText)
                commitExpected(current);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case Action::Esc:
            // Esc in an open editor drops only the editor's text; text already handed to the row
            // stays pending.
            if (e.editorText) {
                e.editorText.reset();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            }
            // Esc in the grid itself closes the window, as its Cancel does.
            e.discard();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(!window()->isVisible(), qPrintable(stepName));
            // The window closed, so a fresh one is opened for the remaining steps.
            open();
            break;
        case Action::LeavePage: {
            // Leaving the names page drops its unposted work. On the other pages, an open editor's
            // text is handed to the row and stays pending across the switch.
            if (m_grid == Grid::Names)
                e.discard();
            else if (e.editorText)
                commitExpected(current);
            QTabWidget *tabs = f.dialog->bsSkinPageControl1;
            // Switching to General and back makes the page be left and entered again.
            tabs->setCurrentWidget(f.dialog->General);
            tabs->setCurrentWidget(page());
            view()->setFocus();
            break;
        }
        case Action::DialogCancel:
            // On either window, the cancel button closes it with nothing posted.
            e.discard();
            QTest::mouseClick(m_presets ? m_presets->bsSkinButton2 : f.dialog->bsSkinXFormButton2, Qt::LeftButton);
            QVERIFY2(!window()->isVisible(), qPrintable(stepName));
            open();
            break;
        case Action::Apply:
            // Apply keeps the edits of the names and the grades; the photo list has none to keep.
            if (m_grid == Grid::Photos)
                e.discard();
            else
                postExpected(current);
            QTest::mouseClick(f.dialog->bsSkinXFormButton1, Qt::LeftButton);
            QVERIFY2(!window()->isVisible(), qPrintable(stepName));
            open();
            break;
        case Action::Generate: {
            // With the prefix "g<step>-" and the two numeric edits at 1 and 2, the model expects
            // two new rows; at step 4 these are "g4-1" and "g4-2", along with one box.
            NamePage *names = f.dialog->Names;
            e.discard();
            names->bsSkinEditQz->setText(QStringLiteral("g%1-").arg(number));
            names->bsSkinNumericEdit1->setValue(1);
            names->bsSkinNumericEdit2->setValue(2);
            for (int i = 1; i <= 2; ++i)
                e.table.append({-1, QStringLiteral("g%1-%2").arg(number).arg(i)});
            boxes = 1;
            QTest::mouseClick(names->bsSkinButton2, Qt::LeftButton);
            view()->setFocus();
            break;
        }
        case Action::Import: {
            NamePage *names = f.dialog->Names;
            e.discard();
            // The file holds two lines, "i<step>-a" and "i<step>-b", and each is expected as a new
            // row, along with one box.
            const QString path = f.main.folder.file(QStringLiteral("names%1.txt").arg(number));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("i%1-a\ni%1-b\n").arg(number).toUtf8());
            file.close();
            names->bsSkinEditMd->setText(path);
            for (const char *suffix : {"a", "b"})
                e.table.append({-1, QStringLiteral("i%1-%2").arg(number).arg(QLatin1String(suffix))});
            boxes = 1;
            QTest::mouseClick(names->bsSkinButton3, Qt::LeftButton);
            // The import runs beside the window; the operator waits for its progress window to go.
            QTRY_VERIFY_WITH_TIMEOUT(!names->ImportRunning(), 60000);
            // Its progress window took the focus with it when it went.
            window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window()));
            view()->setFocus();
            break;
        }
        case Action::Clear:
            // Clear empties the whole table and raises exactly one box.
            e.discard();
            e.table.clear();
            boxes = 1;
            QTest::mouseClick(f.dialog->Names->bsSkinButton4, Qt::LeftButton);
            view()->setFocus();
            break;
        }
        // The editor hands over its text on Enter once the events of the key have run.
        QCoreApplication::processEvents();
        check(stepName, firstRequest, boxes);
    }

    // Compares the store with the model, the boxes raised since firstRequest with the count
    // expected, and then the grid: editor, rows, columns and pending state.
    void check(const QString &stepName, qsizetype firstRequest, int boxes)
    {
        // The table as the operator posted it; new rows take the keys the store gave them.
        const QList<Row> table = stored();
        QList<Row> &expected = m_expected.table;
        // Sizes are compared first so the pairing loop below can index both lists.
        QVERIFY2(table.size() == expected.size(),
                 qPrintable(stepName + QStringLiteral(": stored ") + describe(table) + QStringLiteral(" expected ")
                            + describe(expected)));
        // Rows keyed -1 take the store's key at the same position when the texts match; for
        // example, expected -1:"t2" opposite stored 5:"t2" becomes 5:"t2", and later steps look it
        // up by 5.
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (expected[i].key < 0 && expected[i].text == table[i].text)
                expected[i].key = table[i].key;
        }
        QVERIFY2(table == expected, qPrintable(stepName + QStringLiteral(": stored ") + describe(table)
                                               + QStringLiteral(" expected ") + describe(expected)));

        const QList<MessageBoxes::Request> &requests = f.main.messages.requests();
        QStringList shownBoxes;
        // Every box since the step began counts, and an error box fails the step at once.
        for (qsizetype i = firstRequest; i < requests.size(); ++i) {
            shownBoxes.append(requests.at(i).text);
            QVERIFY2(requests.at(i).kind != MessageBoxes::Kind::Error,
                     qPrintable(stepName + QStringLiteral(": error box ") + requests.at(i).text));
        }
        QVERIFY2(shownBoxes.size() == boxes, qPrintable(stepName + QStringLiteral(": boxes ") + shownBoxes.join(u'/')));

        // The grid shows that table, with the row in editing where the cursor is.
        QWidget *editor = view()->currentIndex().isValid() ? view()->indexWidget(view()->currentIndex()) : nullptr;
        QVERIFY2((editor != nullptr) == m_expected.editorText.has_value(),
                 qPrintable(stepName + QStringLiteral(": editor open ") + QString::number(editor != nullptr)));
        // The text is compared only when the editor is a line edit.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            QVERIFY2(line->text() == *m_expected.editorText, qPrintable(stepName + QStringLiteral(": editor text")));
        // Shown rows are the stored ones plus one for an unsaved insert.
        QVERIFY2(model()->rowCount() == table.size() + (m_expected.pendingInsert ? 1 : 0),
                 qPrintable(stepName + QStringLiteral(": rows shown %1").arg(model()->rowCount())));
        const int current = view()->currentIndex().isValid() ? view()->currentIndex().row() : -1;
        QList<Row> shown;
        for (int row = 0; row < model()->rowCount(); ++row) {
            const qint64 key = currentKey(row);
            // A row with a null key must be the current row, with an insert pending; it is left
            // out of the comparison.
            if (key < 0) {
                QVERIFY2(m_expected.pendingInsert && row == current,
                         qPrintable(stepName + QStringLiteral(": a new row away from the cursor")));
                continue;
            }
            const QString text = model()->index(row, model()->record().indexOf(m_shape.text)).data().toString();
            // The current row may show unposted text, so its stored text is compared instead of
            // what the grid shows.
            shown.append({key, row == current && m_expected.pendingText ? storedText(key) : text});
        }
        QVERIFY2(shown == table, qPrintable(stepName + QStringLiteral(": shown ") + describe(shown)));
        QVERIFY2(shownColumns() == m_shownColumns,
                 qPrintable(stepName + QStringLiteral(": columns ") + shownColumns().join(u',')));
        // Pending work always needs a current row to belong to.
        QVERIFY2(!m_expected.pending() || current >= 0, qPrintable(stepName + QStringLiteral(": no cursor")));
        // The navigator's own view of pending work must agree with the model.
        QVERIFY2(navigator()->hasPendingChanges() == m_expected.pending(),
                 qPrintable(stepName + QStringLiteral(": pending")));
    }

private:
    // The titles of the columns the grid shows; the key is never among them.
    QStringList shownColumns() const
    {
        // Header titles of the visible columns, in model order.
        QStringList titles;
        for (int column = 0; column < model()->columnCount(); ++column) {
            if (!view()->isColumnHidden(column))
                titles.append(model()->headerData(column, Qt::Horizontal).toString());
        }
        return titles;
    }
    qint64 currentKey(int row) const
    {
        const QVariant key = model()->index(row, model()->record().indexOf(m_shape.key)).data();
        // -1 marks the unsaved new row, the same value Row uses for a key the store has not yet
        // given.
        return key.isNull() ? -1 : key.toLongLong();
    }
    QString storedText(qint64 key) const
    {
        // An empty string is returned when no row has the key.
        for (const Row &row : m_expected.table) {
            if (row.key == key)
                return row.text;
        }
        return QString();
    }
    void removeKey(qint64 key)
    {
        m_expected.table.removeIf([key](const Row &row) { return row.key == key; });
    }
    // The open editor hands its text to the row; an unchanged text changes nothing.
    void commitExpected(int current)
    {
        Expected &e = m_expected;
        if (!e.editorText)
            return;
        // An editor text on an existing row becomes pending only if it differs from the stored
        // text. For example, stored "row 1" retyped as "row 1" and then Enter leaves nothing
        // pending, while a new row or an earlier pending text always takes the editor's text.
        if (e.pendingInsert || e.pendingText || *e.editorText != storedText(currentKey(current)))
            e.pendingText = e.editorText;
        e.editorText.reset();
    }
    // Posting: a new row with text is added, an edited row takes its text, an empty new row goes.
    void postExpected(int current)
    {
        Expected &e = m_expected;
        commitExpected(current);
        // A new row is added only with non-empty text, so "insert post" leaves the table as it
        // was.
        if (e.pendingInsert) {
            if (e.pendingText && !e.pendingText->isEmpty())
                e.table.append({-1, *e.pendingText});
        } else if (e.pendingText) {
            // The edited row is found by the current row's key.
            const qint64 key = currentKey(current);
            for (Row &row : e.table) {
                if (row.key == key)
                    row.text = *e.pendingText;
            }
        }
        // Afterwards nothing is pending: commitExpected has already closed the editor.
        e.pendingInsert = false;
        e.pendingText.reset();
    }

    Grid m_grid;
    TableShape m_shape;
    // Holds the program folder, the dialog and the message-box requests the checks read.
    OptionsDialogFixture f;
    Expected m_expected;
    // Set only for the preset grids, and replaced each time open() runs.
    std::unique_ptr<PresetWindow> m_presets;
    // Set by open() and compared by check() after every step.
    QStringList m_shownColumns;
};

// The grid's part of each test row's name.
QString gridName(Grid grid)
{
    switch (grid) {
    case Grid::Names:
        return QStringLiteral("names");
    case Grid::Photos:
        return QStringLiteral("photos");
    case Grid::Grades:
        return QStringLiteral("grades");
    case Grid::TextPresets:
        return QStringLiteral("text presets");
    case Grid::PhotoPresets:
        return QStringLiteral("photo presets");
    }
    return {};
}

// Where the cursor starts: an empty table, or the first or last of four rows.
enum class Start { Empty, FirstRow, LastRow };

}

// QFETCH and the test data columns need these types registered as metatypes.
Q_DECLARE_METATYPE(Grid)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(QList<Step>)

class NavigatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sequences_data();
    void sequences();
    void readOnlyGridsOfferNoEditing_data();
    void readOnlyGridsOfferNoEditing();
    void randomSequences_data();
    void randomSequences();
};

// Every sequence runs on each grid it applies to, from each of the three starts.
void NavigatorTest::sequences_data()
{
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<Start>("start");
    QTest::addColumn<QList<Step>>("steps");

    using A = Action;
    // Sequences every grid runs, built only from actions every grid supports.
    const QList<std::pair<const char *, QList<Step>>> sequences = {
        {"insert type enter cancel", {{A::Insert}, {A::Type}, {A::Enter}, {A::Cancel}}},
        {"insert type enter refresh", {{A::Insert}, {A::Type}, {A::Enter}, {A::Refresh}}},
        {"insert type enter delete", {{A::Insert}, {A::Type}, {A::Enter}, {A::Delete}}},
        {"insert type enter dialog cancel", {{A::Insert}, {A::Type}, {A::Enter}, {A::DialogCancel}}},
        {"insert esc delete", {{A::Insert}, {A::Esc}, {A::Delete}}},
        {"insert delete with the editor open", {{A::Insert}, {A::Delete}}},
        {"insert cancel", {{A::Insert}, {A::Cancel}}},
        {"insert esc cancel", {{A::Insert}, {A::Esc}, {A::Cancel}}},
        {"insert post", {{A::Insert}, {A::Post}}},
        {"insert type post delete", {{A::Insert}, {A::Type}, {A::Post}, {A::Delete}}},
        {"insert type move away", {{A::Insert}, {A::Type}, {A::Next}, {A::First}, {A::Delete}}},
        {"insert type click another row", {{A::Insert}, {A::Type}, {A::ClickRow, 2}, {A::Delete}}},
        {"edit type enter delete", {{A::Edit}, {A::Type}, {A::Enter}, {A::Delete}}},
        {"edit type enter cancel", {{A::Edit}, {A::Type}, {A::Enter}, {A::Cancel}}},
        {"edit type post", {{A::Edit}, {A::Type}, {A::Post}}},
        {"edit esc edit type post", {{A::Edit}, {A::Esc}, {A::Edit}, {A::Type}, {A::Post}}},
        {"insert twice", {{A::Insert}, {A::Type}, {A::Insert}, {A::Type}, {A::Enter}, {A::Cancel}}},
        {"delete refused keeps the edit", {{A::Insert}, {A::Type}, {A::DeleteRefused}, {A::Post}}},
        {"type into the grid", {{A::Type}, {A::Enter}, {A::Last}}},
    };
    // These need the options dialog's pages and its buttons.
    const QList<std::pair<const char *, QList<Step>>> pageSequences = {
        {"insert type enter leave page", {{A::Insert}, {A::Type}, {A::Enter}, {A::LeavePage}}},
        {"insert type leave page", {{A::Insert}, {A::Type}, {A::LeavePage}, {A::Cancel}}},
        {"insert type apply", {{A::Insert}, {A::Type}, {A::Apply}}},
        {"insert type enter apply", {{A::Insert}, {A::Type}, {A::Enter}, {A::Apply}}},
        {"edit type leave page post", {{A::Edit}, {A::Type}, {A::LeavePage}, {A::Post}}},
        {"edit type apply", {{A::Edit}, {A::Type}, {A::Apply}}},
    };
    // These use the buttons of the name page.
    const QList<std::pair<const char *, QList<Step>>> nameSequences = {
        {"insert type enter generate", {{A::Insert}, {A::Type}, {A::Enter}, {A::Generate}}},
        {"insert type enter import", {{A::Insert}, {A::Type}, {A::Enter}, {A::Import}}},
        {"insert type enter clear", {{A::Insert}, {A::Type}, {A::Enter}, {A::Clear}}},
        {"edit type enter generate", {{A::Edit}, {A::Type}, {A::Enter}, {A::Generate}}},
    };
    const QList<std::pair<Start, const char *>> starts = {
        {Start::Empty, "empty"}, {Start::FirstRow, "first row"}, {Start::LastRow, "last row"}};
    for (const Grid grid : {Grid::Names, Grid::Photos, Grid::Grades, Grid::TextPresets, Grid::PhotoPresets}) {
        QList<std::pair<const char *, QList<Step>>> all = sequences;
        if (grid == Grid::Names || grid == Grid::Photos || grid == Grid::Grades)
            all += pageSequences;
        if (grid == Grid::Names)
            all += nameSequences;
        // Photos come only from the import: the sequences that begin with Insert do not apply.
        if (grid == Grid::Photos)
            all.removeIf([](const auto &sequence) { return sequence.second.constFirst().action == A::Insert; });
        for (const auto &[startValue, startName] : starts) {
            for (const auto &[name, steps] : all)
                QTest::addRow("%s, %s, %s", qPrintable(gridName(grid)), startName, name) << grid << startValue << steps;
        }
    }
}

void NavigatorTest::sequences()
{
    QFETCH(Grid, grid);
    QFETCH(Start, start);
    QFETCH(QList<Step>, steps);
    // A failure inside the bench's construction only returned from open(), so the test must stop
    // here.
    Bench bench(grid, start == Start::Empty ? 0 : 4);
    if (QTest::currentTestFailed())
        return;
    if (start == Start::LastRow)
        bench.navigator()->last();
    for (int i = 0; i < steps.size(); ++i) {
        bench.run(steps[i], i + 1);
        // A failed check inside run() only returns from run(), so the loop stops itself.
        if (QTest::currentTestFailed())
            return;
    }
}

void NavigatorTest::readOnlyGridsOfferNoEditing_data()
{
    QTest::addColumn<Grid>("grid");
    QTest::newRow("text presets") << Grid::TextPresets;
    QTest::newRow("photo presets") << Grid::PhotoPresets;
}

// The preset grids must refuse editing both through their buttons and through the navigator's
// commands.
void NavigatorTest::readOnlyGridsOfferNoEditing()
{
    QFETCH(Grid, grid);
    Bench bench(grid, 3);
    RecordNavigator *navigator = bench.navigator();
    for (const RecordNavigator::Button button :
         {RecordNavigator::Insert, RecordNavigator::Edit, RecordNavigator::Post, RecordNavigator::Cancel})
        QVERIFY(!navigator->button(button)->isEnabled());
    // With three rows, navigation, Delete and Refresh stay available.
    for (const RecordNavigator::Button button :
         {RecordNavigator::Next, RecordNavigator::Last, RecordNavigator::Delete, RecordNavigator::Refresh})
        QVERIFY(navigator->button(button)->isEnabled());
    // The commands themselves, as a caller might run them, change nothing either.
    const QList<Row> before = bench.stored();
    navigator->edit();
    navigator->insert();
    // If a command did open an editor, the keys typed into it must still not reach the store.
    if (QWidget *editor = QApplication::focusWidget(); qobject_cast<QLineEdit *>(editor))
        QTest::keyClicks(editor, QStringLiteral("renamed"));
    navigator->post();
    QCOMPARE(bench.stored(), before);
    QCOMPARE(bench.model()->rowCount(), before.size());
    QVERIFY(!navigator->hasPendingChanges());
}

void NavigatorTest::randomSequences_data()
{
    QTest::addColumn<Grid>("grid");
    for (const Grid grid : {Grid::Names, Grid::Photos, Grid::Grades, Grid::TextPresets, Grid::PhotoPresets})
        QTest::newRow(qPrintable(gridName(grid))) << grid;
}

void NavigatorTest::randomSequences()
{
    QFETCH(Grid, grid);
    Bench bench(grid, 4);
    if (QTest::currentTestFailed())
        return;
    const QList<Action> actions = actionsOf(grid);
    // A fixed seed, different for each grid, makes every run repeat the same 200 steps, so a
    // failure reproduces.
    QRandomGenerator random(20261213u + uint(grid));
    for (int i = 1; i <= 200; ++i) {
        // The row ranges over 0 to 11 and is taken modulo the rows shown when it is clicked.
        const Step step{actions.at(random.bounded(int(actions.size()))), random.bounded(12)};
        bench.run(step, i);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(NavigatorTest)
#include "test_navigator.moc"
