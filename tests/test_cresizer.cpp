// The resizer run as the import runs it: cresizer SIZE IN OUT.
#include "support/PictureFiles.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The resizer executable sits in the app folder, whose path is given at build time.
const QString Resizer = QStringLiteral(QUELLMARK_APP_DIR "/cresizer");

int runResizer(const QStringList &arguments)
{
    QProcess process;
    process.start(Resizer, arguments);
    // Waits up to 30 seconds; a hang aborts the whole run through qFatal instead of failing a
    // single row.
    if (!process.waitForFinished(30000))
        qFatal("the resizer did not end");
    // A crash maps to -1, so "!= 0" treats it as a failure, while 0 means a normal exit with
    // success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QImage readUpright(const QString &path)
{
    QImageReader reader(path);
    // Applies the EXIF orientation while reading, which gives the picture as it would be seen
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

}

class CresizerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // init runs before each test function and each data row, so every case gets a fresh, empty
        // folder; replacing the pointer deletes the previous folder.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }
    void longerSideFitsTheSize_data();
    void longerSideFitsTheSize();
    void turnsUprightByExifOrientation();
    void replacesAnOldOutput();
    void unreadableInputWritesNothing_data();
    void unreadableInputWritesNothing();
    void wrongArgumentsFail_data();
    void wrongArgumentsFail();

private:
    QString file(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }
    std::unique_ptr<QTemporaryDir> dir;
};

void CresizerTest::longerSideFitsTheSize_data()
{
    QTest::addColumn<QSize>("input");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("output");
    // 640/4000 = 0.16, and 3000 × 0.16 = 480.
    QTest::newRow("12 megapixels") << QSize(4000, 3000) << 640 << QSize(640, 480);
    // Here the height is the longer side: 2000 becomes 640, and the width scales by 0.32 to 320.
    QTest::newRow("portrait") << QSize(1000, 2000) << 640 << QSize(320, 640);
    QTest::newRow("square") << QSize(900, 900) << 100 << QSize(100, 100);
    // A picture with both sides under the size is never enlarged.
    QTest::newRow("smaller stays its size") << QSize(300, 200) << 640 << QSize(300, 200);
    QTest::newRow("exactly the size") << QSize(640, 100) << 640 << QSize(640, 100);
}

void CresizerTest::longerSideFitsTheSize()
{
    QFETCH(QSize, input);
    QFETCH(int, size);
    QFETCH(QSize, output);
    WritePicture(file(QStringLiteral("in.jpg")), input, QColor(200, 120, 40));
    QCOMPARE(runResizer({QString::number(size), file(QStringLiteral("in.jpg")), file(QStringLiteral("out.jpg"))}), 0);
    QImageReader reader(file(QStringLiteral("out.jpg")));
    // The output is checked to be JPEG by its content, not by its file name.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage out = reader.read();
    QCOMPARE(out.size(), output);
    const QRgb centre = out.pixel(out.width() / 2, out.height() / 2);
    // A tolerance of 12 per channel allows for JPEG loss.
    QVERIFY(qAbs(qRed(centre) - 200) < 12 && qAbs(qGreen(centre) - 120) < 12 && qAbs(qBlue(centre) - 40) < 12);
}

void CresizerTest::turnsUprightByExifOrientation()
{
    // Stored left half red, right half blue; orientation 6 turns it a quarter clockwise.
    QImage stored(800, 400, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    // Paints columns 0 to 399 red, which is the stored left half.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    WriteJpeg(file(QStringLiteral("in.jpg")), stored, 6);
    QCOMPARE(runResizer({QStringLiteral("200"), file(QStringLiteral("in.jpg")), file(QStringLiteral("out.jpg"))}), 0);

    // The output stands upright without any tag to read.
    const QImage plain(file(QStringLiteral("out.jpg")));
    // Turning 800×400 gives 400×800; scaling the longer side from 800 to 200 gives 100×200. The
    // red left half ends up on top.
    QCOMPARE(plain.size(), QSize(100, 200));
    QVERIFY(qRed(plain.pixel(50, 40)) > 180 && qBlue(plain.pixel(50, 40)) < 80);
    QVERIFY(qBlue(plain.pixel(50, 160)) > 180 && qRed(plain.pixel(50, 160)) < 80);
    // Reading with auto-transform gives the same size, so the output carries no orientation that
    // would turn it a second time.
    QCOMPARE(readUpright(file(QStringLiteral("out.jpg"))).size(), QSize(100, 200));
}

void CresizerTest::replacesAnOldOutput()
{
    // A stale 10×10 output already exists, and the run has to overwrite it.
    WritePicture(file(QStringLiteral("out.jpg")), QSize(10, 10), Qt::black);
    WritePicture(file(QStringLiteral("in.jpg")), QSize(1000, 500), Qt::white);
    QCOMPARE(runResizer({QStringLiteral("640"), file(QStringLiteral("in.jpg")), file(QStringLiteral("out.jpg"))}), 0);
    // 1000×500 at size 640 scales by 0.64 to 640×320, not the old 10×10.
    QCOMPARE(QImage(file(QStringLiteral("out.jpg"))).size(), QSize(640, 320));
}

void CresizerTest::unreadableInputWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Empty content means no input file is written, so this row tests a missing input.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("text") << QByteArray("not a picture at all");
    // The length is given explicitly because the bytes contain a zero; the file holds a short
    // start and nothing after it.
    QTest::newRow("cut short") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10);
}

void CresizerTest::unreadableInputWritesNothing()
{
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) {
        QFile in(file(QStringLiteral("in.jpg")));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(content);
    }
    QVERIFY(runResizer({QStringLiteral("640"), file(QStringLiteral("in.jpg")), file(QStringLiteral("out.jpg"))}) != 0);
    // A failed run must not leave an output file behind.
    QVERIFY(!QFile::exists(file(QStringLiteral("out.jpg"))));
}

void CresizerTest::wrongArgumentsFail_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("no output") << QStringList{QStringLiteral("640"), QStringLiteral("in.jpg")};
    QTest::newRow("size not a number") << QStringList{QStringLiteral("big"), QStringLiteral("in.jpg"), QStringLiteral("out.jpg")};
    // A size of zero has to be refused like any other bad size.
    QTest::newRow("size zero") << QStringList{QStringLiteral("0"), QStringLiteral("in.jpg"), QStringLiteral("out.jpg")};
}

void CresizerTest::wrongArgumentsFail()
{
    QFETCH(QStringList, arguments);
    // A valid input exists, so only the arguments can cause the failure.
    WritePicture(file(QStringLiteral("in.jpg")), QSize(100, 100), Qt::red);
    // Only the .jpg arguments are turned into paths in the temporary folder; the size arguments
    // pass through unchanged.
    for (QString &argument : arguments) {
        if (argument.endsWith(QLatin1String(".jpg")))
            argument = file(argument);
    }
    QVERIFY(runResizer(arguments) != 0);
    QVERIFY(!QFile::exists(file(QStringLiteral("out.jpg"))));
}

QTEST_GUILESS_MAIN(CresizerTest)
#include "test_cresizer.moc"
