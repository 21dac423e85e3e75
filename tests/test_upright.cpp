// Every picture the program shows goes through the picture box; a photo tagged with an EXIF
// orientation stands upright in it, whether decoded at its own size or for a smaller box.
#include "support/PictureFiles.h"

#include "platform/PictureBox.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where the stored left half (red) ends up once the picture stands upright.
enum class Side { Left, Right, Top, Bottom };

bool reddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) < 80;
}

// The pixel in the middle of one side of the picture.
QRgb middleOf(const QImage &image, Side side)
{
    const int w = image.width();
    const int h = image.height();
    switch (side) {
    case Side::Left: return image.pixel(w / 8, h / 2);
    case Side::Right: return image.pixel(w - 1 - w / 8, h / 2);
    case Side::Top: return image.pixel(w / 2, h / 8);
    case Side::Bottom: return image.pixel(w / 2, h - 1 - h / 8);
    }
    return 0;
}

Side opposite(Side side)
{
    switch (side) {
    case Side::Left: return Side::Right;
    case Side::Right: return Side::Left;
    case Side::Top: return Side::Bottom;
    case Side::Bottom: return Side::Top;
    }
    return side;
}

}

Q_DECLARE_METATYPE(Side)

class UprightTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureBoxTurnsByOrientation_data();
    void pictureBoxTurnsByOrientation();
};

void UprightTest::pictureBoxTurnsByOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<Side>("red");
    const struct {
        int orientation;
        bool turned;
        Side red;
    } cases[] = {{1, false, Side::Left}, {2, false, Side::Right}, {3, false, Side::Right}, {4, false, Side::Left},
                 {5, true, Side::Top},   {6, true, Side::Top},    {7, true, Side::Bottom}, {8, true, Side::Bottom}};
    for (const auto &c : cases) {
        const QSize upright = c.turned ? QSize(200, 400) : QSize(400, 200);
        QTest::addRow("orientation %d, own size", c.orientation) << c.orientation << QSize() << upright << c.red;
        QTest::addRow("orientation %d, small box", c.orientation) << c.orientation << QSize(100, 100)
                                                                  << upright.scaled(100, 100, Qt::KeepAspectRatio)
                                                                  << c.red;
    }
}

void UprightTest::pictureBoxTurnsByOrientation()
{
    QFETCH(int, orientation);
    QFETCH(QSize, box);
    QFETCH(QSize, upright);
    QFETCH(Side, red);
    QTemporaryDir dir;
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(orientation));
    WriteJpeg(path, stored, orientation);

    PictureBox picture;
    picture.setProportional(true);
    picture.setAutoSize(box.isEmpty());
    if (!box.isEmpty())
        picture.resize(box);
    QVERIFY(picture.loadFromFile(path).ok());

    // The box shows the picture within its size, the proportions of the upright picture kept.
    const QImage shown = picture.picture();
    const QSize fitted = shown.size().scaled(box.isEmpty() ? shown.size() : box, Qt::KeepAspectRatio);
    QCOMPARE(fitted, upright);
    QVERIFY(reddish(middleOf(shown, red)));
    QVERIFY(!reddish(middleOf(shown, opposite(red))));
}

QTEST_MAIN(UprightTest)
#include "test_upright.moc"
