// The photo-mode draw: slot layouts, the roll tick, recording the winners and the congratulation.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "common/Colors.h"
#include "common/Uglobal.h"
#include "data/routines/StatementRoutines.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// Compared verbatim with what the form reports when no undrawn photo is left, so the wording must
// match the form's string exactly.
const QString NoPhotos = QStringLiteral("Draw picture not found!Can not lucky draw!");
// Exact text the form shows when writing the winners to the database fails.
const QString WriteFailed = QStringLiteral("failed to write winning information, Redo lucky draw please!");

QSize screenSize()
{
    // Expected slot geometry is derived from the primary screen, so the layout rows adapt to
    // whatever display runs the suite.
    return QGuiApplication::primaryScreen()->geometry().size();
}

// Counts winners as photo rows whose class is not null, so a winner recorded with an empty grade
// still counts.
int winners(FormFixture &f)
{
    return f.folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt();
}

// A photo that never won reads as an empty string here; use the raw scalar where null has to be
// told apart from empty.
QString gradeOf(FormFixture &f, int id)
{
    return f.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(id)).toString();
}

// Names are joined with carriage returns in the order of the ids given, matching how the form lays
// out its caption.
QString namesOf(FormFixture &f, const QList<int> &ids)
{
    QStringList names;
    for (int id : ids)
        names.append(photoName(f, id));
    return names.join(QLatin1Char('\r'));
}

// Sets the globals the form reads when it records a draw; the fixed texts let the tests spell out
// the expected congratulation caption.
void turnCongratulationOn(bool names, bool grade)
{
    ShowCongratulation = true;
    CongratulationShowsNames = names;
    CongratulationShowsGrade = grade;
    CongratulationText1 = QStringLiteral("Hooray");
    CongratulationText2 = QStringLiteral("you won");
}

// Notes the label's size and colour at every paint while the congratulation grows, one entry
// per distinct look, so extra paints from the event loop do not count as steps.
class LookRecorder : public QObject
{
public:
    // The filter is installed when the recorder is built, so it must exist before the
    // congratulation starts or early steps are missed.
    explicit LookRecorder(TForm1 *form) : m_form(form) { Find(form).LabelWZ()->installEventFilter(this); }

    QList<QPair<int, QColor>> looks;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only paints during a running congratulation are noted, so the restored look after it
        // ends is not recorded.
        if (event->type() == QEvent::Paint && m_form->CongratulationRunning()) {
            const QPair<int, QColor> look(Find(m_form).LabelWZ()->fontSize(), ColorFromValue(Find(m_form).LabelWZ()->fontColor()));
            // Only a change from the last entry is appended, so repeated paints of one look give
            // one entry, while a look that comes back later is recorded again.
            if (looks.isEmpty() || looks.last() != look)
                looks.append(look);
        }
        // Returning false lets the label go on and paint as usual.
        return false;
    }

private:
    TForm1 *m_form;
};

}

class PhotoDrawTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutGivesEachCountItsSlots_data();
    void layoutGivesEachCountItsSlots();
    void tickFillsPhotoCountSlots_data();
    void tickFillsPhotoCountSlots();
    void slotsTheTickCouldNotFillAreEmptied();
    void threePhotosAreRecordedWithOneStatement();
    void drawBeforeTheFirstTickRecordsNothing();
    void enterWhileRollingLeavesNothingToRecord();
    void brokenPictureShowsItsNameAndStillWins_data();
    void brokenPictureShowsItsNameAndStillWins();
    void gradeIsWrittenExactly_data();
    void gradeIsWrittenExactly();
    void failingRecordWritesNothingAndSaysSo();
    void congratulationTextIsComposedFromTheSettings_data();
    void congratulationTextIsComposedFromTheSettings();
    void flashColourFollowsTheCycle_data();
    void flashColourFollowsTheCycle();
    void congratulationGrowsThroughAllStepsThenRestoresTheFont();
    void armingANewDrawEndsTheCongratulationAtOnce_data();
    void armingANewDrawEndsTheCongratulationAtOnce();
    void rollNumberBoxSetsThePhotoCountOnlyInPhotoMode_data();
    void rollNumberBoxSetsThePhotoCountOnlyInPhotoMode();
    void noPhotoWinsTwice();
};

