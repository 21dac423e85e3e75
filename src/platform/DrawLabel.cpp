#include "platform/DrawLabel.h"

#include "common/Colors.h"
#include "platform/NameColumns.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

// The room the band leaves around the text grows with it, so it looks the same at every size.
int paddingFor(const QFontMetrics &metrics)
{
    return qMax(4, metrics.height() / 8);
}

// The width a line takes, from the left of its advance, ink that reaches past it included.
QRect lineBox(const QFontMetrics &metrics, const QString &line)
{
    const QRect ink = metrics.boundingRect(line);
    const int left = qMin(0, ink.left());
    const int right = qMax(metrics.horizontalAdvance(line), ink.right() + 1);
    return QRect(left, 0, right - left, metrics.lineSpacing());
}

}

DrawLabel::DrawLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keeps a skin's label background off the picture area.
    setStyleSheet(QStringLiteral("background: transparent;"));
    setVerticalLayout(VerticalLayout::Centre);
}

void DrawLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = shown.isEmpty() ? QStringList() : shown.split(QLatin1Char('\n'));
    setText(shown);
    relayout();
}

void DrawLabel::setFontName(const QString &name)
{
    if (m_fontName == name)
        return;
    m_fontName = name;
    relayout();
}

void DrawLabel::setFontSize(int points)
{
    if (m_fontSize == points)
        return;
    m_fontSize = points;
    relayout();
}

void DrawLabel::setFontColor(qint32 color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void DrawLabel::setVerticalLayout(VerticalLayout layout)
{
    m_layout = layout;
    setAlignment(Qt::AlignHCenter | (layout == VerticalLayout::Bottom ? Qt::AlignBottom : Qt::AlignVCenter));
    relayout();
}

QFont DrawLabel::shownFont() const
{
    return layout().font;
}

QList<QRect> DrawLabel::lineRects() const
{
    return layout().rects;
}

int DrawLabel::margin() const
{
    return qMax(8, qMin(width(), height()) / 40);
}

void DrawLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    relayout();
}

void DrawLabel::relayout()
{
    m_fittedValid = false;
    update();
}

QFont DrawLabel::fontAt(int points) const
{
    QFont shown = font();
    if (!m_fontName.isEmpty())
        shown.setFamily(m_fontName);
    shown.setBold(true);
    shown.setPointSize(qMax(1, points));
    return shown;
}

bool DrawLabel::fits(const QFont &font, QSize room) const
{
    const QFontMetrics metrics(font, this);
    const int padding = paddingFor(metrics);
    if (m_lines.size() * metrics.lineSpacing() + 2 * padding > room.height())
        return false;
    for (const QString &line : m_lines)
        if (lineBox(metrics, line).width() + 2 * padding > room.width())
            return false;
    return true;
}

const DrawLabel::Layout &DrawLabel::layout() const
{
    if (m_fittedValid)
        return m_fitted;
    const QRect area = rect().adjusted(margin(), margin(), -margin(), -margin());
    if (m_lines.size() > MostLinesInOneColumn) {
        m_fitted = columnLayout(area);
        m_fittedValid = true;
        return m_fitted;
    }
    const int largest = m_fontSize > 0 ? m_fontSize : qMax(1, font().pointSize());
    int size = largest;
    if (!fits(fontAt(size), area.size())) {
        // The largest size that fits, found by halving: sizes below a fitting one fit too.
        int low = 1;
        int high = largest - 1;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(fontAt(middle), area.size()))
                low = middle;
            else
                high = middle - 1;
        }
        size = low;
    }

    Layout fitted;
    fitted.font = fontAt(size);
    fitted.bands.append(QRect());
    const QFontMetrics metrics(fitted.font, this);
    const int padding = paddingFor(metrics);
    const int blockHeight = int(m_lines.size()) * metrics.lineSpacing() + 2 * padding;
    int top = (m_layout == VerticalLayout::Bottom ? area.bottom() + 1 - blockHeight
                                                  : area.top() + (area.height() - blockHeight) / 2)
              + padding;
    for (const QString &line : m_lines) {
        const QRect box = lineBox(metrics, line);
        const int left = area.left() + (area.width() - box.width()) / 2;
        fitted.rects.append(QRect(left - padding, top, box.width() + 2 * padding, metrics.lineSpacing()));
        fitted.baselines.append(QPoint(left - box.left(), top + metrics.ascent()));
        fitted.bands[0] |= fitted.rects.last().adjusted(0, -padding, 0, padding);
        top += metrics.lineSpacing();
    }
    m_fitted = fitted;
    m_fittedValid = true;
    return m_fitted;
}

