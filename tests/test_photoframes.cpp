// The photo roll's frames made ahead, without a window: picks made in advance, pictures
// decoded on workers at their slot's size, frames dropped once they no longer fit.
#include "common/Uglobal.h"
#include "draw/PhotoFrames.h"
#include "platform/pictures/SlotPictures.h"
#include "support/ProgramFolder.h"

#include <QImage>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

namespace {

// Writes count solid JPEGs p1.jpg to pN.jpg with hue number*37 mod 360 (1 gives 37, 10 gives 10),
// and adds one photo row per file named "Person N". It returns the new ids in insertion order, so
// ids[i] belongs to the row named "Person i+1".
QList<int> addPhotos(const ProgramFolder &folder, int count, QSize size = QSize(8, 8))
{
    QList<int> ids;
    for (int number = 1; number <= count; ++number) {
        const QString file = folder.file(QStringLiteral("p%1.jpg").arg(number));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(number * 37 % 360, 200, 200));
        if (!image.save(file))
            qFatal("cannot write %s", qPrintable(file));
        folder.sql(QStringLiteral("insert into photo(xm,filename) values('Person %1','%2')").arg(number).arg(file));
        // Reading max(id) straight after the insert gives the row just added, because nothing else
        // writes to this folder during the test.
        ids.append(folder.scalar(QStringLiteral("select max(id) from photo")).toInt());
    }
    return ids;
}

// Every slot gets the same size. keepProportions is handed on to decoding: the tests expect
// fit-inside sizes (800x600 into 200x200 gives 200x150) when it is true, and the exact slot size
// when it is false.
FrameLayout layoutOf(int count, QSize slot = QSize(200, 200), bool keepProportions = true)
{
    FrameLayout layout;
    layout.count = count;
    for (int index = 0; index < count; ++index)
        layout.slotSizes.append(slot);
    layout.keepProportions = keepProportions;
    return layout;
}

// Fills until the oldest frame is ready, as a run of ticks would.
bool waitUntilReady(PhotoFrames &frames, const FrameLayout &layout)
{
    // The failure details are dropped here; a failing fill returns false at once so the caller's
    // QVERIFY fails without waiting out the limit.
    FrameFailure failure;
    QElapsedTimer waited;
    waited.start();
    // The ten-second bound keeps a stuck decoder from hanging the test; running out counts as not
    // ready.
    while (waited.elapsed() < 10000) {
        if (!frames.fill(layout, failure))
            return false;
        if (frames.ready(layout))
            return true;
        // usleep takes microseconds, so this is a short pause that lets workers progress without
        // the loop spinning.
        QThread::usleep(200);
    }
    return false;
}

// Collected as a set, so a frame that held one photo twice would show fewer ids than photos.
QSet<int> idsOf(const PhotoFrame &frame)
{
    QSet<int> ids;
    for (const FramePhoto &photo : frame.photos)
        ids.insert(photo.id);
    return ids;
}

}

class PhotoFramesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesAreMadeWithoutWaitingForTheDecoder();
    void picturesAreDecodedForTheirSlot();
    void framesPickedBeforeAPoolChangeAreDropped();
    void framesOfAnotherLayoutAreDropped();
    void shortFramesLastOnlyWhileThePoolIsThatSmall();
    void aPickFailureIsReported();
    void sharpenDecodesAShownPhotoForItsNewSize();
};

void PhotoFramesTest::framesAreMadeWithoutWaitingForTheDecoder()
{
    ProgramFolder folder;
    const QList<int> ids = addPhotos(folder, 12);
    // The decoder's gate outlives the frames, whose workers may still be using it.
    QSemaphore gate;
    std::atomic<int> finished{0};
    PhotoFrames frames;
    // Each decode first waits on the gate (up to ten seconds), so while the gate is shut no
    // picture can finish and the checks below see frames picked but not yet decoded.
    frames.setDecoder([&](const QString &path, QSize box, bool keepProportions) {
        gate.tryAcquire(1, 10000);
        ++finished;
        return SlotPictures::decode(path, box, keepProportions);
    });
    const FrameLayout layout = layoutOf(6);
    FrameFailure failure;
    // fill must return with work pending, nothing ready and no decode finished, which shows the
    // decodes were queued rather than run before fill returned.
    QVERIFY(frames.fill(layout, failure));
    QVERIFY(frames.pending() > 0);
    QVERIFY(!frames.ready(layout));
    QCOMPARE(finished.load(), 0);

    // Far more permits than decodes are needed, so no later decode waits on the gate.
    gate.release(1000);
    QVERIFY(waitUntilReady(frames, layout));
    const PhotoFrame frame = frames.take();
    QCOMPARE(frame.photos.size(), 6);
    // Six distinct ids in six slots: with twelve photos in the pool, no photo repeats within a
    // frame.
    QCOMPARE(idsOf(frame).size(), 6);
    for (const FramePhoto &photo : frame.photos) {
        QVERIFY(ids.contains(photo.id));
        QVERIFY(!photo.picture.isNull());
        // The expected name follows from the index: ids[i] was inserted as "Person i+1".
        QCOMPARE(photo.name, QStringLiteral("Person %1").arg(ids.indexOf(photo.id) + 1));
    }
}

