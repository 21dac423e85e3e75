#include "entries/RecordNavigator.h"

#include "platform/MessageBoxes.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSqlError>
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

void RecordNavigator::moveTo(int row)
{
    if (!m_view || row < 0 || row >= m_model->rowCount())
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
    // Leaving a changed row posts it, as a data grid does.
    if (!m_posting && previousRow >= 0 && previousRow != row && m_model->isDirty(m_model->index(previousRow, 0)))
        post();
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
    if (!m_view)
        return;
    if (hasPendingChanges() && !post())
        return;
    const int row = qMax(0, currentRow());
    m_model->insertRow(row);
    m_view->setCurrentIndex(m_model->index(row, firstVisibleColumn(m_view)));
    m_view->edit(m_view->currentIndex());
    updateButtons();
}

void RecordNavigator::edit()
{
    if (m_view && currentRow() >= 0)
        m_view->edit(m_view->currentIndex());
}

bool RecordNavigator::post()
{
    if (!m_model)
        return true;
    // Text still in the cell editor belongs to the row being posted.
    commitOpenEditor();
    if (!m_model->isDirty())
        return true;
    const int row = currentRow();
    m_posting = true;
    const bool posted = m_model->submitAll();
    m_posting = false;
    if (!posted) {
        m_lastError = m_model->lastError().text();
        MessageBoxes::ShowErrorBox(m_lastError);
        updateButtons();
        return false;
    }
    moveTo(qMin(row, m_model->rowCount() - 1));
    updateButtons();
    Q_EMIT afterPost();
    return true;
}

void RecordNavigator::cancel()
{
    if (!m_model)
        return;
    const int row = currentRow();
    closeOpenEditor();
    m_model->revertAll();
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
    if (hasPendingChanges())
        m_model->revertAll();
    const int row = currentRow();
    if (row < 0)
        return;
    Q_EMIT beforeDelete(row);
    m_posting = true;
    const bool deleted = m_model->removeRow(row) && m_model->submitAll();
    m_posting = false;
    if (!deleted) {
        m_lastError = m_model->lastError().text();
        m_model->revertAll();
        MessageBoxes::ShowErrorBox(m_lastError);
    }
    moveTo(qMin(row, m_model->rowCount() - 1));
    updateButtons();
    if (deleted)
        Q_EMIT afterDelete();
}

void RecordNavigator::refresh()
{
    if (!m_model)
        return;
    m_model->revertAll();
    m_model->select();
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
    button(Insert)->setEnabled(open);
    button(Delete)->setEnabled(open && rows > 0);
    button(Edit)->setEnabled(open && rows > 0 && !pending);
    button(Post)->setEnabled(open && pending);
    button(Cancel)->setEnabled(open && pending);
    button(Refresh)->setEnabled(open);
}
