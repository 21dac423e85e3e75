/*
 * Lets the operator choose which columns of imported rows make up an entry. It shows the rows in a
 * read-only table, gives one tick per column, and shows a sample of the first entry. Every tick
 * and the header box call updateSample, which reads the choice again, enables OK only while some
 * column is ticked, and shows the entry that the choice makes from the first data row.
 */
#include "platform/ColumnChoiceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ColumnChoiceDialog::ColumnChoiceDialog(QWidget *parent, const QString &title, const QList<QStringList> &rows)
    : QDialog(parent), m_rows(rows)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("ColumnChoiceDialog"));
    // The table is as wide as the longest row, and shorter rows leave their last cells empty.
    int width = 0;
    for (const QStringList &row : rows)
        width = qMax(width, int(row.size()));

    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("Tick the columns that make each entry; their texts are joined with a space."), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    m_table = new QTableWidget(int(rows.size()), width, this);
    m_table->setObjectName(QStringLiteral("ColumnPreview"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int column = 0; column < width; ++column)
        m_table->setHorizontalHeaderItem(column, new QTableWidgetItem(columnName(column)));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows.at(row).size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_table, 1);

    auto *ticks = new QHBoxLayout;
    for (int column = 0; column < width; ++column) {
        auto *tick = new QCheckBox(QStringLiteral("Column %1").arg(columnName(column)), this);
        tick->setObjectName(QStringLiteral("Column%1").arg(columnName(column)));
        // Only column A starts ticked. With no rows there are no ticks, and OK stays disabled.
        tick->setChecked(column == 0);
        connect(tick, &QCheckBox::toggled, this, &ColumnChoiceDialog::updateSample);
        ticks->addWidget(tick);
        m_columns.append(tick);
    }
    ticks->addStretch();
    layout->addLayout(ticks);

    m_header = new QCheckBox(QStringLiteral("The first row holds the column titles"), this);
    m_header->setObjectName(QStringLiteral("FirstRowTitles"));
    connect(m_header, &QCheckBox::toggled, this, &ColumnChoiceDialog::updateSample);
    layout->addWidget(m_header);

    m_sample = new QLabel(this);
    m_sample->setObjectName(QStringLiteral("EntrySample"));
    m_sample->setTextFormat(Qt::PlainText);
    layout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    resize(640, 420);
    // Run once here so that the sample and OK match the first ticks before any of them is toggled.
    updateSample();
}

QString ColumnChoiceDialog::columnName(int column)
{
    QString name;
    // The names run like spreadsheet columns: 0 gives A and 25 gives Z. For 26, rest is 27, which
    // adds A, then rest becomes 1, which adds another A: AA. 701 gives ZZ.
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(QChar(u'A' + (rest - 1) % 26));
    return name;
}

EntryColumns ColumnChoiceDialog::choice() const
{
    EntryColumns chosen;
    // Cleared first, so the list holds only the ticked columns, appended in ascending order.
    chosen.columns.clear();
    for (int column = 0; column < m_columns.size(); ++column)
        if (m_columns.at(column)->isChecked())
            chosen.columns.append(column);
    chosen.header = m_header->isChecked();
    return chosen;
}

void ColumnChoiceDialog::updateSample()
{
    const EntryColumns chosen = choice();
    m_ok->setEnabled(!chosen.columns.isEmpty());
    // With the header box ticked the sample comes from the second row; when that row does not
    // exist the sample is empty.
    const int first = chosen.header ? 1 : 0;
    const QString entry = first < m_rows.size() ? EntryOfRow(m_rows.at(first), chosen.columns) : QString();
    m_sample->setText(QStringLiteral("First entry: %1").arg(entry));
}