void PhotoDrawTest::layoutGivesEachCountItsSlots_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRect>>("expected");
    const int sw = screenSize().width();
    const int sh = screenSize().height();
    // Integer division can leave a gap: on a 1366-wide screen w3 is 455, so the third column
    // starts at 910 and ends at 1365, one pixel short of the edge.
    const int w2 = sw / 2, w3 = sw / 3, h = sh / 2;
    const QList<QRect> two{{0, 0, w2, sh}, {w2, 0, w2, sh}};
    const QList<QRect> four{{0, 0, w2, h}, {w2, 0, w2, h}, {0, h, w2, h}, {w2, h, w2, h}};
    const QList<QRect> six{{0, 0, w3, h}, {w3, 0, w3, h}, {2 * w3, 0, w3, h},
                           {0, h, w3, h}, {w3, h, w3, h}, {2 * w3, h, w3, h}};
    // The previous count comes from the settings so that counts of 0 and 7 can show the earlier
    // layout is kept; 3 rounds up to the grid of four and 5 to the grid of six.
    QTest::newRow("1") << 6 << 1 << QList<QRect>{{0, 0, sw, sh}};
    QTest::newRow("2") << 1 << 2 << two;
    QTest::newRow("3 shows four") << 1 << 3 << four;
    QTest::newRow("4") << 6 << 4 << four;
    QTest::newRow("5 shows six") << 1 << 5 << six;
    QTest::newRow("6") << 2 << 6 << six;
    // Out-of-range counts change nothing: a previous 5 still shows six slots and a previous 2
    // still shows two.
    QTest::newRow("0 keeps the layout") << 5 << 0 << six;
    QTest::newRow("7 keeps the layout") << 2 << 7 << two;
}

void PhotoDrawTest::layoutGivesEachCountItsSlots()
{
    QFETCH(int, previous);
    QFETCH(int, count);
    QFETCH(QList<QRect>, expected);
    FormFixture f(DrawSettings(0, previous));
    f.show();
    f.form->LayoutSlots(count);
    // The background image covers the whole screen whatever the slot count.
    QCOMPARE(Find(f.form).Image1()->geometry(), QRect(QPoint(0, 0), screenSize()));
    for (int slot = 1; slot <= 6; ++slot) {
        const PictureBox *box = Find(f.form).Slot(slot);
        // Slots beyond the expected list must be hidden, and those within it visible at exactly
        // the expected rectangle.
        QCOMPARE(box->isHidden(), slot > expected.size());
        if (slot <= expected.size())
            QCOMPARE(box->geometry(), expected[slot - 1]);
    }
}

void PhotoDrawTest::tickFillsPhotoCountSlots_data()
{
    QTest::addColumn<int>("photoCount");
    QTest::addColumn<int>("filled");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6") << 6 << 6;
    // Counts below one are raised to one slot and counts above six lowered to six.
    QTest::newRow("0 counts as 1") << 0 << 1;
    QTest::newRow("-2 counts as 1") << -2 << 1;
    QTest::newRow("9 counts as 6") << 9 << 6;
}

