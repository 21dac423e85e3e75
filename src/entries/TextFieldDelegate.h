#pragma once

#include <QStyledItemDelegate>

// Cell editor of a text field declared with a size: typing stops at that many characters. A
// longer text already stored is shown whole, never cut short by merely opening the cell.
class TextFieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TextFieldDelegate(int fieldSize, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // A text of megabytes (one line of a file that held no breaks) shows its beginning: laying
    // it out whole would hold the window for seconds at every repaint.
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    int m_fieldSize;
};
