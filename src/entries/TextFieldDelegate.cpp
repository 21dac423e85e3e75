/*
 * Limits typing in a sized text cell while letting a longer stored text open whole, and shortens
 * huge texts for display. createEditor sets the field size as the limit, and setEditorData then
 * raises it to the stored text's length before filling the editor.
 */
#include "entries/TextFieldDelegate.h"

#include <QLineEdit>

namespace {

// Far more than any cell can show.
constexpr qsizetype ShownCharacters = 2000;

}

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
    // For example, with field size 10 and a stored text of 14 characters the limit becomes 14, so
    // loading cuts nothing, while typing cannot go past 14.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(qMax(m_fieldSize, int(index.data(Qt::EditRole).toString().size())));
    QStyledItemDelegate::setEditorData(editor, index);
}

QString TextFieldDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QString text = value.toString();
    if (text.size() <= ShownCharacters)
        return QStyledItemDelegate::displayText(value, locale);
    return text.first(ShownCharacters) + QChar(0x2026);
}
