// Decoded pictures are reused between roll ticks, but never once the file has changed.
#include "platform/pictures/SlotPictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes a solid-colour PNG of the given size, 400 by 300 unless told otherwise. A failed save
// fails the test through QVERIFY, but only this helper returns at that point.
void writePicture(const QString &path, QColor colour, QSize size = QSize(400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

}

class PicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scalesDownForTheBox_data();
    void scalesDownForTheBox();
    void aChangedFileIsDecodedAnew();
    void aBrokenFileIsNullAndNotRemembered();
};

// An empty box keeps the picture's own size. With 400 by 300 in a 200 by 200 box and proportions
// kept, the width limits the scale to 0.5, giving 200 by 150. Stretching fills the box exactly. A
// box larger than the picture leaves it at 400 by 300, so pictures are never enlarged.
void PicturesTest::scalesDownForTheBox_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("keepProportions");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("own size") << QSize() << true << QSize(400, 300);
    QTest::newRow("proportional") << QSize(200, 200) << true << QSize(200, 150);
    QTest::newRow("stretched") << QSize(200, 200) << false << QSize(200, 200);
    QTest::newRow("box larger than picture") << QSize(800, 800) << true << QSize(400, 300);
}

void PicturesTest::scalesDownForTheBox()
{
    QFETCH(QSize, box);
    QFETCH(bool, keepProportions);
    QFETCH(QSize, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    writePicture(path, Qt::red);
    // The size of the decoded image is compared with the expected size for the row.
    QCOMPARE(SlotPictures::decode(path, box, keepProportions).size(), expected);
}

void PicturesTest::aChangedFileIsDecodedAnew()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    writePicture(path, Qt::red);
    QCOMPARE(SlotPictures::decode(path, QSize(100, 100), true).pixelColor(10, 10), QColor(Qt::red));
    // Removes the file and writes a new one at the same path, so the name stays the same while the
    // file changes.
    QFile::remove(path);
    // The new file is also one pixel taller, so its size changes as well as its colour.
    writePicture(path, Qt::blue, QSize(400, 301));
    // The same path and box now give blue, so the earlier red result was not reused.
    QCOMPARE(SlotPictures::decode(path, QSize(100, 100), true).pixelColor(10, 10), QColor(Qt::blue));
}

void PicturesTest::aBrokenFileIsNullAndNotRemembered()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    // Bytes that are not a picture, under a picture's file name.
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // A file that cannot be decoded gives a null image, not an error.
    QVERIFY(SlotPictures::decode(path, QSize(100, 100), true).isNull());
    QFile::remove(path);
    // A valid picture at the same path then decodes normally, so the earlier failure was not
    // remembered.
    writePicture(path, Qt::green);
    QCOMPARE(SlotPictures::decode(path, QSize(100, 100), true).pixelColor(10, 10), QColor(Qt::green));
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
