/*
 * A group box of radio buttons whose button ids equal their item positions, so the index read, set
 * and signalled is the position in the items list. Items fill the grid row by row, and the first
 * item is checked on construction.
 */
#include "settings/dialog/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, int columns, bool showCaption,
                       QWidget *parent)
    : QGroupBox(showCaption ? caption : QString(), parent)
{
    setAccessibleName(caption);
    // Without a caption there is no band to leave room for, whatever the skin says.
    if (!showCaption)
        setStyleSheet(QStringLiteral("QGroupBox { margin-top: 0px; }"));
    m_buttons = new QButtonGroup(this);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        // With 3 columns, item 4 goes to row 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
    }
    if (!items.isEmpty())
        m_buttons->button(0)->setChecked(true);
    // idToggled fires both for the button losing the check and for the one gaining it; only the
    // gainer is reported, so each change emits once.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemIndexChanged(id);
    });
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons->button(index))
        button->setChecked(true);
}

int RadioGroup::count() const
{
    return int(m_buttons->buttons().size());
}
