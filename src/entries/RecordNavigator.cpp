#include "entries/RecordNavigator.h"

#include "platform/MessageBoxes.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>

namespace {

struct ButtonLook {
    RecordNavigator::Button button;
    const char *name;
    const char *glyph;
};

const ButtonLook buttonLooks[] = {
    {RecordNavigator::First, "First", "|\u25c0"},
    {RecordNavigator::Prior, "Prior", "\u25c0"},
    {RecordNavigator::Next, "Next", "\u25b6"},
    {RecordNavigator::Last, "Last", "\u25b6|"},
    {RecordNavigator::Insert, "Insert", "+"},
    {RecordNavigator::Delete, "Delete", "\u2212"},
    {RecordNavigator::Edit, "Edit", "\u25b2"},
    {RecordNavigator::Post, "Post", "\u2714"},
    {RecordNavigator::Cancel, "Cancel", "\u2716"},
    {RecordNavigator::Refresh, "Refresh", "\u21bb"},
};

// The first column the grid shows, so a new current row puts the cursor where one can type.
int firstVisibleColumn(const QTableView *view)
{
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column))
            return column;
    }
    return 0;
}

}

RecordNavigator::RecordNavigator(Buttons visible, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonLook &look = buttonLooks[i];
        auto *button = new QToolButton(this);
        button->setText(QString::fromUtf8(look.glyph));
        button->setToolTip(QString::fromLatin1(look.name));
        button->setAccessibleName(QString::fromLatin1(look.name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setVisible(visible.testFlag(look.button));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    connect(button(First), &QToolButton::clicked, this, &RecordNavigator::first);
    connect(button(Prior), &QToolButton::clicked, this, &RecordNavigator::prior);
    connect(button(Next), &QToolButton::clicked, this, &RecordNavigator::next);
    connect(button(Last), &QToolButton::clicked, this, &RecordNavigator::last);
    connect(button(Insert), &QToolButton::clicked, this, &RecordNavigator::insert);
    connect(button(Delete), &QToolButton::clicked, this, &RecordNavigator::deleteCurrent);
    connect(button(Edit), &QToolButton::clicked, this, &RecordNavigator::edit);
    connect(button(Post), &QToolButton::clicked, this, &RecordNavigator::post);
    connect(button(Cancel), &QToolButton::clicked, this, &RecordNavigator::cancel);
    connect(button(Refresh), &QToolButton::clicked, this, &RecordNavigator::refresh);
    setAccessibleName(tr("Record navigator"));
    updateButtons();
}

QToolButton *RecordNavigator::button(Button which) const
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (buttonLooks[i].button == which)
            return m_buttons[i];
    }
    return nullptr;
}

bool RecordNavigator::isReadOnly() const
{
    return m_view && m_view->editTriggers() == QAbstractItemView::NoEditTriggers;
}

void RecordNavigator::setView(QTableView *view)
{
    m_view = view;
    m_model = qobject_cast<QSqlTableModel *>(view->model());
    Q_ASSERT(m_model);
    watchModel();
    updateButtons();
}

void RecordNavigator::watchModel()
{
    // An editor opened by typing or a double click takes the focus; Post and Cancel apply to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (m_view && ((old && m_view->isAncestorOf(old)) || (now && m_view->isAncestorOf(now))))
            updateButtons();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                onCurrentChanged(current.isValid() ? current.row() : -1,
                                 previous.isValid() ? previous.row() : -1);
            });
    // A re-read empties the view's current row; the first row becomes current, as on opening.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            moveTo(0);
        else
            Q_EMIT currentRowChanged(-1);
        updateButtons();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &RecordNavigator::updateButtons);
    // An editor closed by Esc changes no data, yet the row is no longer in editing.
    connect(m_view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &RecordNavigator::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &RecordNavigator::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RecordNavigator::updateButtons);
}

