/*
 * Builds the prize grade page, a label, a record navigator and a grid over table jxmc, and opens
 * the grid's model on demand. The model is made once on the view connection with manual submit, so
 * edits wait in the grid until the navigator posts them. The navigator also answers whether
 * anything is pending.
 */
#include "entries/GradePage.h"

#include "entries/QuantityDelegate.h"
#include "entries/RecordNavigator.h"
#include "entries/RowidTableModel.h"
#include "entries/TextFieldDelegate.h"
#include "entries/ViewConnection.h"
#include "platform/MessageBoxes.h"

#include <QLabel>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString GradeTableName = QStringLiteral("jxmc");
constexpr int NameFieldSize = 50;
constexpr int NameDisplayChars = 93;

}

GradePage::GradePage(QWidget *parent)
    : QWidget(parent)
{
    bsSkinStdLabel3 = new QLabel(QStringLiteral("Prize Class Set"), this);
    bsSkinDBNavigator1 = new RecordNavigator(RecordNavigator::AllButtons, this);
    bsSkinDBGrid1 = new QTableView(this);
    bsSkinDBGrid1->setToolTip(QStringLiteral(
        "Here custom award level, you can use the toolbar above operation, plus sign indicates an increase, minus "
        "that removed, pigeon that saved crosses said to cancel the change."));
    bsSkinDBGrid1->setAccessibleName(QStringLiteral("Prize Class Set"));
    bsSkinDBGrid1->setItemDelegate(new TextFieldDelegate(NameFieldSize, bsSkinDBGrid1));
    bsSkinStdLabel3->setBuddy(bsSkinDBGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinStdLabel3);
    layout->addWidget(bsSkinDBNavigator1);
    layout->addWidget(bsSkinDBGrid1, 1);
}

void GradePage::OpenGradeView()
{
    // The model is made once; a second call keeps it and any unposted edits.
    if (m_gradeTable)
        return;
    const std::optional<QSqlDatabase> db = ViewConnection();
    // Without a connection the grid stays empty and a later call may try again.
    if (!db)
        return;
    // Grades have no key; two grades of the same name are still two rows.
    m_gradeTable = new RowidTableModel(this, *db);
    m_gradeTable->setTable(GradeTableName);
    m_gradeTable->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // A failed select is shown, but the page is still wired to the model.
    if (!m_gradeTable->select())
        MessageBoxes::ShowErrorBox(m_gradeTable->lastError().text());
    m_gradeTable->setHeaderData(0, Qt::Horizontal, QStringLiteral("Class Name"));
    bsSkinDBGrid1->setModel(m_gradeTable);
    // The rowid column, which tells two grades of the same name apart, stays hidden.
    bsSkinDBGrid1->setColumnHidden(m_gradeTable->rowidColumn(), true);
    bsSkinDBGrid1->setColumnWidth(0, NameDisplayChars * bsSkinDBGrid1->fontMetrics().averageCharWidth());
    // The quantity column is optional; only when the table has it does it get a title and its own
    // editor.
    const int quantity = m_gradeTable->fieldIndex(QStringLiteral("quantity"));
    if (quantity >= 0) {
        m_gradeTable->setHeaderData(quantity, Qt::Horizontal, QStringLiteral("Quantity"));
        bsSkinDBGrid1->setItemDelegateForColumn(quantity, new QuantityDelegate(bsSkinDBGrid1));
    }
    bsSkinDBNavigator1->setView(bsSkinDBGrid1);
    // The navigator moves to the first row only when there is one.
    if (m_gradeTable->rowCount() > 0)
        bsSkinDBNavigator1->first();
}

bool GradePage::HasPendingChanges() const
{
    return bsSkinDBNavigator1->hasPendingChanges();
}

bool GradePage::PostPending()
{
    return bsSkinDBNavigator1->post();
}
