/*
 * Shows a label of the draw text in the working font and colour, and lets the operator pick
 * another face through the font dialog. m_sample is the working copy that save() writes back, and
 * m_dialogFont is what the dialog opens with. ShowSample is the only place that assigns m_sample,
 * and it also gives the label its own style sheet so that the skin's label style cannot override
 * the sample.
 */
#include "settings/dialog/FontPage.h"

#include "common/Colors.h"
#include "settings/ProgramSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>

FontPage::FontPage(QWidget *parent)
    : QWidget(parent)
{
    // A default ProgramSettings supplies the design font until load() brings the stored one.
    const ProgramSettings design;
    bsSkinStdLabel12 = new QLabel(QStringLiteral("Draw text"), this);
    bsSkinStdLabel12->setAlignment(Qt::AlignCenter);
    bsSkinStdLabel12->setAccessibleName(QStringLiteral("Draw text"));
    bsSkinStdLabel12->setAutoFillBackground(false);
    bsSkinButton6 = new QPushButton(QStringLiteral("&Font"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bsSkinButton6);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinStdLabel12, 1);
    layout->addLayout(buttons);

    QFont font(design.fontName);
    font.setPointSize(design.fontSize);
    ShowSample({font, design.fontColor});
    // The dialog also starts from the design font, so pressing Font before any load opens on it.
    m_dialogFont = m_sample;

    connect(bsSkinButton6, &QPushButton::clicked, this, &FontPage::bsSkinButton6Click);
}

void FontPage::load(const ProgramSettings &settings)
{
    // Starting from the sample means a blank face or a size of zero or less keeps what is shown,
    // not an invalid font; the colour is always taken.
    Dialogs::FontChoice font = m_sample;
    if (!settings.fontName.isEmpty())
        font.font.setFamily(settings.fontName);
    if (settings.fontSize > 0)
        font.font.setPointSize(settings.fontSize);
    font.color = settings.fontColor;
    ShowSample(font);
    // Only face, size and colour reach the dialog's font, so bold or italic picked earlier in the
    // dialog stays as it was.
    m_dialogFont.font.setFamily(font.font.family());
    m_dialogFont.font.setPointSize(font.font.pointSize());
    m_dialogFont.color = font.color;
}

void FontPage::save(ProgramSettings &settings) const
{
    // Only colour, size and face are stored; bold, italic, underline or strike-out shown on the
    // sample are not written.
    settings.fontColor = m_sample.color;
    settings.fontSize = m_sample.font.pointSize();
    settings.fontName = m_sample.font.family();
}

void FontPage::bsSkinButton6Click()
{
    std::optional<Dialogs::FontChoice> chosen = Dialogs::ChooseFont(this, QStringLiteral("Font"), m_dialogFont);
    // A cancelled dialog gives no value and leaves both the sample and the dialog's starting font
    // unchanged.
    if (!chosen)
        return;
    // The font list tells faces of the same name apart by their foundry ("Nimbus Sans [urw]");
    // the settings file keeps the face alone, the name every system knows it by.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    // The pattern matches only a bracketed tail at the very end, so a name without one passes
    // unchanged.
    chosen->font.setFamily(chosen->font.family().remove(foundry));
    m_dialogFont = *chosen;
    ShowSample(*chosen);
}

void FontPage::ShowSample(const Dialogs::FontChoice &font)
{
    m_sample = font;
    bsSkinStdLabel12->setFont(font.font);
    // The sample's own sheet wins over the skin's, which styles every label of a dialog.
    const QFont &f = font.font;
    QStringList decoration;
    if (f.underline())
        decoration.append(QStringLiteral("underline"));
    if (f.strikeOut())
        decoration.append(QStringLiteral("line-through"));
    // A font with both underline and strike-out gives "underline line-through"; with neither,
    // "none" clears any decoration the skin set.
    bsSkinStdLabel12->setStyleSheet(
        QStringLiteral("color: %1; font-family: \"%2\"; font-size: %3pt; font-weight: %4; font-style: %5;"
                       " text-decoration: %6;")
            .arg(ColorFromValue(font.color).name(), f.family(), QString::number(f.pointSize()),
                 QString::number(f.weight()), f.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
                 decoration.isEmpty() ? QStringLiteral("none") : decoration.join(u' ')));
}