void PhotoDrawTest::tickFillsPhotoCountSlots()
{
    QFETCH(int, photoCount);
    QFETCH(int, filled);
    FormFixture f(DrawSettings(0, photoCount));
    // Eight photos is more than the largest slot count, so the tick can always fill every slot it
    // uses.
    const QList<int> ids = addPhotos(f, 8);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);

    const QList<int> shown = shownIds(f.form);
    QCOMPARE(shown.size(), filled);
    // Putting the ids into a set checks that no photo appears in two slots at one tick.
    QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), filled);
    for (int slot = 1; slot <= 6; ++slot) {
        const PictureBox *box = Find(f.form).Slot(slot);
        if (slot > filled) {
            // An unfilled slot holds no photo id in the session and shows no picture.
            QVERIFY(!f.form->session().shownPhotos()[slot - 1].has_value());
            QVERIFY(!box->hasPicture());
            continue;
        }
        const int id = *f.form->session().shownPhotos()[slot - 1];
        QVERIFY(box->hasPicture());
        // PhotoColour is keyed by the photo's 1-based position in ids, so the top-left pixel ties
        // the slot's picture to the id the session reports.
        QCOMPARE(box->picture().pixelColor(0, 0), PhotoColour(int(ids.indexOf(id)) + 1));
    }
    // The window caption lists the shown photos' names in slot order.
    QCOMPARE(f.form->Caption(), namesOf(f, shown));
}

void PhotoDrawTest::slotsTheTickCouldNotFillAreEmptied()
{
    FormFixture f(DrawSettings(0, 4));
    const QList<int> ids = addPhotos(f, 4);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    QCOMPARE(shownIds(f.form).size(), 4);

    // Two photos are marked as winners outside the form, leaving only two drawable photos for the
    // four slots.
    f.folder.sql(QStringLiteral("update photo set class='Earlier' where id=%1 or id=%2").arg(ids[0]).arg(ids[1]));
    // Several rounds make sure a random pick cannot pass by luck: every tick must show exactly the
    // two remaining photos.
    for (int round = 0; round < 5; ++round) {
        tick(f.form);
        QList<int> shown = shownIds(f.form);
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, ids.mid(2));
        // Slots 3 and 4 stay visible as part of the grid of four but are blank, with no leftover
        // picture or name.
        for (int slot = 3; slot <= 4; ++slot) {
            QVERIFY(!Find(f.form).Slot(slot)->isHidden());
            QVERIFY(!Find(f.form).Slot(slot)->hasPicture());
            QVERIFY(Find(f.form).Slot(slot)->placeholderText().isEmpty());
        }
    }

    Find(f.form).bsSkinButton1()->click();
    // Recording touches only the two shown photos; the rows graded Earlier keep their grade.
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from photo where class='First Prize'")).toInt(), 2);
    QCOMPARE(gradeOf(f, ids[2]), QStringLiteral("First Prize"));
    QCOMPARE(gradeOf(f, ids[3]), QStringLiteral("First Prize"));
}

void PhotoDrawTest::threePhotosAreRecordedWithOneStatement()
{
    FormFixture f(DrawSettings(0, 3));
    addPhotos(f, 5);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    const QList<int> shown = shownIds(f.form);
    QCOMPARE(shown.size(), 3);
    // Three photos use the four-slot grid, so slot 4 is visible and empty while slot 5 is hidden.
    QVERIFY(!Find(f.form).Slot(4)->isHidden());
    QVERIFY(!Find(f.form).Slot(4)->hasPicture());
    QVERIFY(Find(f.form).Slot(5)->isHidden());

    Find(f.form).bsSkinButton1()->click();
    // The statement is pinned exactly: ids in slot order joined by or, with class is null so that
    // no earlier grade is overwritten.
    QCOMPARE(f.form->CountsStatement().text(),
             QStringLiteral("update photo set class='First Prize' where (id=%1 or id=%2 or id=%3) and class is null")
                                           .arg(shown[0])
                                           .arg(shown[1])
                                           .arg(shown[2]));
    QCOMPARE(winners(f), 3);
    for (int id : shown)
        QCOMPARE(gradeOf(f, id), QStringLiteral("First Prize"));
}

