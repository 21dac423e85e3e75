#pragma once

#include <QString>
#include <QtGlobal>

// Where a grade with a quantity stands: how many of its prizes are drawn, as its winners are
// counted, and how many it has to give.
struct GradeTally
{
    qint64 drawn = 0;
    qint64 quantity = 0;

    qint64 left() const { return qMax<qint64>(0, quantity - drawn); }
    bool full() const { return drawn >= quantity; }
    // Whether recording that many more winners would give more prizes than the grade has.
    bool passedBy(qint64 more) const { return drawn + more > quantity; }

    // "3 / 30": drawn of the quantity, as prints and the draw window show it.
    QString drawnOfQuantity() const { return QStringLiteral("%1 / %2").arg(drawn).arg(quantity); }
    // "3 / 30 drawn, 27 left", as the draw window's bottom bar and grade hint show it.
    QString drawnAndLeft() const { return drawnOfQuantity() + QStringLiteral(" drawn, %1 left").arg(left()); }
    // The question before a grade is given more prizes than it has.
    QString moreThanQuantityQuestion(const QString &grade) const
    {
        return QStringLiteral("All %1 prizes of %2 are drawn. Draw more anyway?").arg(quantity).arg(grade);
    }
};