int RecordNavigator::currentRow() const
{
    if (!m_view || m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool RecordNavigator::hasPendingChanges() const
{
    // Text typed into an open cell editor is an edit too, though the row has not seen it yet.
    return m_model && (m_model->isDirty() || openEditor());
}

QWidget *RecordNavigator::openEditor() const
{
    if (!m_view || !m_view->currentIndex().isValid())
        return nullptr;
    return m_view->indexWidget(m_view->currentIndex());
}

void RecordNavigator::commitOpenEditor()
{
    QWidget *editor = openEditor();
    if (!editor)
        return;
    // Without focus the editor would never hand its text over; ask the view to take it now.
    QMetaObject::invokeMethod(m_view, "commitData", Q_ARG(QWidget *, editor));
    closeOpenEditor();
}

void RecordNavigator::closeOpenEditor()
{
    if (QWidget *editor = openEditor())
        QMetaObject::invokeMethod(m_view, "closeEditor", Q_ARG(QWidget *, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void RecordNavigator::discardChanges()
{
    if (!m_model)
        return;
    const QScopedValueRollback quiet(m_changingRows, true);
    closeOpenEditor();
    m_model->revertAll();
    m_insertedRow = QPersistentModelIndex();
    updateButtons();
}

void RecordNavigator::moveTo(int row)
{
    if (!m_view || row < 0)
        return;
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    if (row >= m_model->rowCount())
        return;
    // A hidden column (the key, hidden after the rows came) is no place for the cursor.
    const QModelIndex current = m_view->currentIndex();
    const int column = current.isValid() && !m_view->isColumnHidden(current.column()) ? current.column()
                                                                                     : firstVisibleColumn(m_view);
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_view->currentIndex());
}

void RecordNavigator::onCurrentChanged(int row, int previousRow)
{
    // Leaving a changed row posts it, as a data grid does; a row the navigator is reverting or
    // removing is no row being left.
    if (!m_changingRows && previousRow >= 0 && previousRow != row && isRowDirty(previousRow)) {
        // The posted insert goes to the end of the table, so the rows below it move up one.
        const int insertedRow = m_insertedRow.isValid() ? m_insertedRow.row() : -1;
        const int target = insertedRow >= 0 && row > insertedRow ? row - 1 : row;
        switch (submitPending()) {
        case Submitted::Refused:
            // The refused row stays in editing, so it stays current.
            moveTo(previousRow);
            return;
        case Submitted::Posted:
            moveTo(target);
            Q_EMIT afterPost();
            break;
        case Submitted::Nothing:
            break;
        }
    }
    updateButtons();
    Q_EMIT currentRowChanged(currentRow());
}

void RecordNavigator::first()
{
    moveTo(0);
}

void RecordNavigator::prior()
{
    moveTo(qMax(0, currentRow() - 1));
}

void RecordNavigator::next()
{
    if (currentRow() + 1 >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    moveTo(currentRow() + 1);
}

void RecordNavigator::last()
{
    while (m_model->canFetchMore())
        m_model->fetchMore();
    moveTo(m_model->rowCount() - 1);
}

void RecordNavigator::insert()
{
    if (!m_view || isReadOnly())
        return;
    if (hasPendingChanges() && !post())
        return;
    const int row = qMax(0, currentRow());
    if (!m_model->insertRow(row))
        return;
    m_insertedRow = QPersistentModelIndex(m_model->index(row, 0));
    m_view->setCurrentIndex(m_model->index(row, firstVisibleColumn(m_view)));
    m_view->edit(m_view->currentIndex());
    updateButtons();
}

void RecordNavigator::edit()
{
    if (!m_view || isReadOnly() || currentRow() < 0)
        return;
    m_view->edit(m_view->currentIndex());
    updateButtons();
}

bool RecordNavigator::isRowDirty(int row) const
{
    // The model tells changes field by field; the changed one need not be the first.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_model->isDirty(m_model->index(row, column)))
            return true;
    }
    return false;
}

bool RecordNavigator::isBlankInsert() const
{
    if (!m_insertedRow.isValid())
        return false;
    const QSqlRecord record = m_model->record(m_insertedRow.row());
    for (int field = 0; field < record.count(); ++field) {
        if (record.isGenerated(field) && !record.value(field).toString().isEmpty())
            return false;
    }
    return true;
}

RecordNavigator::Submitted RecordNavigator::submitPending()
{
    if (!m_model->isDirty())
        return Submitted::Nothing;
    // An inserted row nobody typed into is no record; writing it would add a blank one.
    if (isBlankInsert()) {
        discardChanges();
        return Submitted::Nothing;
    }
    bool posted = false;
    {
        const QScopedValueRollback quiet(m_changingRows, true);
        posted = m_model->submitAll();
    }
    if (!posted) {
        m_lastError = m_model->lastError().text();
        MessageBoxes::ShowErrorBox(m_lastError);
        updateButtons();
        return Submitted::Refused;
    }
    m_insertedRow = QPersistentModelIndex();
    return Submitted::Posted;
}

bool RecordNavigator::post()
{
    if (!m_model || isReadOnly())
        return true;
    // Text still in the cell editor belongs to the row being posted.
    commitOpenEditor();
    const int row = qMax(currentRow(), 0);
    const bool inserted = m_insertedRow.isValid() && m_insertedRow.row() == row;
    switch (submitPending()) {
    case Submitted::Refused:
        return false;
    case Submitted::Nothing:
        moveTo(qMin(row, m_model->rowCount() - 1));
        updateButtons();
        return true;
    case Submitted::Posted:
        break;
    }
    // A new row is read back at the end of the table; it stays current when the whole table is
    // at hand, as in a short list, and a long one keeps its place.
    moveTo(inserted && !m_model->canFetchMore() ? m_model->rowCount() - 1 : qMin(row, m_model->rowCount() - 1));
    updateButtons();
    Q_EMIT afterPost();
    return true;
}

void RecordNavigator::cancel()
{
    if (!m_model || isReadOnly())
        return;
    const int row = currentRow();
    discardChanges();
    moveTo(qMin(qMax(row, 0), m_model->rowCount() - 1));
    updateButtons();
}

void RecordNavigator::deleteCurrent()
{
    if (!m_model || currentRow() < 0)
        return;
    if (MessageBoxes::SkinMessage(MessageBoxes::Kind::Plain, tr("Delete record?"), MessageBoxes::Buttons::OkCancel)
        != MessageBoxes::Answer::Ok)
        return;
    const int shownRow = currentRow();
    // The row follows the revert; an unposted insert vanishes with it, and that is all Delete does.
    const QPersistentModelIndex current(m_model->index(shownRow, 0));
    discardChanges();
    if (!current.isValid()) {
        moveTo(qMin(shownRow, m_model->rowCount() - 1));
        updateButtons();
        return;
    }
    const int row = current.row();
    Q_EMIT beforeDelete(row);
    bool deleted = false;
    {
        const QScopedValueRollback quiet(m_changingRows, true);
        deleted = m_model->removeRow(row) && m_model->submitAll();
        if (!deleted) {
            m_lastError = m_model->lastError().text();
            m_model->revertAll();
        }
    }
    if (!deleted)
        MessageBoxes::ShowErrorBox(m_lastError);
    moveTo(qMin(row, m_model->rowCount() - 1));
    updateButtons();
    if (deleted)
        Q_EMIT afterDelete();
}

void RecordNavigator::refresh()
{
    if (!m_model)
        return;
    discardChanges();
    bool read = false;
    {
        const QScopedValueRollback quiet(m_changingRows, true);
        read = m_model->select();
    }
    if (!read)
        MessageBoxes::ShowErrorBox(m_model->lastError().text());
    updateButtons();
}

void RecordNavigator::updateButtons()
{
    const bool open = m_model != nullptr;
    const int row = currentRow();
    const int rows = open ? m_model->rowCount() : 0;
    const bool pending = hasPendingChanges();
    const bool atStart = row <= 0;
    const bool atEnd = row < 0 || (row >= rows - 1 && !(open && m_model->canFetchMore()));
    button(First)->setEnabled(open && !atStart);
    button(Prior)->setEnabled(open && !atStart);
    button(Next)->setEnabled(open && !atEnd);
    button(Last)->setEnabled(open && !atEnd);
    const bool editable = open && !isReadOnly();
    button(Insert)->setEnabled(editable);
    button(Delete)->setEnabled(open && rows > 0);
    button(Edit)->setEnabled(editable && rows > 0 && !pending);
    button(Post)->setEnabled(editable && pending);
    button(Cancel)->setEnabled(editable && pending);
    button(Refresh)->setEnabled(open);
}
