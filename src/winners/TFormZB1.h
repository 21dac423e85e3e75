#pragma once

#include "winners/PresetWindow.h"

// The name-mode preset winners window, opened modally by F2 in the Options dialog: texts
// preset as winners of a grade, in table zb1.
class TFormZB1 : public PresetWindow
{
    Q_OBJECT
public:
    explicit TFormZB1(QWidget *parent = nullptr);

protected:
    bool WritePreset() override;
};