void PhotoDrawTest::drawBeforeTheFirstTickRecordsNothing()
{
    FormFixture f(DrawSettings(0, 2));
    addPhotos(f, 3);
    f.show();
    turnCongratulationOn(true, true);
    Find(f.form).bsSkinButton1()->click();
    Find(f.form).bsSkinButton1()->click();
    // Recording before any tick writes nothing and shows no message, yet the congratulation
    // caption is still composed.
    QCOMPARE(winners(f), 0);
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QStringLiteral("Hooray\rTest Show\ryou won First Prize!"));
}

void PhotoDrawTest::enterWhileRollingLeavesNothingToRecord()
{
    FormFixture f(DrawSettings(0, 2));
    addPhotos(f, 3);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    QCOMPARE(shownIds(f.form).size(), 2);

    // Enter while rolling clears the shown photos and their pictures, so the next click finds
    // nothing to record.
    QTest::keyClick(f.form, Qt::Key_Return);
    QVERIFY(shownIds(f.form).isEmpty());
    QVERIFY(!Find(f.form).Slot(1)->hasPicture());
    QVERIFY(!Find(f.form).Slot(2)->hasPicture());
    Find(f.form).bsSkinButton1()->click();
    // The button still moves on to its Clear Screen state even though nothing was recorded.
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
    QCOMPARE(winners(f), 0);
    QVERIFY(f.messages.texts().isEmpty());
}

void PhotoDrawTest::brokenPictureShowsItsNameAndStillWins_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("file missing") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("this is no picture");
}

void PhotoDrawTest::brokenPictureShowsItsNameAndStillWins()
{
    QFETCH(QByteArray, content);
    FormFixture f(DrawSettings(0, 2));
    const int good = addPhotos(f, 1).first();
    const QString file = f.folder.file(QStringLiteral("broken.jpg"));
    // A null array leaves the file absent; a non-null one writes bytes that are not a picture.
    if (!content.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const int broken = addPhotoRow(f, QStringLiteral("Bob"), file);
    f.show();
    Find(f.form).bsSkinButton1()->click();

    // Both photos show at every tick in a random order; roll until the broken one has taken
    // the slot that showed the good picture before.
    int goodSlotBefore = 0;
    bool tookOverAPicture = false;
    // The loop is bounded at 200 rounds; with the order random at each tick, never seeing the two
    // photos trade slots in that many rounds is very unlikely.
    for (int round = 0; round < 200 && !tookOverAPicture; ++round) {
        tick(f.form);
        const QList<int> shown = shownIds(f.form);
        QCOMPARE(shown.size(), 2);
        // shownIds is in slot order, so a 1-based slot number is the list index plus one.
        const int brokenSlot = int(shown.indexOf(broken)) + 1;
        const int goodSlot = int(shown.indexOf(good)) + 1;
        // The broken photo's slot shows its name as placeholder text instead of a picture, and the
        // good slot shows no placeholder.
        QVERIFY(!Find(f.form).Slot(brokenSlot)->hasPicture());
        QCOMPARE(Find(f.form).Slot(brokenSlot)->placeholderText(), QStringLiteral("Bob"));
        QVERIFY(Find(f.form).Slot(goodSlot)->hasPicture());
        QVERIFY(Find(f.form).Slot(goodSlot)->placeholderText().isEmpty());
        QCOMPARE(f.form->Caption(), namesOf(f, shown));
        // True once the broken photo lands where the good picture was, proving the old picture is
        // cleared rather than left in the slot.
        tookOverAPicture = brokenSlot == goodSlotBefore;
        goodSlotBefore = goodSlot;
    }
    QVERIFY(tookOverAPicture);

    // A photo whose picture could not be shown still wins, and no message appears.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(gradeOf(f, broken), QStringLiteral("First Prize"));
    QCOMPARE(gradeOf(f, good), QStringLiteral("First Prize"));
    QVERIFY(f.messages.texts().isEmpty());
}

void PhotoDrawTest::gradeIsWrittenExactly_data()
{
    QTest::addColumn<QString>("grade");
    QTest::newRow("single quote") << QStringLiteral("O'Neil");
    QTest::newRow("quoted words") << QStringLiteral("'Top' ''Prize''");
    QTest::newRow("empty grade list") << QString();
}

void PhotoDrawTest::gradeIsWrittenExactly()
{
    QFETCH(QString, grade);
    FormFixture f(DrawSettings(0, 1));
    const int id = addPhotos(f, 1).first();
    // The grade list comes from the jxmc table; emptying it first leaves the inserted grade as the
    // only entry, or no entry at all.
    f.folder.sql(QStringLiteral("delete from jxmc"));
    if (!grade.isEmpty())
        f.folder.sql(QStringLiteral("insert into jxmc(name) values(%1)").arg(Quoted(grade)));
    f.show();
    // With no grade inserted the combo box is empty and its current text is the empty string.
    QCOMPARE(Find(f.form).bsSkinComboBox1()->currentText(), grade);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();

    const QVariant written = f.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(id));
    // Null is checked on its own first, because toString would turn a missing write into an empty
    // string and hide it.
    QVERIFY(!written.isNull());
    QCOMPARE(written.toString(), grade);
    QVERIFY(f.messages.texts().isEmpty());

    // Even an empty grade makes a winner: the next draw finds nobody left.
    Find(f.form).bsSkinButton1()->click();
    // The only photo has won, even with an empty grade, so the next draw finds no candidate and
    // shows the message.
    QCOMPARE(f.messages.texts(), QStringList{NoPhotos});
}

