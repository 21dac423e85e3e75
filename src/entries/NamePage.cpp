#include "entries/NamePage.h"

NamePage::NamePage(QWidget *parent)
    : QWidget(parent)
{
}

bool NamePage::HasPendingChanges() const
{
    return false;
}

bool NamePage::PostPending()
{
    return true;
}
