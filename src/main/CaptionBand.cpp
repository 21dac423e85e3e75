#include "main/CaptionBand.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Room left free at each end of a line and above and below the two lines, in pixels.
const int SideMargin = 24;
const int EndMargin = 6;
// Pixel sizes as parts of the band's height: the caption leads, the grade follows.
const double CaptionShare = 0.40;
const double GradeShare = 0.28;

const QColor BandColour(0, 0, 0, 190);
const QColor TextColour(255, 255, 255);

}

CaptionBand::CaptionBand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CaptionBand"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    parent->installEventFilter(this);
    followParentWidth();
}

void CaptionBand::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CaptionBand::setGrade(const QString &grade)
{
    m_grade = grade;
    update();
}

QFont CaptionBand::fittingFont(const QString &text, int pixelSize, int width) const
{
    QFont fitted = font();
    fitted.setBold(true);
    fitted.setPixelSize(qMax(1, pixelSize));
    const int advance = QFontMetrics(fitted).horizontalAdvance(text);
    if (advance <= width)
        return fitted;
    // Shrink in proportion first, then a pixel at a time: advances do not scale exactly.
    int size = qMax(1, int(qint64(fitted.pixelSize()) * width / qMax(1, advance)));
    fitted.setPixelSize(size);
    while (size > 1 && QFontMetrics(fitted).horizontalAdvance(text) > width)
        fitted.setPixelSize(--size);
    return fitted;
}

QList<CaptionBand::Line> CaptionBand::lines() const
{
    const int width = qMax(1, this->width() - 2 * SideMargin);
    const int room = qMax(1, height() - 2 * EndMargin);
    QList<Line> shown;
    int total = 0;
    // A font whose lines run taller than usual makes both lines smaller until they fit.
    for (double scale = 1.0;; scale *= 0.9) {
        shown.clear();
        if (!m_caption.isEmpty())
            shown.append({m_caption, fittingFont(m_caption, int(height() * CaptionShare * scale), width), {}});
        if (!m_grade.isEmpty())
            shown.append({m_grade, fittingFont(m_grade, int(height() * GradeShare * scale), width), {}});
        total = 0;
        for (const Line &line : shown)
            total += QFontMetrics(line.font).height();
        if (total <= room || scale < 0.05)
            break;
    }
    // The lines sit together in the middle of the band.
    int top = EndMargin + (room - total) / 2;
    for (Line &line : shown) {
        const QFontMetrics metrics(line.font);
        const int advance = metrics.horizontalAdvance(line.text);
        line.rect = QRect((this->width() - advance) / 2, top, advance, metrics.height());
        top += metrics.height();
    }
    return shown;
}

void CaptionBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BandColour);
    painter.setPen(TextColour);
    for (const Line &line : lines()) {
        painter.setFont(line.font);
        painter.drawText(line.rect, Qt::AlignCenter | Qt::TextSingleLine, line.text);
    }
}

bool CaptionBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followParentWidth();
    return QWidget::eventFilter(watched, event);
}

void CaptionBand::followParentWidth()
{
    setGeometry(0, 0, parentWidget()->width(), height());
}