void PhotoFramesTest::picturesAreDecodedForTheirSlot()
{
    ProgramFolder folder;
    addPhotos(folder, 1, QSize(800, 600));
    // A row whose file was never written, so its decode has nothing to read.
    folder.sql(QStringLiteral("insert into photo(xm,filename) values('Gone','%1')").arg(folder.file(QStringLiteral("gone.jpg"))));
    PhotoFrames frames;

    // 800x600 fitted into 200x200 keeping 4:3 gives 200x150; the missing file yields a null
    // picture without failing the frame.
    const FrameLayout kept = layoutOf(2, QSize(200, 200), true);
    QVERIFY(waitUntilReady(frames, kept));
    for (const FramePhoto &photo : frames.take().photos) {
        if (photo.name == QLatin1String("Gone"))
            QVERIFY(photo.picture.isNull());
        else
            QCOMPARE(photo.picture.size(), QSize(200, 150));
    }

    // The same frames object with a stretched layout: frames made for the kept layout no longer
    // fit, and the new ones fill the slot exactly, 200x200.
    const FrameLayout stretched = layoutOf(2, QSize(200, 200), false);
    QVERIFY(waitUntilReady(frames, stretched));
    for (const FramePhoto &photo : frames.take().photos)
        if (photo.name != QLatin1String("Gone"))
            QCOMPARE(photo.picture.size(), QSize(200, 200));
}

void PhotoFramesTest::framesPickedBeforeAPoolChangeAreDropped()
{
    ProgramFolder folder;
    const QList<int> ids = addPhotos(folder, 4);
    PhotoFrames frames;
    const FrameLayout layout = layoutOf(2);
    QVERIFY(waitUntilReady(frames, layout));
    // The pick statement takes only rows whose class is null, so after this only ids[2] and ids[3]
    // remain in the pool, while frames picked earlier may still hold the two marked photos.
    folder.sql(QStringLiteral("update photo set class='Gold' where id=%1 or id=%2").arg(ids[0]).arg(ids[1]));

    // Twenty rounds, each frame holding exactly the two remaining photos: any frame picked before
    // the change must have been dropped rather than served.
    for (int round = 0; round < 20; ++round) {
        QVERIFY(waitUntilReady(frames, layout));
        QCOMPARE(idsOf(frames.take()), QSet<int>({ids[2], ids[3]}));
    }
}

void PhotoFramesTest::framesOfAnotherLayoutAreDropped()
{
    ProgramFolder folder;
    addPhotos(folder, 8);
    PhotoFrames frames;
    QVERIFY(waitUntilReady(frames, layoutOf(2)));
    // More slots and a larger size: the frame made for two 200x200 slots must not count as ready,
    // and pending falls to zero because it was discarded.
    const FrameLayout larger = layoutOf(3, QSize(300, 300));
    QVERIFY(!frames.ready(larger));
    QCOMPARE(frames.pending(), 0);
    QVERIFY(waitUntilReady(frames, larger));
    QCOMPARE(frames.take().photos.size(), 3);
}

void PhotoFramesTest::shortFramesLastOnlyWhileThePoolIsThatSmall()
{
    ProgramFolder folder;
    // One photo for three slots makes the first frame short.
    addPhotos(folder, 1);
    PhotoFrames frames;
    const FrameLayout layout = layoutOf(3);
    QVERIFY(waitUntilReady(frames, layout));
    // Once the pool has three photos, the frame served must be full, so the short frame is not
    // kept past the pool's growth.
    addPhotos(folder, 2);
    QVERIFY(waitUntilReady(frames, layout));
    QCOMPARE(frames.take().photos.size(), 3);
}

void PhotoFramesTest::aPickFailureIsReported()
{
    ProgramFolder folder;
    // Without the photo table the pick query fails.
    folder.sql(QStringLiteral("drop table photo"));
    PhotoFrames frames;
    FrameFailure failure;
    QVERIFY(!frames.fill(layoutOf(2), failure));
    QVERIFY(!failure.message.isEmpty());
    // The failure names the exact statement: random order, a limit equal to the slot count, and
    // only rows with no class.
    QCOMPARE(failure.statement,
             QStringLiteral("select id,filename,xm from photo where class is null order by random() limit 2"));
    QVERIFY(!frames.ready(layoutOf(2)));
}

void PhotoFramesTest::sharpenDecodesAShownPhotoForItsNewSize()
{
    ProgramFolder folder;
    const QList<int> ids = addPhotos(folder, 1, QSize(1200, 900));
    PhotoFrames frames;
    QSignalSpy sharpened(&frames, &PhotoFrames::sharpened);
    // Arguments are slot index, photo id, path, box and keepProportions; the result comes back
    // later through the sharpened signal, so the spy waits up to ten seconds.
    frames.sharpen(1, ids[0], folder.file(QStringLiteral("p1.jpg")), QSize(1000, 1000), true);
    QTRY_COMPARE_WITH_TIMEOUT(sharpened.count(), 1, 10000);
    QCOMPARE(sharpened[0][0].toInt(), 1);
    QCOMPARE(sharpened[0][1].toInt(), ids[0]);
    // 1200x900 fitted into 1000x1000 keeping 4:3 gives 1000x750.
    QCOMPARE(sharpened[0][2].value<QImage>().size(), QSize(1000, 750));
}

// No window is shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PhotoFramesTest)
#include "test_photoframes.moc"