DrawLabel::Layout DrawLabel::columnLayout(const QRect &area) const
{
    const int count = int(m_lines.size());
    const int largest = m_fontSize > 0 ? m_fontSize : qMax(1, font().pointSize());
    // The lines are ranked by the sum of their characters' advances, which needs no shaping;
    // each size tried then measures only the widest few.
    const QFontMetrics reference(fontAt(largest), this);
    QHash<QChar, int> advances;
    QList<std::pair<int, int>> ranked;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        for (QChar c : m_lines[i]) {
            auto advance = advances.constFind(c);
            if (advance == advances.constEnd())
                advance = advances.insert(c, reference.horizontalAdvance(c));
            width += *advance;
        }
        ranked.append({width, i});
    }
    const int candidates = qMin(4, count);
    std::partial_sort(ranked.begin(), ranked.begin() + candidates, ranked.end(), std::greater<>());
    QList<int> widest;
    for (int i = 0; i < candidates; ++i)
        widest.append(ranked[i].second);
    // The sizes tried measure the lines' advance alone; ink reaching past it is rare, and the
    // check below measures it.
    const auto measuring = [this](const QList<int> &lines, bool ink) {
        return [this, lines, ink](int size) {
            const QFontMetrics metrics(fontAt(size), this);
            LineMeasure measure{0, metrics.lineSpacing(), paddingFor(metrics)};
            for (int i : lines)
                measure.widest = qMax(measure.widest, ink ? lineBox(metrics, m_lines[i]).width()
                                                          : metrics.horizontalAdvance(m_lines[i]));
            return measure;
        };
    };
    // Batch after batch of names alike in width come out alike: the last layout serves again
    // while the widest line ranks as wide, the room and the font are the same.
    const ColumnsKey key{area, count, largest, fontAt(largest).key(), ranked.first().first};
    if (!(m_columns && m_columns->first == key))
        m_columns = {key, LayOutNameColumns(area, count, largest, measuring(widest, false))};
    NameColumns laid = m_columns->second;
    const auto boxesAt = [&](int size) {
        const QFontMetrics metrics(fontAt(size), this);
        QList<QRect> boxes;
        for (const QString &line : m_lines)
            boxes.append(lineBox(metrics, line));
        return boxes;
    };
    // The lines wider than their cells.
    const auto tooWide = [&](const QList<QRect> &boxes) {
        const int padding = paddingFor(QFontMetrics(fontAt(laid.size), this));
        QList<int> lines;
        for (int i = 0; i < count; ++i)
            if (boxes[i].width() + 2 * padding > laid.cells[i].width())
                lines.append(i);
        return lines;
    };
    QList<QRect> boxes = boxesAt(laid.size);
    // Ranked at another size, or inked past its advance, a line may come out wider than the
    // ones measured: then they are measured whole too, until every line fits its cell.
    bool inked = false;
    for (QList<int> wide = tooWide(boxes); !wide.isEmpty(); wide = tooWide(boxes)) {
        const qsizetype measured = widest.size();
        for (int i : std::as_const(wide))
            if (!widest.contains(i))
                widest.append(i);
        // Lines measured whole that still do not fit are too wide at the smallest size too.
        if (inked && widest.size() == measured)
            break;
        inked = true;
        laid = LayOutNameColumns(area, count, largest, measuring(widest, true));
        boxes = boxesAt(laid.size);
        m_columns->second = laid;
    }

    Layout fitted;
    fitted.font = fontAt(laid.size);
    const QFontMetrics metrics(fitted.font, this);
    const int padding = paddingFor(metrics);
    int shift = 0;
    if (m_layout == VerticalLayout::Bottom) {
        int bottom = area.top();
        for (const QRect &cell : std::as_const(laid.cells))
            bottom = qMax(bottom, cell.bottom() + 1 + padding);
        shift = area.bottom() + 1 - bottom;
    }
    for (int i = 0; i < count; ++i) {
        const QRect cell = laid.cells[i].translated(0, shift);
        const QRect &box = boxes[i];
        const int left = cell.left() + padding + (cell.width() - 2 * padding - box.width()) / 2;
        fitted.rects.append(QRect(left - padding, cell.top(), box.width() + 2 * padding, cell.height()));
        fitted.baselines.append(QPoint(left - box.left(), cell.top() + metrics.ascent()));
        const QRect room = cell.adjusted(0, -padding, 0, padding);
        if (fitted.bands.isEmpty() || fitted.bands.last().left() != room.left())
            fitted.bands.append(room);
        else
            fitted.bands.last() |= room;
    }
    return fitted;
}

void DrawLabel::paintEvent(QPaintEvent *)
{
    const Layout &shown = layout();
    if (m_lines.isEmpty())
        return;
    const QColor ink = ColorFromValue(m_fontColor);
    const double luminance = 0.299 * ink.redF() + 0.587 * ink.greenF() + 0.114 * ink.blueF();
    // A band in the opposite shade keeps the text readable over any photo or background.
    const QColor shade = luminance > 0.55 ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    const qreal corner = qMin(24, shown.rects.first().height() / 4);
    for (const QRect &band : shown.bands)
        painter.drawRoundedRect(band, corner, corner);
    painter.setFont(shown.font);
    painter.setPen(ink);
    for (int i = 0; i < m_lines.size(); ++i)
        painter.drawText(shown.baselines[i], m_lines[i]);
}
