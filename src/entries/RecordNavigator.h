#pragma once

#include <QFlags>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <array>

class QSqlTableModel;
class QToolButton;

// The record navigator of every grid: moves through the rows of a table view over a
// QSqlTableModel in manual-submit mode, and inserts, edits, posts, cancels, deletes and
// re-reads them. A changed or inserted row stays unposted until Post, a move to another row,
// or the owner's post(); Cancel, Delete and re-reading drop it. Only the current row is ever
// unposted, and only the operator's own move posts it: while the navigator itself reverts,
// removes or re-reads rows, nothing is posted. Lives on the window thread.
class RecordNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button {
        First = 0x1,
        Prior = 0x2,
        Next = 0x4,
        Last = 0x8,
        Insert = 0x10,
        Delete = 0x20,
        Edit = 0x40,
        Post = 0x80,
        Cancel = 0x100,
        Refresh = 0x200
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons AllButtons = Buttons(0x3ff);

    explicit RecordNavigator(Buttons visible = AllButtons, QWidget *parent = nullptr);

    // The grid to drive; its model must be a QSqlTableModel.
    void setView(QTableView *view);
    QTableView *view() const { return m_view; }
    QSqlTableModel *model() const { return m_model; }

    QToolButton *button(Button which) const;

    // A view without edit triggers is read-only through the navigator too: it is shown, moved
    // through, re-read and deleted from, and Insert, Edit, Post and Cancel do nothing.
    bool isReadOnly() const;

    // The current row, or -1 when the view is empty.
    int currentRow() const;
    // True while an edit or an insert has not been posted, or a cell editor is open.
    bool hasPendingChanges() const;
    // Hands the text of an open cell editor to its row, which then holds an unposted edit.
    void commitOpenEditor();
    // Closes an open cell editor and drops every unposted edit and insert, posting nothing.
    // Whoever re-reads or empties the table calls it first.
    void discardChanges();

    // The navigator's commands, as its buttons run them.
    void first();
    void prior();
    void next();
    void last();
    void insert();
    void edit();
    // Posts the pending edit or insert. On a refusal the store's message is shown, the row
    // stays in editing and false comes back.
    bool post();
    void cancel();
    // Asks "Delete record?"; on OK removes the current row at once. An unposted inserted row
    // is only dropped; an unposted edit goes with its row.
    void deleteCurrent();
    // Drops pending changes and reads the table anew.
    void refresh();

    // The store's message of the last refused post or delete.
    QString lastError() const { return m_lastError; }

Q_SIGNALS:
    // Before the current row is deleted, with its row number; the row is still there.
    void beforeDelete(int row);
    void afterDelete();
    void afterPost();
    // The current row changed (also after a re-read); -1 when the view is empty.
    void currentRowChanged(int row);

private:
    enum class Submitted { Nothing, Posted, Refused };
    static constexpr int ButtonCount = 10;
    void moveTo(int row);
    // Writes the unposted row; an inserted row left empty is dropped instead.
    Submitted submitPending();
    bool isRowDirty(int row) const;
    bool isBlankInsert() const;
    void onCurrentChanged(int row, int previousRow);
    void updateButtons();
    void watchModel();
    QWidget *openEditor() const;
    // Closes an open cell editor; its text goes nowhere.
    void closeOpenEditor();

    std::array<QToolButton *, ButtonCount> m_buttons{};
    QPointer<QTableView> m_view;
    QSqlTableModel *m_model = nullptr;
    QString m_lastError;
    // The row Insert added, while it is unposted.
    QPersistentModelIndex m_insertedRow;
    // Set while the navigator itself changes the rows; the view's moves then post nothing.
    bool m_changingRows = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordNavigator::Buttons)
