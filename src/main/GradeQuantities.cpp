/*
 * Keeps the grade box sorted by whether a grade still has prizes left, shows the chosen grade's
 * drawn-and-left tally, and asks before a draw gives a grade more than its quantity.
 * AgreeToStartPastQuantity runs when a roll starts and stores a yes in m_pastQuantityAgreed.
 * AgreeToRecordPastQuantity reads that flag when winners are recorded; without it, it checks the
 * winners on screen against the grade the roll began with. A grade with no tally has no quantity,
 * so the operator is never asked about it.
 */
#include "main/TForm1.h"

#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>

void TForm1::ArrangeGrades(bool selectFirst)
{
    const QString kept = bsSkinComboBox1->currentText();
    QStringList open;
    QStringList full;
    // Order within each group follows m_gradeNames: grades A, B and C with B full give A, C, B.
    for (const QString &grade : std::as_const(m_gradeNames)) {
        const std::optional<GradeTally> tally = Session->gradeTally(grade);
        (tally && tally->full() ? full : open).append(grade);
    }
    bsSkinComboBox1->clear();
    bsSkinComboBox1->addItems(open);
    // A full grade can still be chosen: the draw asks before it gives more prizes.
    const QColor greyed = bsSkinComboBox1->palette().color(QPalette::Disabled, QPalette::Text);
    for (const QString &grade : std::as_const(full)) {
        bsSkinComboBox1->addItem(grade);
        bsSkinComboBox1->setItemData(bsSkinComboBox1->count() - 1, greyed, Qt::ForegroundRole);
    }
    // An exact, case-sensitive match, so a grade that differs only in case is not taken for the
    // one kept.
    const int keptIndex = bsSkinComboBox1->findText(kept, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // With no grades, nothing is selected and the tally label is hidden.
    if (bsSkinComboBox1->count() == 0)
        bsSkinComboBox1->setCurrentIndex(-1);
    else
        bsSkinComboBox1->setCurrentIndex(selectFirst || keptIndex < 0 ? 0 : keptIndex);
    ShowGradeTally();
}

void TForm1::ShowGradeTally()
{
    const std::optional<GradeTally> tally = Session->gradeTally(bsSkinComboBox1->currentText());
    GradeTallyLabel->setText(tally ? tally->drawnAndLeft() : QString());
    GradeTallyLabel->adjustSize();
    // Beside the grade box, and only where the grade has a quantity to count against.
    GradeTallyLabel->setVisible(tally && !bsSkinComboBox1->isHidden());
    ArrangeBottomBar();
}

void TForm1::SetRollNumberToPrizesLeft()
{
    const std::optional<GradeTally> tally = Session->gradeTally(bsSkinComboBox1->currentText());
    if (!tally || tally->full())
        return;
    // Capped at the spin box maximum: 25 left sets 10, and 3 left sets 3.
    RxSpinEdit1->setValue(double(qMin<qint64>(tally->left(), qint64(RxSpinEdit1->maximum()))));
}

bool TForm1::AgreeToStartPastQuantity()
{
    // Reset at every start, so a yes from an earlier roll does not carry over.
    m_pastQuantityAgreed = false;
    const QString grade = bsSkinComboBox1->currentText();
    const std::optional<GradeTally> tally = Session->gradeTally(grade);
    if (!tally || !tally->full())
        return true;
    m_pastQuantityAgreed = AskToDrawPastQuantity(*tally, grade);
    return m_pastQuantityAgreed;
}

bool TForm1::AgreeToRecordPastQuantity()
{
    // Agreed at the start of this roll: the operator knew the grade was full.
    if (m_pastQuantityAgreed)
        return true;
    // The grade the roll started with, held by StartRollTimer, not what the box shows now.
    const std::optional<GradeTally> tally = Session->gradeTally(m_rollGrade);
    if (!tally || !tally->passedBy(Session->shownWinnerCount()))
        return true;
    return AskToDrawPastQuantity(*tally, m_rollGrade);
}

bool TForm1::AskToDrawPastQuantity(const GradeTally &tally, const QString &grade)
{
    // Only a Yes answer agrees; any other answer declines.
    return MessageBoxes::SkinMessage(MessageBoxes::Kind::Warning, tally.moreThanQuantityQuestion(grade),
                                     MessageBoxes::Buttons::YesNoSafe)
           == MessageBoxes::Answer::Yes;
}
