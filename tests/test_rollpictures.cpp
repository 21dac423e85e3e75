// The photo roll in the window with pictures decoded on workers: a tick never waits for
// them, Draw records exactly the photos on screen, and a slot that grows gets a sharp picture.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "common/Uglobal.h"
#include "draw/PhotoFrames.h"
#include "platform/pictures/SlotPictures.h"
#include "platform/PictureBox.h"

#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

namespace {

// group_concat gives a comma list such as "4,9", which becomes {4, 9}. With no winners it gives
// NULL, coalesce turns that into "", and SkipEmptyParts then leaves the set empty.
QSet<int> winnerIds(FormFixture &f)
{
    QSet<int> ids;
    const QString list = f.folder.scalar(QStringLiteral("select coalesce(group_concat(id),'') from photo where class is not null")).toString();
    for (const QString &id : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(id.toInt());
    return ids;
}

// Drops slot order, so the set can be compared with winnerIds.
QSet<int> shownSet(const TForm1 *form)
{
    const QList<int> shown = shownIds(form);
    return QSet<int>(shown.begin(), shown.end());
}

// Every filled slot shows the picture of the photo it holds.
void verifySlotsShowTheirPhotos(FormFixture &f, const QList<int> &ids)
{
    // Slots are numbered from 1, while shownPhotos is indexed from 0.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::optional<int> id = f.form->session().shownPhotos()[slot - 1];
        if (!id) {
            QVERIFY(!Find(f.form).Slot(slot)->hasPicture());
            continue;
        }
        QVERIFY(Find(f.form).Slot(slot)->hasPicture());
        // The expected colour is PhotoColour of the photo's 1-based position in ids.
        QCOMPARE(Find(f.form).Slot(slot)->picture().pixelColor(0, 0), PhotoColour(int(ids.indexOf(*id)) + 1));
    }
}

}

class RollPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tickNeverWaitsForPictures();
    void drawRecordsExactlyThePhotosOnScreen();
    void spaceRecordsExactlyThePhotosOnScreen();
    void aGrownSlotGetsItsPictureDecodedAnew();
    void fewerSlotsWhileRollingRecordOnlyTheRemainingPhotos();
};

void RollPicturesTest::tickNeverWaitsForPictures()
{
    // The decoder's gate outlives the window, whose workers may still be using it.
    QSemaphore gate;
    // Counts decodes that got past the gate, whether by a permit or by the 10-second timeout.
    std::atomic<int> finished{0};
    FormFixture f(DrawSettings(0, 6));
    const QList<int> ids = addPhotos(f, 12);
    // Each decode waits on the gate before decoding for real, so no frame can finish until it is
    // released.
    f.form->Frames().setDecoder([&](const QString &path, QSize box, bool keepProportions) {
        gate.tryAcquire(1, 10000);
        ++finished;
        return SlotPictures::decode(path, box, keepProportions);
    });
    f.show();
    Find(f.form).bsSkinButton1()->click();

    // The decoder is held: the ticks return with the screen as it was, and the roll goes on.
    for (int round = 0; round < 3; ++round) {
        f.form->Timer1Timer();
        QVERIFY(Find(f.form).Timer1()->isActive());
        QVERIFY(shownIds(f.form).isEmpty());
        QCOMPARE(f.form->Caption(), QStringLiteral("Test Show"));
    }
    // No decode finished while the gate was held, so the empty screen above cannot come from
    // finished frames.
    QCOMPARE(finished.load(), 0);

    // 10000 permits let every waiting decode and every later one through.
    gate.release(10000);
    tick(f.form);
    QCOMPARE(shownIds(f.form).size(), 6);
    verifySlotsShowTheirPhotos(f, ids);

    Find(f.form).bsSkinButton1()->click();
    // The recorded winners are exactly the six photos on screen.
    QCOMPARE(winnerIds(f), shownSet(f.form));
}

