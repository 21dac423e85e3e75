#pragma once

#include <QWidget>

struct ProgramSettings;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// The photo-mode display settings that sit on the "Photo Options" page: photos per draw, full
// screen, and what the congratulation after a draw shows.
class PhotoDisplaySettings : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoDisplaySettings(QWidget *parent = nullptr);

    void load(const ProgramSettings &settings);
    void save(ProgramSettings &settings) const;

    QSpinBox *bsSkinSpinEditPhotoNumber = nullptr;
    QCheckBox *bsSkinCheckRadioBoxFullScreen = nullptr;
    QGroupBox *bsSkinGroupBoxShowWinner = nullptr;
    QLineEdit *bsSkinEditCongratulation1 = nullptr;
    QLineEdit *bsSkinEditCongratution2 = nullptr;
    QCheckBox *bsSkinCheckRadioBoxWinnerName = nullptr;
    QCheckBox *bsSkinCheckRadioBoxGrade = nullptr;
};
