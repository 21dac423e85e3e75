/*
 * Builds a modal dialog whose controls start from a given FontChoice, and whose answer, choice(),
 * is rebuilt each time from the controls' current state. Changing the face, the size or any of the
 * four style boxes calls updateSample, which shows a sample in the chosen font and colour. The
 * colour lives only in m_color and is changed through a separate colour dialog.
 * Dialogs::ChooseFont runs this with exec and reads choice() only after it is accepted.
 */
#include "platform/FontDialog.h"

#include "common/Colors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

FontDialog::FontDialog(QWidget *parent, const QString &title, const Dialogs::FontChoice &initial)
    : QDialog(parent), m_color(initial.color)
{
    setWindowTitle(title);
    m_face = new QFontComboBox(this);
    m_face->setCurrentFont(initial.font);
    m_face->setAccessibleName(tr("Font"));
    m_size = new QSpinBox(this);
    m_size->setRange(1, 1000);
    // A font set in pixels reports a point size of -1, so the box then starts at 12; the 1 to 1000
    // range also bounds the size choice() returns.
    m_size->setValue(initial.font.pointSize() > 0 ? initial.font.pointSize() : 12);
    m_size->setAccessibleName(tr("Size"));
    m_bold = new QCheckBox(tr("&Bold"), this);
    m_bold->setChecked(initial.font.bold());
    m_italic = new QCheckBox(tr("&Italic"), this);
    m_italic->setChecked(initial.font.italic());
    m_underline = new QCheckBox(tr("&Underline"), this);
    m_underline->setChecked(initial.font.underline());
    m_strikeOut = new QCheckBox(tr("Stri&keout"), this);
    m_strikeOut->setChecked(initial.font.strikeOut());
    m_colorButton = new QPushButton(tr("&Colour..."), this);
    m_colorButton->setAccessibleName(tr("Colour"));
    m_sample = new QLabel(tr("AaBbYyZz"), this);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(80);

    auto *form = new QFormLayout;
    form->addRow(tr("&Font:"), m_face);
    form->addRow(tr("&Size:"), m_size);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_bold);
    layout->addWidget(m_italic);
    layout->addWidget(m_underline);
    layout->addWidget(m_strikeOut);
    layout->addWidget(m_colorButton);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_colorButton, &QPushButton::clicked, this, &FontDialog::chooseColor);
    connect(m_face, &QFontComboBox::currentFontChanged, this, &FontDialog::updateSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::updateSample);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(box, &QCheckBox::toggled, this, &FontDialog::updateSample);
    // Run once here so the sample shows the initial font and colour before any control changes.
    updateSample();
}

Dialogs::FontChoice FontDialog::choice() const
{
    // Only the face comes from the combo box; size and every style flag are then set from the
    // other controls, so the face font's own size and style do not carry over.
    QFont font = m_face->currentFont();
    font.setPointSize(m_size->value());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    return {font, m_color};
}

void FontDialog::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(ColorFromValue(m_color), this, tr("Colour"));
    // QColorDialog returns an invalid colour on cancel, and the previous colour is kept.
    if (!chosen.isValid())
        return;
    // Stored back in the packed qint32 form that FontChoice carries and ColorFromValue reads.
    m_color = ValueFromColor(chosen);
    updateSample();
}

void FontDialog::updateSample()
{
    // QLabel paints its text with the palette's WindowText role, so the colour is set there.
    m_sample->setFont(choice().font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, ColorFromValue(m_color));
    m_sample->setPalette(palette);
}
