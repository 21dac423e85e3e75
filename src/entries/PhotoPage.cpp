#include "entries/PhotoPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

PhotoPage::PhotoPage(QWidget *settingsControls, QWidget *parent)
    : QWidget(parent)
{
    bsSkinEditPhotoPath = new QLineEdit(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinEditPhotoPath);
    layout->addWidget(settingsControls);
    layout->addStretch();
}

void PhotoPage::OpenPhotoView()
{
}