void PhotoDrawTest::failingRecordWritesNothingAndSaysSo()
{
    FormFixture f(DrawSettings(0, 2));
    addPhotos(f, 3);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    // The trigger aborts every update on photo, so the recording that follows fails.
    runWhole(QStringLiteral("create trigger locked before update on photo begin select raise(abort,'locked'); end"));

    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.messages.texts(), QStringList{WriteFailed});
    // The failure shows as a plain message box, no row is written, and the button still moves to
    // Clear Screen.
    QCOMPARE(f.messages.requests().first().kind, MessageBoxes::Kind::Plain);
    QCOMPARE(winners(f), 0);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), QStringLiteral("&Clear Screen"));
}

void PhotoDrawTest::congratulationTextIsComposedFromTheSettings_data()
{
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("grade");
    QTest::addColumn<QString>("expected");
    QTest::newRow("names and grade") << true << true << QStringLiteral("Hooray\r@NAMES@\ryou won Second Prize!");
    QTest::newRow("names only") << true << false << QStringLiteral("Hooray\r@NAMES@\ryou won");
    QTest::newRow("grade only") << false << true << QStringLiteral("Hooray\ryou won Second Prize!");
    QTest::newRow("neither") << false << false << QStringLiteral("Hooray\ryou won");
}

void PhotoDrawTest::congratulationTextIsComposedFromTheSettings()
{
    QFETCH(bool, names);
    QFETCH(bool, grade);
    QFETCH(QString, expected);
    FormFixture f(DrawSettings(0, 2));
    addPhotos(f, 3);
    f.show();
    turnCongratulationOn(names, grade);
    // Index 1 of the grade combo box is the grade that appears as Second Prize in the expected
    // rows.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(1);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    const QString shownNames = namesOf(f, shownIds(f.form));

    Find(f.form).bsSkinButton1()->click();
    QVERIFY(f.form->CongratulationRunning());
    // replace changes expected in place, putting the shown names, joined by carriage returns,
    // where @NAMES@ stands.
    QCOMPARE(Find(f.form).LabelWZ()->caption(), expected.replace(QStringLiteral("@NAMES@"), shownNames));
    // While running, the congratulation is anchored at the bottom of the label in the DejaVu Sans
    // font.
    QCOMPARE(Find(f.form).LabelWZ()->verticalLayout(), DrawLabel::VerticalLayout::Bottom);
    QCOMPARE(Find(f.form).LabelWZ()->fontName(), QStringLiteral("DejaVu Sans"));
}

