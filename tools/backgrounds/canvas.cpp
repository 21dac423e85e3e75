/*
 * Shared drawing helpers for generated background pictures on a kWidth by kHeight canvas. Dice
 * wraps a seeded QRandomGenerator, so a picture comes out the same only if its calls draw from one
 * Dice in the same order. Most helpers paint on a QPainter the caller owns and leave its pen and
 * brush changed. addGrain writes pixels directly, and greeting opens its own painter, so any other
 * painter on the image must be ended first.
 */
#include "canvas.h"

#include <QFont>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

Dice::Dice(quint32 seed)
    : m_generator(seed)
{
}

double Dice::range(double low, double high)
{
    // Maps the generator's [0, 1) value linearly: 0.25 on range(20, 60) gives 30.
    return low + m_generator.generateDouble() * (high - low);
}

int Dice::below(int count)
{
    // The result lies in [0, count), which is what lets pick index a list directly.
    return int(m_generator.bounded(count));
}

bool Dice::chance(double probability)
{
    return m_generator.generateDouble() < probability;
}

QPointF Dice::awayFromCentre(double calm)
{
    // Rejection sampling: each try costs two draws, and the loop repeats until a point falls on or
    // outside the ellipse.
    for (;;) {
        const double x = range(0, kWidth);
        const double y = range(0, kHeight);
        // Normalised so the canvas edges sit at ±1 on both axes. With calm 0.5, the point (1440,
        // 540) gives dx 0.5 and dy 0, lies on the boundary, and is accepted.
        const double dx = (x - kWidth / 2.0) / (kWidth / 2.0);
        const double dy = (y - kHeight / 2.0) / (kHeight / 2.0);
        if (dx * dx + dy * dy >= calm * calm)
            return {x, y};
    }
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

void glow(QPainter &painter, QPointF centre, double radius, const QColor &colour)
{
    // Full colour at the centre, half alpha at 40% of the radius, transparent at the rim.
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(0.4, withAlpha(colour, colour.alpha() / 2));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
}

void vignette(QPainter &painter, double strength)
{
    const QPointF centre(kWidth / 2.0, kHeight / 2.0);
    // The radius is half the diagonal, about 1101 px, so the ramp ends at the corners. Strength
    // 0.5 gives the corners alpha 127.
    QRadialGradient gradient(centre, std::hypot(kWidth, kHeight) / 2.0);
    gradient.setColorAt(0.45, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, int(255 * strength)));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), gradient);
}

void addGrain(QImage &image, int amplitude, quint32 seed)
{
    QRandomGenerator generator(seed);
    // An amplitude of 2 gives a span of 5, so the offsets run from -2 to 2.
    const int span = 2 * amplitude + 1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit-per-pixel image format.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int delta = int(generator.bounded(span)) - amplitude;
            const QRgb pixel = line[x];
            // One offset on all three channels shifts brightness but not hue. qRgb writes alpha
            // 255, so every pixel ends up opaque.
            line[x] = qRgb(std::clamp(qRed(pixel) + delta, 0, 255),
                           std::clamp(qGreen(pixel) + delta, 0, 255),
                           std::clamp(qBlue(pixel) + delta, 0, 255));
        }
    }
}

QLinearGradient goldGradient(QPointF from, QPointF to)
{
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, QColor(255, 236, 160));
    gradient.setColorAt(0.35, QColor(232, 180, 62));
    gradient.setColorAt(0.6, QColor(255, 218, 112));
    gradient.setColorAt(1, QColor(176, 116, 24));
    return gradient;
}

QPainterPath starPath(QPointF centre, double outer, double inner, int points, double turnDegrees)
{
    QPainterPath path;
    const double turn = turnDegrees * std::numbers::pi / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Corners alternate between the outer and inner radius, pi/points apart, starting straight
        // up because y grows downward. With 4 points, the 8 corners are 45 degrees apart.
        const double angle = turn - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heartPath(QPointF tip, double size, double turnDegrees)
{
    const double s = size;
    QPainterPath path;
    // The shape is built with its tip at the origin and its lobes towards negative y, reaching
    // -size, with the dip between the lobes at -0.78 size.
    path.moveTo(0, 0);
    path.cubicTo(-0.55 * s, -0.35 * s, -0.62 * s, -0.92 * s, -0.27 * s, -1.0 * s);
    path.cubicTo(-0.1 * s, -1.04 * s, 0, -0.92 * s, 0, -0.78 * s);
    path.cubicTo(0, -0.92 * s, 0.1 * s, -1.04 * s, 0.27 * s, -1.0 * s);
    path.cubicTo(0.62 * s, -0.92 * s, 0.55 * s, -0.35 * s, 0, 0);
    path.closeSubpath();
    QTransform transform;
    transform.translate(tip.x(), tip.y());
    transform.rotate(turnDegrees);
    // Points are rotated about the tip before being moved to it.
    return transform.map(path);
}

void sparkle(QPainter &painter, QPointF centre, double size, const QColor &colour)
{
    // The halo is drawn first so the star covers it. The thin inner radius gives needle-like
    // points.
    glow(painter, centre, size * 1.2, withAlpha(colour, colour.alpha() / 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(starPath(centre, size, size * 0.14, 4, 0));
    painter.setBrush(withAlpha(Qt::white, colour.alpha()));
    painter.drawEllipse(centre, size * 0.12, size * 0.12);
}

void bokeh(QPainter &painter, Dice &dice, int count, const QList<QColor> &palette,
           double minRadius, double maxRadius, double calm)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF centre = dice.awayFromCentre(calm);
        const double radius = dice.range(minRadius, maxRadius);
        const QColor colour = withAlpha(dice.pick(palette), int(dice.range(25, 110)));
        // A real out-of-focus light is a flat disc with a slightly brighter rim.
        QRadialGradient gradient(centre, radius);
        // With alpha 100, the centre gets 80 and the rim 120, capped at 255. The disc then fades
        // to 0 over the last 3% of the radius.
        gradient.setColorAt(0, withAlpha(colour, colour.alpha() * 4 / 5));
        gradient.setColorAt(0.88, colour);
        gradient.setColorAt(0.97, withAlpha(colour, std::min(255, colour.alpha() * 6 / 5)));
        gradient.setColorAt(1, withAlpha(colour, 0));
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    }
}

void greeting(QImage &image, const QString &text, const QColor &fill)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF &box = kGreetingBand;
    const int pixelSize = 72;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 110));
    // The shadow goes down first, offset 2.88 px right and 4.32 px down, so the fill text drawn
    // next covers all of it but an edge.
    painter.drawText(box.translated(pixelSize * 0.04, pixelSize * 0.06), Qt::AlignCenter, text);
    painter.setPen(fill);
    painter.drawText(box, Qt::AlignCenter, text);
}
