#pragma once

#include "winners/PresetWindow.h"

class QToolButton;

// The photo-mode preset winners window, opened modally by F2 in the Options dialog: picture
// files preset as winners of a grade, in table zb.
class TFormZB : public PresetWindow
{
    Q_OBJECT
public:
    explicit TFormZB(QWidget *parent = nullptr);

    void bsSkinSpeedButton1Click();

    QToolButton *bsSkinSpeedButton1 = nullptr;

protected:
    bool WritePreset() override;
};