void RollPicturesTest::drawRecordsExactlyThePhotosOnScreen()
{
    FormFixture f(DrawSettings(0, 6));
    const QList<int> ids = addPhotos(f, 30);
    // 15 ms per decode keeps frames in flight, so Draw meets pending work.
    f.form->Frames().setDecoder([](const QString &path, QSize box, bool keepProportions) {
        QThread::msleep(15);
        return SlotPictures::decode(path, box, keepProportions);
    });
    f.show();
    Find(f.form).bsSkinButton1()->click();
    // A real roll on the timer, with frames on their way when Draw comes.
    QTRY_VERIFY_WITH_TIMEOUT(!shownIds(f.form).isEmpty(), 10000);
    QTest::qWait(150);
    // Confirms that Draw really arrives while frames are still being decoded.
    QVERIFY(f.form->Frames().pending() > 0);
    Find(f.form).bsSkinButton1()->click();

    const QSet<int> shown = shownSet(f.form);
    QCOMPARE(shown.size(), 6);
    QCOMPARE(winnerIds(f), shown);
    verifySlotsShowTheirPhotos(f, ids);
    // After Draw no frames are left pending.
    QCOMPARE(f.form->Frames().pending(), 0);

    // The stopping tick changes nothing on screen.
    QTest::qWait(50);
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QCOMPARE(shownSet(f.form), shown);
}

void RollPicturesTest::spaceRecordsExactlyThePhotosOnScreen()
{
    FormFixture f(DrawSettings(0, 3));
    const QList<int> ids = addPhotos(f, 20);
    f.form->Frames().setDecoder([](const QString &path, QSize box, bool keepProportions) {
        QThread::msleep(10);
        return SlotPictures::decode(path, box, keepProportions);
    });
    f.show();
    // Keyboard path: Return, then Space to roll. A second Space below stops the roll and records.
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!shownIds(f.form).isEmpty(), 10000);
    QTest::qWait(100);
    QTest::keyClick(f.form, Qt::Key_Space);

    const QSet<int> shown = shownSet(f.form);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(winnerIds(f), shown);
    verifySlotsShowTheirPhotos(f, ids);
}

void RollPicturesTest::aGrownSlotGetsItsPictureDecodedAnew()
{
    FormFixture f(DrawSettings(0, 6));
    const QString file = f.folder.file(QStringLiteral("big.png"));
    // A 2400x1800 picture, far larger than any slot, so each decode is scaled to fit.
    QImage big(2400, 1800, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    QVERIFY(big.save(file));
    addPhotoRow(f, QStringLiteral("Big"), file);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    PictureBox *slot = Find(f.form).Slot(1);
    const QSize small = slot->picture().size();
    // The first picture was fitted to slot 1 at its size with six slots.
    QCOMPARE(small, SlotPictures::fittedSize(big.size(), slot->size(), slot->proportional()));

    // With a single slot, slot 1 grows. wanted is computed from the new slot size and must be
    // wider than the old picture.
    Find(f.form).RxSpinEdit1()->setValue(1);
    const QSize wanted = SlotPictures::fittedSize(big.size(), slot->size(), slot->proportional());
    QVERIFY(wanted.width() > small.width());
    // Waits up to 10 s for the grown slot's picture to be decoded again at its new size.
    QTRY_COMPARE_WITH_TIMEOUT(slot->picture().size(), wanted, 10000);
    QVERIFY(f.form->session().shownPhotos()[0].has_value());
}

void RollPicturesTest::fewerSlotsWhileRollingRecordOnlyTheRemainingPhotos()
{
    QSemaphore gate;
    FormFixture f(DrawSettings(0, 6));
    const QList<int> ids = addPhotos(f, 12);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    const QList<int> shown = shownIds(f.form);
    QCOMPARE(shown.size(), 6);

    // The next frame cannot be ready before Draw.
    f.form->Frames().setDecoder([&](const QString &path, QSize box, bool keepProportions) {
        gate.tryAcquire(1, 10000);
        return SlotPictures::decode(path, box, keepProportions);
    });
    // Dropping to three slots while the next frame is held: the tick keeps the first three photos
    // already shown.
    Find(f.form).RxSpinEdit1()->setValue(3);
    f.form->Timer1Timer();
    QCOMPARE(shownIds(f.form), shown.mid(0, 3));
    Find(f.form).bsSkinButton1()->click();
    // Only those three photos are recorded.
    QCOMPARE(winnerIds(f), QSet<int>(shown.begin(), shown.begin() + 3));
    verifySlotsShowTheirPhotos(f, ids);
    // Lets decodes still blocked on the gate return at once instead of waiting out their 10 s.
    gate.release(10000);
}

QTEST_MAIN(RollPicturesTest)
#include "test_rollpictures.moc"