void PhotoDrawTest::flashColourFollowsTheCycle_data()
{
    QTest::addColumn<QColor>("current");
    QTest::addColumn<QColor>("next");
    QTest::newRow("red") << QColor(255, 0, 0) << QColor(255, 255, 0);
    QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(0, 128, 0);
    QTest::newRow("green") << QColor(0, 128, 0) << QColor(0, 0, 255);
    QTest::newRow("blue") << QColor(0, 0, 255) << QColor(128, 0, 0);
    QTest::newRow("maroon") << QColor(128, 0, 0) << QColor(128, 128, 0);
    QTest::newRow("olive") << QColor(128, 128, 0) << QColor(0, 0, 128);
    QTest::newRow("navy") << QColor(0, 0, 128) << QColor(255, 0, 0);
    // Colours outside the seven-colour cycle are left as they are, even one a single unit away
    // from red.
    QTest::newRow("lime is no flash colour") << QColor(0, 255, 0) << QColor(0, 255, 0);
    QTest::newRow("near red is no flash colour") << QColor(254, 0, 0) << QColor(254, 0, 0);
}

void PhotoDrawTest::flashColourFollowsTheCycle()
{
    QFETCH(QColor, current);
    QFETCH(QColor, next);
    FormFixture f(DrawSettings(0));
    Find(f.form).LabelWZ()->setFontColor(ValueFromColor(current));
    f.form->NextFlashColour();
    QCOMPARE(ColorFromValue(Find(f.form).LabelWZ()->fontColor()), next);
}

void PhotoDrawTest::congratulationGrowsThroughAllStepsThenRestoresTheFont()
{
    // A saved font colour is set so the test can check that the label gets it back once the growth
    // ends.
    FormFixture f(DrawSettings(0, 1, QStringLiteral("FontColor=16711680\n")));
    addPhotos(f, 2);
    f.show();
    turnCongratulationOn(true, true);
    LookRecorder recorder(f.form);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    const QString text = QStringLiteral("Hooray\r") + f.form->Caption() + QStringLiteral("\ryou won First Prize!");

    Find(f.form).bsSkinButton1()->click();
    QVERIFY(f.form->CongratulationRunning());
    // The growth is driven by the event loop, so the test waits up to ten seconds for it to
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(!f.form->CongratulationRunning(), 10000);

    const QColor flashes[] = {QColor(255, 255, 0), QColor(0, 128, 0),   QColor(0, 0, 255), QColor(128, 0, 0),
                              QColor(128, 128, 0), QColor(0, 0, 128), QColor(255, 0, 0)};
    QList<QPair<int, QColor>> expected;
    // One step per font size from 1 to 130, the colour moving one place in the cycle at each step:
    // size 1 is yellow, size 7 red and size 8 yellow again.
    for (int size = 1; size <= 130; ++size)
        expected.append({size, flashes[(size - 1) % 7]});
    QCOMPARE(recorder.looks, expected);
    // Afterwards the label is back at size 20 with the saved colour, and it keeps the
    // congratulation text.
    QCOMPARE(Find(f.form).LabelWZ()->fontSize(), 20);
    QCOMPARE(Find(f.form).LabelWZ()->fontColor(), 16711680);
    QCOMPARE(Find(f.form).LabelWZ()->caption(), text);
}

void PhotoDrawTest::armingANewDrawEndsTheCongratulationAtOnce_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Enter") << true;
    QTest::newRow("Clear Screen") << false;
}

