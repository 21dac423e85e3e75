#include "entries/GradePage.h"

GradePage::GradePage(QWidget *parent)
    : QWidget(parent)
{
}

void GradePage::OpenGradeView()
{
}

bool GradePage::HasPendingChanges() const
{
    return false;
}

bool GradePage::PostPending()
{
    return true;
}
