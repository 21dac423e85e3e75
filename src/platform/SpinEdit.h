#pragma once

#include <QDoubleSpinBox>
#include <QString>

// The spin edit: whole numbers within a range that the box always shows, after the number
// and in its hint. A number typed out of range stays as typed and turns red, next to the top
// of the range, until Enter or leaving the box brings it to the nearest bound; a keystroke is
// never dropped, so typing 20 never leaves a 2 behind.
class SpinEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit SpinEdit(const QString &hint, QWidget *parent = nullptr);

    // Sets the range and shows it.
    void setWholeRange(int lowest, int highest);
    // Whether the text in the box is a number outside the range.
    bool showsOutOfRange() const { return m_outOfRange; }

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &input) const override;

private:
    // The range as the hint names it.
    QString rangeText() const;
    void markInput(const QString &text);

    QString m_hint;
    bool m_outOfRange = false;
};
