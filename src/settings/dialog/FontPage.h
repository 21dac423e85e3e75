#pragma once

#include "platform/Dialogs.h"

#include <QWidget>

struct ProgramSettings;
class QLabel;
class QPushButton;

// The "Font" page: a sample of the draw text in the working font, and the font dialog.
class FontPage : public QWidget
{
    Q_OBJECT
public:
    explicit FontPage(QWidget *parent = nullptr);

    // Gives the sample the stored face, size and colour, in that order, and the font dialog the
    // same; an empty face leaves the face as it was.
    void load(const ProgramSettings &settings);
    void save(ProgramSettings &settings) const;

    void bsSkinButton6Click();

    // The sample's font and colour: the working copy of the draw text's settings.
    const Dialogs::FontChoice &SampleFont() const { return m_sample; }

    QLabel *bsSkinStdLabel12 = nullptr;
    QPushButton *bsSkinButton6 = nullptr;

private:
    void ShowSample(const Dialogs::FontChoice &font);

    Dialogs::FontChoice m_sample;
    // What the font dialog starts from, the last font it gave included.
    Dialogs::FontChoice m_dialogFont;
};
