#include "entries/TextFieldDelegate.h"

#include <QLineEdit>

TextFieldDelegate::TextFieldDelegate(int fieldSize, QObject *parent)
    : QStyledItemDelegate(parent), m_fieldSize(fieldSize)
{
}

QWidget *TextFieldDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(m_fieldSize);
    return editor;
}

void TextFieldDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(qMax(m_fieldSize, int(index.data(Qt::EditRole).toString().size())));
    QStyledItemDelegate::setEditorData(editor, index);
}
