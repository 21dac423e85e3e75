#pragma once

#include "platform/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Picks face, size, style and colour in one dialog; the platform's own font dialog has no
// colour. There is no height field and no script choice.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    FontDialog(QWidget *parent, const QString &title, const Dialogs::FontChoice &initial);

    Dialogs::FontChoice choice() const;

private:
    void chooseColor();
    void updateSample();

    QFontComboBox *m_face = nullptr;
    QSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QPushButton *m_colorButton = nullptr;
    QLabel *m_sample = nullptr;
    qint32 m_color = 0;
};
