#include "platform/SpinEdit.h"

#include <QLineEdit>

#include <optional>

namespace {

// The whole number the box's text holds, its suffix aside; none when it holds anything else.
std::optional<uint> typedNumber(QString text, const QString &suffix)
{
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    bool whole = false;
    const uint number = text.trimmed().toUInt(&whole);
    return whole ? std::optional<uint>(number) : std::nullopt;
}

}

SpinEdit::SpinEdit(const QString &hint, QWidget *parent) : QDoubleSpinBox(parent), m_hint(hint)
{
    setDecimals(0);
    // The value changes when the operator is done typing, not on every keystroke of it.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SpinEdit::markInput);
    // The box settles the typed number when the operator is done; the mark goes with it.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { markInput(text()); });
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] { markInput(text()); });
    setWholeRange(int(minimum()), int(maximum()));
}

void SpinEdit::setWholeRange(int lowest, int highest)
{
    setRange(lowest, highest);
    setSuffix(QStringLiteral(" / %1").arg(highest));
    setToolTip(m_hint + QLatin1Char('\n') + rangeText());
}

QString SpinEdit::rangeText() const
{
    return QStringLiteral("%1 to %2").arg(int(minimum())).arg(int(maximum()));
}

QValidator::State SpinEdit::validate(QString &text, int &pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, pos);
    // A whole number past the range is kept as typed, for the operator to see and mend.
    if (state == QValidator::Invalid && typedNumber(text, suffix()))
        return QValidator::Intermediate;
    return state;
}

void SpinEdit::fixup(QString &input) const
{
    // Out of range, the nearest bound: the number the operator can have closest to his.
    if (const std::optional<uint> typed = typedNumber(input, suffix())) {
        input = QString::number(qBound(uint(minimum()), *typed, uint(maximum()))) + suffix();
        return;
    }
    QDoubleSpinBox::fixup(input);
}

void SpinEdit::markInput(const QString &text)
{
    const std::optional<uint> typed = typedNumber(text, suffix());
    const bool outOfRange = typed && (*typed < uint(minimum()) || *typed > uint(maximum()));
    if (outOfRange == m_outOfRange)
        return;
    m_outOfRange = outOfRange;
    setStyleSheet(outOfRange ? QStringLiteral("QDoubleSpinBox { color: #d00000; }") : QString());
}
