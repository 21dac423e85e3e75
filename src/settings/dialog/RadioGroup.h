#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A group of radio buttons laid out in columns, one of them selected. A group shown without
// its caption band still carries the caption as its accessible name.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, int columns, bool showCaption,
               QWidget *parent = nullptr);

    int itemIndex() const;
    // Selects an item; an index outside the items leaves the selection as it is.
    void setItemIndex(int index);
    int count() const;

Q_SIGNALS:
    // The selection moved to another item, by a click or by setItemIndex.
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_buttons = nullptr;
};
