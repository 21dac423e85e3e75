// Batches of names in columns: every name whole in its own cell, the cells inside the area and
// apart, the columns balanced, the size as large as any column count allows, and large enough
// to read from the back of the room at the show screen's size.
#include "platform/NameColumns.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

namespace {

// The draw text's font at a point size, as the draw window shows it.
QFont drawFont(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSize(points);
    return font;
}

int widthOf(const QFontMetrics &metrics, const QString &line)
{
    const QRect ink = metrics.boundingRect(line);
    return qMax(metrics.horizontalAdvance(line), ink.right() + 1) - qMin(0, ink.left());
}

// Measures every line, as the draw text does, with the band's room around it.
std::function<LineMeasure(int)> measuring(const QStringList &lines)
{
    return [lines](int points) {
        const QFontMetrics metrics(drawFont(points));
        LineMeasure measure{0, metrics.lineSpacing(), qMax(4, metrics.height() / 8)};
        for (const QString &line : lines)
            measure.widest = qMax(measure.widest, widthOf(metrics, line));
        return measure;
    };
}

QStringList numbers(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QString::number(i));
    return names;
}

QStringList tickets(int count, int first)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Ticket %1").arg(first + i * 7919));
    return names;
}

// Names of about the given length in wide capitals, each told apart by its number.
QStringList wideNames(int count, int length)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name = QString::number(i + 1) + QLatin1Char(' ');
        while (name.size() < length)
            name += QStringLiteral("WMQOGDH")[name.size() % 7];
        names.append(name);
    }
    return names;
}

// The draw text's room on a show screen of 1920x1080 and in a window of 1280x720: the screen
// less three bottom bars of 30 pixels, less the label's margin.
const QRect ShowArea = QRect(0, 0, 1920, 990).adjusted(24, 24, -24, -24);
const QRect SmallArea = QRect(0, 0, 1280, 630).adjusted(15, 15, -15, -15);

}

class NameColumnsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyNameIsWholeInACellOfItsOwn_data();
    void everyNameIsWholeInACellOfItsOwn();
    void nothingFitsAtAnyLargerSize();
};

void NameColumnsTest::everyNameIsWholeInACellOfItsOwn_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("smallestPixels");
    const QList<std::pair<const char *, QRect>> areas{{"1920x1080", ShowArea}, {"1280x720", SmallArea}};
    for (const auto &[areaName, area] : areas) {
        const bool show = area == ShowArea;
        for (int count : {11, 20, 50, 100}) {
            QTest::addRow("%s, %d tickets", areaName, count) << area << tickets(count, 1000000) << (show ? 28 : 1);
            QTest::addRow("%s, %d short", areaName, count) << area << numbers(count) << (show ? 28 : 1);
            QTest::addRow("%s, %d of 40 wide capitals", areaName, count) << area << wideNames(count, 40) << 1;
        }
        // One long name among short ones sets the size for all.
        QStringList mixed = tickets(100, 1);
        mixed[57] = wideNames(1, 60).first();
        QTest::addRow("%s, 100 with one long", areaName) << area << mixed << 1;
    }
}

void NameColumnsTest::everyNameIsWholeInACellOfItsOwn()
{
    QFETCH(QRect, area);
    QFETCH(QStringList, names);
    QFETCH(int, smallestPixels);
    const NameColumns laid = LayOutNameColumns(area, int(names.size()), 400, measuring(names));

    QCOMPARE(laid.cells.size(), names.size());
    const QFont font = drawFont(laid.size);
    QVERIFY2(QFontInfo(font).pixelSize() >= smallestPixels,
             qPrintable(QStringLiteral("%1 px at %2 pt").arg(QFontInfo(font).pixelSize()).arg(laid.size)));
    const QFontMetrics metrics(font);
    const int padding = qMax(4, metrics.height() / 8);
    QMap<int, int> perColumn;
    for (int i = 0; i < names.size(); ++i) {
        const QRect cell = laid.cells[i];
        const QString where = QStringLiteral("\"%1\" in %2,%3 %4x%5 at %6 pt")
                                  .arg(names[i])
                                  .arg(cell.x())
                                  .arg(cell.y())
                                  .arg(cell.width())
                                  .arg(cell.height())
                                  .arg(laid.size);
        QVERIFY2(area.contains(cell.adjusted(0, -padding, 0, padding)), qPrintable(where + " leaves the area"));
        QVERIFY2(widthOf(metrics, names[i]) + 2 * padding <= cell.width(), qPrintable(where + " is cut"));
        QVERIFY2(metrics.height() <= cell.height(), qPrintable(where + " is lower than its text"));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!laid.cells[j].intersects(cell), qPrintable(where + QStringLiteral(" overlaps \"%1\"").arg(names[j])));
        // Reading order: down a column, then on to the top of the next one to the right.
        if (i > 0) {
            const QRect before = laid.cells[i - 1];
            QVERIFY2((cell.left() == before.left() && cell.top() == before.bottom() + 1)
                         || (cell.left() > before.right() && cell.top() == laid.cells.first().top()),
                     qPrintable(where + " does not follow the name before it"));
        }
        ++perColumn[cell.left()];
    }
    QCOMPARE(perColumn.size(), laid.columns);
    const QList<int> heights = perColumn.values();
    QVERIFY2(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()) <= 1,
             qPrintable(QStringLiteral("columns unbalanced")));
}

// The size is the largest any column count allows: one point more fits in none.
void NameColumnsTest::nothingFitsAtAnyLargerSize()
{
    for (const QStringList &names : {tickets(11, 1), tickets(37, 1000000), wideNames(64, 30), tickets(100, 1000000)}) {
        for (const QRect &area : {ShowArea, SmallArea}) {
            const auto measure = measuring(names);
            const int count = int(names.size());
            const NameColumns laid = LayOutNameColumns(area, count, 400, measure);
            const LineMeasure larger = measure(laid.size + 1);
            for (int columns = 1; columns <= count; ++columns) {
                const int rows = (count + columns - 1) / columns;
                const int width = columns * (larger.widest + 2 * larger.padding) + (columns - 1) * 2 * larger.padding;
                const int height = rows * larger.lineHeight + 2 * larger.padding;
                QVERIFY2(width > area.width() || height > area.height(),
                         qPrintable(QStringLiteral("%1 names fit at %2 pt in %3 columns, laid out at %4 pt")
                                        .arg(count)
                                        .arg(laid.size + 1)
                                        .arg(columns)
                                        .arg(laid.size)));
            }
        }
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    NameColumnsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_namecolumns.moc"
