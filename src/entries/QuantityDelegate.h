#pragma once

#include <QStyledItemDelegate>

// Cell editor of a grade's quantity: empty for no limit, or a whole number of at least 1.
// Anything else is refused with a box that says so, and the cell keeps what it held.
class QuantityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QuantityDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
