/*
 * Builds the photo-mode display controls, a photo-count spin box, a full-screen box and a
 * checkable congratulation group, and copies them to and from ProgramSettings field by field. The
 * constructor ends by loading design defaults, so the controls hold valid values before the dialog
 * reads the settings file. A failed read leaves those defaults showing. load() and save() cover
 * the same seven fields, so any value within the controls' ranges is written back as it was read.
 */
#include "settings/dialog/PhotoDisplaySettings.h"

#include "settings/ProgramSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

PhotoDisplaySettings::PhotoDisplaySettings(QWidget *parent)
    : QWidget(parent)
{
    const ProgramSettings design;
    bsSkinSpinEditPhotoNumber = new QSpinBox(this);
    // setValue clamps to this range, so a stored 0 shows as 1 and a stored 9 as 6, and save() then
    // writes the clamped value.
    bsSkinSpinEditPhotoNumber->setRange(1, 6);
    auto *countLabel = new QLabel(QStringLiteral("Show the number of photos"), this);
    countLabel->setBuddy(bsSkinSpinEditPhotoNumber);
    bsSkinCheckRadioBoxFullScreen = new QCheckBox(QStringLiteral("Full Screen (Note: Photo may be deformed)"), this);

    bsSkinGroupBoxShowWinner = new QGroupBox(QStringLiteral("To display the names of the winner"), this);
    // Unchecking a checkable group box disables its children, but their texts and boxes are still
    // saved as they stand.
    bsSkinGroupBoxShowWinner->setCheckable(true);
    // The title doubles as the accessible name, so the group's check box is announced by what it
    // turns on.
    bsSkinGroupBoxShowWinner->setAccessibleName(bsSkinGroupBoxShowWinner->title());
    bsSkinEditCongratulation1 = new QLineEdit(bsSkinGroupBoxShowWinner);
    bsSkinEditCongratulation1->setAccessibleName(QStringLiteral("First congratulation text"));
    bsSkinEditCongratution2 = new QLineEdit(bsSkinGroupBoxShowWinner);
    bsSkinEditCongratution2->setAccessibleName(QStringLiteral("Second congratulation text"));
    bsSkinCheckRadioBoxWinnerName = new QCheckBox(QStringLiteral("+Winner's name+"), bsSkinGroupBoxShowWinner);
    bsSkinCheckRadioBoxGrade = new QCheckBox(QStringLiteral("+Grade of Prize"), bsSkinGroupBoxShowWinner);

    // The congratulation reads left to right: first text, names, second text, grade.
    auto *line = new QHBoxLayout(bsSkinGroupBoxShowWinner);
    line->addWidget(bsSkinEditCongratulation1, 1);
    line->addWidget(bsSkinCheckRadioBoxWinnerName);
    line->addWidget(bsSkinEditCongratution2, 1);
    line->addWidget(bsSkinCheckRadioBoxGrade);

    auto *count = new QHBoxLayout;
    count->addWidget(countLabel);
    count->addWidget(bsSkinSpinEditPhotoNumber);
    count->addSpacing(24);
    count->addWidget(bsSkinCheckRadioBoxFullScreen);
    count->addStretch();
    auto *layout = new QVBoxLayout(this);
    // Zero margins because this widget sits inside another page's layout, which already has its
    // own.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(count);
    layout->addWidget(bsSkinGroupBoxShowWinner);

    // Loading design defaults here gives every control a defined value even when the settings file
    // is never read.
    load(design);
}

void PhotoDisplaySettings::load(const ProgramSettings &settings)
{
    bsSkinCheckRadioBoxFullScreen->setChecked(settings.photoFullScreen);
    bsSkinSpinEditPhotoNumber->setValue(settings.photoNumber);
    bsSkinGroupBoxShowWinner->setChecked(settings.showCongratulation);
    bsSkinEditCongratulation1->setText(settings.congratulationText1);
    bsSkinEditCongratution2->setText(settings.congratulationText2);
    bsSkinCheckRadioBoxWinnerName->setChecked(settings.showWinnerName);
    bsSkinCheckRadioBoxGrade->setChecked(settings.showPrizeClass);
}

void PhotoDisplaySettings::save(ProgramSettings &settings) const
{
    settings.photoFullScreen = bsSkinCheckRadioBoxFullScreen->isChecked();
    // value() always lies within 1..6, so only a photo count in that range is ever written.
    settings.photoNumber = bsSkinSpinEditPhotoNumber->value();
    settings.showCongratulation = bsSkinGroupBoxShowWinner->isChecked();
    settings.congratulationText1 = bsSkinEditCongratulation1->text();
    settings.congratulationText2 = bsSkinEditCongratution2->text();
    settings.showWinnerName = bsSkinCheckRadioBoxWinnerName->isChecked();
    settings.showPrizeClass = bsSkinCheckRadioBoxGrade->isChecked();
}