void PhotoDrawTest::armingANewDrawEndsTheCongratulationAtOnce()
{
    QFETCH(bool, byKey);
    FormFixture f(DrawSettings(0, 1, QStringLiteral("FontColor=16711680\n")));
    addPhotos(f, 2);
    f.show();
    turnCongratulationOn(true, true);
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(f.form->CongratulationRunning());
    // After 50 ms the growth is still running and has passed size 1, so the interruption below
    // hits a congratulation in progress.
    QTest::qWait(50);
    QVERIFY(f.form->CongratulationRunning());
    QVERIFY(Find(f.form).LabelWZ()->fontSize() > 1);

    if (byKey)
        QTest::keyClick(f.form, Qt::Key_Return);
    else
        Find(f.form).bsSkinButton1()->click();
    // Arming a new draw ends the congratulation before the call returns: caption cleared, font
    // size and colour restored, layout back to centre.
    QVERIFY(!f.form->CongratulationRunning());
    QVERIFY(Find(f.form).LabelWZ()->caption().isEmpty());
    QCOMPARE(Find(f.form).LabelWZ()->fontSize(), 20);
    QCOMPARE(Find(f.form).LabelWZ()->fontColor(), 16711680);
    QCOMPARE(Find(f.form).LabelWZ()->verticalLayout(), DrawLabel::VerticalLayout::Centre);

    // The growth is really over, not just paused.
    QTest::qWait(100);
    QCOMPARE(Find(f.form).LabelWZ()->fontSize(), 20);
    QCOMPARE(Find(f.form).LabelWZ()->fontColor(), 16711680);
}

void PhotoDrawTest::rollNumberBoxSetsThePhotoCountOnlyInPhotoMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("photoCount");
    QTest::addColumn<int>("visibleSlots");
    // In photo mode the box sets PhotoCount to 5, which shows the grid of six; in name mode the
    // count stays 2 and two slots stay visible.
    QTest::newRow("photo mode") << 0 << 5 << 6;
    QTest::newRow("name mode") << 1 << 2 << 2;
}

void PhotoDrawTest::rollNumberBoxSetsThePhotoCountOnlyInPhotoMode()
{
    QFETCH(int, mode);
    QFETCH(int, photoCount);
    QFETCH(int, visibleSlots);
    FormFixture f(DrawSettings(mode, 2));
    f.show();
    Find(f.form).RxSpinEdit1()->setValue(5);
    // PhotoCount is the global that the roll number box writes to.
    QCOMPARE(PhotoCount, photoCount);
    for (int slot = 1; slot <= 6; ++slot)
        QCOMPARE(Find(f.form).Slot(slot)->isHidden(), slot > visibleSlots);
}

void PhotoDrawTest::noPhotoWinsTwice()
{
    FormFixture f(DrawSettings(0, 2));
    const QList<int> ids = addPhotos(f, 5);
    f.show();
    QMap<int, QString> won;
    // Five photos at two per round are drawn as two, two and one, each round under the grade at
    // combo index 0, 1 and 2.
    for (int round = 0; round < 3; ++round) {
        Find(f.form).bsSkinComboBox1()->setCurrentIndex(round);
        const QString grade = Find(f.form).bsSkinComboBox1()->currentText();
        Find(f.form).bsSkinButton1()->click();
        // Only a started draw has its timer active; the ticks below rely on the form rolling.
        QVERIFY(Find(f.form).Timer1()->isActive());
        for (int step = 0; step < 20; ++step) {
            tick(f.form);
            // No photo that has already won may appear again at any tick of a later round.
            for (int id : shownIds(f.form))
                QVERIFY2(!won.contains(id), qPrintable(QStringLiteral("photo %1 rolled again").arg(id)));
        }
        Find(f.form).bsSkinButton1()->click();
        // The winners are the ids still shown when the draw is recorded, each paired with that
        // round's grade.
        for (int id : shownIds(f.form))
            won.insert(id, grade);
        Find(f.form).bsSkinButton1()->click();
    }
    // All five photos end up winning, each exactly once.
    QCOMPARE(won.size(), ids.size());
    for (int id : ids)
        QCOMPARE(gradeOf(f, id), won.value(id));
    // By the end the form has reported exactly once that no photo is left.
    QCOMPARE(f.messages.texts(), QStringList{NoPhotos});
}

QTEST_MAIN(PhotoDrawTest)
#include "test_photodraw.moc"
