// The Start / Draw / Clear Screen cycle, its keyboard twin, and the music each step asks for.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/FormFixture.h"

#include "support/ModalWindow.h"

#include "common/Uglobal.h"
#include "platform/DrawLabel.h"
#include "platform/PictureBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Captions of bsSkinButton1, ampersand mnemonic included; the tests compare the button text
// against these three to tell which step of the cycle a click will take next.
const QString Start = QStringLiteral("&Start");
const QString Draw = QStringLiteral("&Draw");
const QString Clear = QStringLiteral("&Clear Screen");

}

// Qt Test class: each private slot is one test, and each slot ending in _data supplies rows that
// Qt Test runs through the slot of the same name, read back with QFETCH.
class DrawCycleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupArmsNothingUntilAsked();
    void buttonCycleWalksThroughTheStates_data();
    void buttonCycleWalksThroughTheStates();
    void startWithoutCandidatesShowsTheMessageAndDoesNotRoll_data();
    void startWithoutCandidatesShowsTheMessageAndDoesNotRoll();
    void failingCountLeavesScreenAndStateAlone_data();
    void failingCountLeavesScreenAndStateAlone();
    void keyboardCycleLeavesTheCaptionAlone();
    void spaceAndEnterOnTheFocusedButtonWorkTheButton();
    void drawThenClearWithinOneIntervalResumesRolling();
    void buttonRollStoppedBySpaceKeepsRollMusicAndCaption();
    void failingDrawSoundStillRecordsTheWinners_data();
    void failingDrawSoundStillRecordsTheWinners();
    void spaceRollThenStartClickRollsOnWithBothMusics();
    void rollMusicLoopsAndDrawMusicPlaysOnce();
    void gradeIsFixedWhileARollRuns_data();
    void gradeIsFixedWhileARollRuns();
    void streamPlayerLoopsUntilStopped();
    void soundWithoutExtensionIsReportedAndTheWinnersStillRecorded();
    void strangeModeValueIsPhotoModeEverywhere();
    void secondaryWindowDropsTheRoll_data();
    void secondaryWindowDropsTheRoll();
    void noTickRunsBehindTheReinitialisationQuestion();
    void keyHammeringRecordsExactlyTheFramesOnScreen_data();
    void keyHammeringRecordsExactlyTheFramesOnScreen();
};

// After show no draw is open, so Space neither starts Timer1 nor opens one; Return opens the draw
// without rolling, and the button still reads Start with no message shown.
void DrawCycleTest::startupArmsNothingUntilAsked()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 2);
    f.show();
    QVERIFY(!f.form->session().drawOpen());
    QTest::keyClick(f.form, Qt::Key_Space);
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QVERIFY(!f.form->session().drawOpen());

    QTest::keyClick(f.form, Qt::Key_Return);
    QVERIFY(f.form->session().drawOpen());
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(f.messages.texts().isEmpty());
}

void DrawCycleTest::buttonCycleWalksThroughTheStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo mode") << 0;
    QTest::newRow("name mode") << 1;
}

// Walks one full Start, Draw, Clear round by button in both modes, checking after each click the
// caption, whether a draw is open, Timer1, which player got which sound, and the single winner
// recorded.
void DrawCycleTest::buttonCycleWalksThroughTheStates()
{
    QFETCH(int, mode);
    FormFixture f(DrawSettings(mode));
    addPhotos(f, 3);
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    // The interval checked after Start equals this value, so the roll's speed is read from the
    // track bar when Start is clicked.
    Find(f.form).bsSkinTrackBar1()->setValue(250);
    const QString roll = f.folder.file(QStringLiteral("roll.wav"));
    const QString draw = f.folder.file(QStringLiteral("draw.wav"));

    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
    QVERIFY(f.form->session().drawOpen());
    QVERIFY(Find(f.form).Timer1()->isActive());
    QCOMPARE(Find(f.form).Timer1()->interval(), 250);
    // The button cycle drives only the media player; the stream player must not have been asked
    // for anything.
    QCOMPARE(f.media->current, roll);
    QVERIFY(f.stream->calls.isEmpty());

    tick(f.form);
    QVERIFY(Find(f.form).Timer1()->isActive());
    // Mode 0 shows a photo id in slot 0; mode 1 shows names in the LabelWZ caption instead.
    if (mode == 0)
        QVERIFY(f.form->session().shownPhotos()[0].has_value());
    else
        QVERIFY(!Find(f.form).LabelWZ()->caption().isEmpty());

    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Clear);
    QVERIFY(!f.form->session().drawOpen());
    // mid(size - 2) keeps the last two calls; for calls [play roll, stop, play draw] it yields
    // [stop, play draw], so the roll music is stopped before the draw music starts.
    QCOMPARE(f.media->calls.mid(f.media->calls.size() - 2), QStringList({QStringLiteral("stop"), QStringLiteral("play ") + draw}));
    const QString winners = mode == 0 ? QStringLiteral("select count(*) from photo where class='First Prize'")
                                      : QStringLiteral("select count(*) from wz where prize='First Prize'");
    // Exactly one winner is stored, under the grade selected when the roll began, in the photo
    // table or the wz table by mode.
    QCOMPARE(f.folder.scalar(winners).toInt(), 1);

    // A tick arriving after Draw must not restart the roll.
    tick(f.form);
    QVERIFY(!Find(f.form).Timer1()->isActive());

    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(f.form->session().drawOpen());
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QVERIFY(Find(f.form).LabelWZ()->caption().isEmpty());
    // Clear also puts the window title back to the show's name and silences the music.
    QCOMPARE(f.form->Caption(), QStringLiteral("Test Show"));
    QVERIFY(!f.media->playing);
    QVERIFY(f.messages.texts().isEmpty());
}

void DrawCycleTest::startWithoutCandidatesShowsTheMessageAndDoesNotRoll_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MessageBoxes::Kind>("kind");
    // Each mode reports a missing candidate list with its own text and its own kind of message
    // box.
    QTest::newRow("photo mode") << 0 << QStringLiteral("Draw picture not found!Can not lucky draw!")
                                << MessageBoxes::Kind::Plain;
    QTest::newRow("name mode") << 1 << QStringLiteral("Did not find a list of persons not winning!")
                               << MessageBoxes::Kind::Warning;
}

void DrawCycleTest::startWithoutCandidatesShowsTheMessageAndDoesNotRoll()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    QFETCH(MessageBoxes::Kind, kind);
    FormFixture f(DrawSettings(mode));
    f.show();
    // A caption filled in beforehand shows that a failed Start still empties LabelWZ.
    Find(f.form).LabelWZ()->setCaption(QStringLiteral("last winners"));

    Find(f.form).bsSkinButton1()->click();
    // Exactly one message, with the kind given by the row.
    QCOMPARE(f.messages.texts(), QStringList{message});
    QCOMPARE(f.messages.requests().first().kind, kind);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QVERIFY(!f.form->session().candidatesFound());
    QVERIFY(Find(f.form).LabelWZ()->caption().isEmpty());
    // The draw stays open although nothing rolls, unlike the failing count below, where it is
    // closed.
    QVERIFY(f.form->session().drawOpen());

    // The keyboard does not look at the check: Space still rolls, and shows nobody.
    QTest::keyClick(f.form, Qt::Key_Space);
    QVERIFY(Find(f.form).Timer1()->isActive());
    tick(f.form);
    QVERIFY(!f.form->session().shownPhotos()[0].has_value());
    // With no candidates, slot 0 holds no id and Slot(1) shows no picture.
    QVERIFY(!Find(f.form).Slot(1)->hasPicture());
}

void DrawCycleTest::failingCountLeavesScreenAndStateAlone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("systemError");
    QTest::addColumn<QString>("statement");
    // The photo row expects a full-width exclamation mark and the name row an ASCII one; the
    // statement is the count query that fails.
    QTest::newRow("photo mode") << 0 << QStringLiteral("System error！")
                                << QStringLiteral("select count(*) from photo where class is null");
    QTest::newRow("name mode") << 1 << QStringLiteral("System error!")
                               << QStringLiteral("select count(*) from wz where prize is null");
}

// Drops every table and view the draw reads, so the candidate count fails when Start is clicked.
void DrawCycleTest::failingCountLeavesScreenAndStateAlone()
{
    QFETCH(int, mode);
    QFETCH(QString, systemError);
    QFETCH(QString, statement);
    FormFixture f(DrawSettings(mode));
    f.show();
    f.folder.sql(QStringLiteral("drop view prize; drop table photo; drop view wz1; drop view wz2; drop view wz3;"
                                "drop view wz4; drop view wz5; drop view wz6; drop view wz7; drop view wz8;"
                                "drop view wz9; drop view wz10; drop view name_candidates; drop table wz"));
    Find(f.form).LabelWZ()->setCaption(QStringLiteral("last winners"));
    // Clears what earlier steps reported, so only the messages from the click are counted.
    f.messages.clear();

    Find(f.form).bsSkinButton1()->click();
    const QStringList texts = f.messages.texts();
    // Three messages in order: the database error text, ending in CRLF and 错误 and naming the
    // missing table, then the failing statement, then the system-error text.
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts[0].endsWith(QStringLiteral("\r\n错误")), qPrintable(texts[0]));
    QVERIFY(texts[0].contains(QStringLiteral("no such table")));
    QCOMPARE(texts[1], statement);
    QCOMPARE(texts[2], systemError);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(!Find(f.form).Timer1()->isActive());
    // A failed count closes the draw but leaves the button on Start and keeps the old caption.
    QVERIFY(!f.form->session().drawOpen());
    QCOMPARE(Find(f.form).LabelWZ()->caption(), QStringLiteral("last winners"));
}

// Runs the cycle with Return and Space only; the keys drive the stream player and never move the
// button's caption off Start.
void DrawCycleTest::keyboardCycleLeavesTheCaptionAlone()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 2);
    f.show();
    const QString roll = f.folder.file(QStringLiteral("roll.wav"));
    const QString draw = f.folder.file(QStringLiteral("draw.wav"));

    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    QVERIFY(Find(f.form).Timer1()->isActive());
    // Space makes the stream player loop roll.wav.
    QCOMPARE(f.stream->current, roll);
    QVERIFY(f.form->LoopSound());
    tick(f.form);

    // The second Space records one photo and switches the stream to draw.wav without looping,
    // while the media player is never asked to play.
    QTest::keyClick(f.form, Qt::Key_Space);
    QVERIFY(!f.form->session().drawOpen());
    QCOMPARE(f.stream->current, draw);
    QVERIFY(!f.form->LoopSound());
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), 1);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(f.media->calls.filter(QStringLiteral("play")).isEmpty());

    // Space while no draw is armed does nothing.
    const QStringList before = f.stream->calls;
    tick(f.form);
    QTest::keyClick(f.form, Qt::Key_Space);
    QCOMPARE(f.stream->calls, before);
    QVERIFY(!Find(f.form).Timer1()->isActive());
}

void DrawCycleTest::failingDrawSoundStillRecordsTheWinners_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photos") << 0;
    QTest::newRow("names") << 1;
}

// The room saw the winners: a sound output that fails at the Draw key says so, after the
// winners on screen are recorded.
void DrawCycleTest::failingDrawSoundStillRecordsTheWinners()
{
    QFETCH(int, mode);
    FormFixture f(DrawSettings(mode));
    addPhotos(f, 2);
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob")});
    f.show();
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    tick(f.form);
    f.stream->refusal = QStringLiteral("the sound device is gone");
    QTest::keyClick(f.form, Qt::Key_Space);

    QVERIFY(!f.form->session().drawOpen());
    const QString recorded = mode == 0 ? QStringLiteral("select count(*) from photo where class is not null")
                                       : QStringLiteral("select count(*) from wz where prize is not null");
    // One winner is stored in the table of the row's mode although the sound failed.
    QCOMPARE(f.folder.scalar(recorded).toInt(), 1);
    QVERIFY(f.messages.texts().contains(QStringLiteral("the sound device is gone")));
}

void DrawCycleTest::spaceAndEnterOnTheFocusedButtonWorkTheButton()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 2);
    f.show();
    // The button holds focus after show, so the key clicks below are sent to it directly.
    QVERIFY(Find(f.form).bsSkinButton1()->hasFocus());

    // Space on the button acts as a click: Start goes to Draw, then Return goes to Clear.
    QTest::keyClick(Find(f.form).bsSkinButton1(), Qt::Key_Space);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
    QTest::keyClick(Find(f.form).bsSkinButton1(), Qt::Key_Return);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Clear);
    // The button took both keys: the stream player was never asked for anything.
    QVERIFY(f.stream->calls.isEmpty());
}

// Start, one tick, then Draw and Clear back to back without a tick in between; the next tick must
// find Timer1 running again, with a photo shown and no music playing.
void DrawCycleTest::drawThenClearWithinOneIntervalResumesRolling()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 3);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    QVERIFY(f.form->session().drawOpen());
    tick(f.form);
    QVERIFY(Find(f.form).Timer1()->isActive());
    QVERIFY(f.form->session().shownPhotos()[0].has_value());
    QVERIFY(!f.media->playing);
}

// A roll started by the button and stopped with Space: the media player keeps playing roll.wav and
// the stream plays draw.wav, while the button still reads Draw.
void DrawCycleTest::buttonRollStoppedBySpaceKeepsRollMusicAndCaption()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 3);
    f.show();
    const QString roll = f.folder.file(QStringLiteral("roll.wav"));
    const QString draw = f.folder.file(QStringLiteral("draw.wav"));
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    QTest::keyClick(f.form, Qt::Key_Space);
    QCOMPARE(f.media->current, roll);
    QVERIFY(f.media->playing);
    QCOMPARE(f.stream->current, draw);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
    // The photo in slot 0 when Space stopped the roll; the next click records it.
    const int winner = *f.form->session().shownPhotos()[0];

    // The stale caption records the same winner again, with the grade of the roll's start
    // although another one is chosen now.
    Find(f.form).bsSkinComboBox1()->setCurrentIndex(1);
    Find(f.form).bsSkinButton1()->click();
    // The winner keeps the grade of the roll's start, First Prize, although index 1 was chosen
    // since.
    QCOMPARE(f.folder.scalar(QStringLiteral("select class from photo where id=%1").arg(winner)).toString(),
             QStringLiteral("First Prize"));
    QCOMPARE(f.media->current, draw);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Clear);
}

// A roll started by Return and Space, then a click on the button, which still reads Start, starts
// a second roll.
void DrawCycleTest::spaceRollThenStartClickRollsOnWithBothMusics()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 3);
    f.show();
    const QString roll = f.folder.file(QStringLiteral("roll.wav"));
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    // The second roll empties Slot(1) and leaves both players on roll.wav, with the stream player
    // still playing.
    QVERIFY(!Find(f.form).Slot(1)->hasPicture());
    QVERIFY(Find(f.form).Timer1()->isActive());
    QCOMPARE(f.media->current, roll);
    QCOMPARE(f.stream->current, roll);
    QVERIFY(f.stream->playing);
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
}

// finish() ends the current sound; roll.wav is restarted each time, so the first play plus two
// restarts give three play calls.
void DrawCycleTest::rollMusicLoopsAndDrawMusicPlaysOnce()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 2);
    f.show();
    const QString roll = QStringLiteral("play ") + f.folder.file(QStringLiteral("roll.wav"));
    Find(f.form).bsSkinButton1()->click();
    f.media->finish();
    f.media->finish();
    QCOMPARE(f.media->calls.filter(roll).size(), 3);

    Find(f.form).bsSkinButton1()->click();
    // After Draw, finishing the draw music adds no call, so the draw music is played only once.
    const int calls = f.media->calls.size();
    f.media->finish();
    QCOMPARE(f.media->calls.size(), calls);

    // Arming the next draw stops the draw music.
    f.media->playing = true;
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(!f.media->playing);
}

// The same looping rule for the stream player: three plays of roll.wav after two finishes, and no
// new call once Space has stopped the roll.
void DrawCycleTest::streamPlayerLoopsUntilStopped()
{
    FormFixture f(DrawSettings(0));
    addPhotos(f, 2);
    f.show();
    const QString roll = QStringLiteral("play ") + f.folder.file(QStringLiteral("roll.wav"));
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    f.stream->finish();
    f.stream->finish();
    QCOMPARE(f.stream->calls.filter(roll).size(), 3);
    QTest::keyClick(f.form, Qt::Key_Space);
    const int calls = f.stream->calls.size();
    f.stream->finish();
    QCOMPARE(f.stream->calls.size(), calls);
}

void DrawCycleTest::soundWithoutExtensionIsReportedAndTheWinnersStillRecorded()
{
    // Both sound names lose their extension, so no sound format can be chosen from the name.
    FormFixture f(DrawSettings(0)
                      .replace(QStringLiteral("roll.wav"), QStringLiteral("rollmusic"))
                      .replace(QStringLiteral("draw.wav"), QStringLiteral("drawmusic")));
    for (const char *name : {"rollmusic", "drawmusic"}) {
        // Opening for writing creates an empty file, so the sounds exist and only their format is
        // unknown; the file closes at the end of each iteration.
        QFile file(f.folder.file(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    addPhotos(f, 2);
    f.show();
    QTest::keyClick(f.form, Qt::Key_Return);
    QTest::keyClick(f.form, Qt::Key_Space);
    // Space reports the unknown format once, as an error box, yet the roll starts and the loop
    // flag is set.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Cannot determine the record file format")});
    QCOMPARE(f.messages.requests().first().kind, MessageBoxes::Kind::Error);
    QVERIFY(Find(f.form).Timer1()->isActive());
    QVERIFY(f.form->LoopSound());
    tick(f.form);

    // Stopping the roll reports the sound too, but the photo the room saw is its winner.
    QTest::keyClick(f.form, Qt::Key_Space);
    QVERIFY(!f.form->session().drawOpen());
    // The second message comes from the stopping Space; one photo is recorded, and the stream
    // player never received a play call.
    QCOMPARE(f.messages.texts().size(), 2);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), 1);
    QVERIFY(f.stream->calls.filter(QStringLiteral("play")).isEmpty());
}

void DrawCycleTest::strangeModeValueIsPhotoModeEverywhere()
{
    // Mode value 5: the roll shows photos, a photo winner is stored and none in wz, and the
    // RxSpinEdit1 maximum is expected to be 6.0.
    FormFixture f(DrawSettings(5));
    addPhotos(f, 2);
    addNames(f, {QStringLiteral("Ann")});
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    QVERIFY(f.form->session().shownPhotos()[0].has_value());
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt(), 1);
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt(), 0);
    QCOMPARE(Find(f.form).RxSpinEdit1()->maximum(), 6.0);
}

void DrawCycleTest::secondaryWindowDropsTheRoll_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("window");
    // Six rows, one for each of the three windows in each mode, named like "Options, photo mode".
    for (int mode : {0, 1}) {
        for (const char *window : {"Options", "Winner List", "About"})
            QTest::addRow("%s, %s", window, mode == 0 ? "photo mode" : "name mode") << mode << QString::fromLatin1(window);
    }
}

// Opening any secondary window while the roll runs drops the roll: no candidate is recorded
// or left on screen, and the draw starts over from Start once the window is closed.
void DrawCycleTest::secondaryWindowDropsTheRoll()
{
    QFETCH(int, mode);
    QFETCH(QString, window);
    FormFixture f(DrawSettings(mode, 2));
    addPhotos(f, 4);
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    // Any player the form makes while a window is open is a FakePlayer.
    f.form->SetPreviewPlayerFactory([] { return new FakePlayer; });
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    QVERIFY(Find(f.form).Timer1()->isActive());

    QList<bool> rollingBehind;
    // Called from inside the open window: the first sample needs Timer1 stopped and the draw
    // closed, the second, after a wait, needs Timer1 stopped and nothing shown.
    const auto look = [&] {
        rollingBehind.append(Find(f.form).Timer1()->isActive() || f.form->session().drawOpen());
        // Whatever time the window stays open, no tick runs behind it.
        QTest::qWait(30);
        rollingBehind.append(Find(f.form).Timer1()->isActive() || !shownIds(f.form).isEmpty());
    };
    // onModal runs look once the modal window appears, before the action's trigger call returns.
    onModal([&](QWidget *) { look(); });
    if (window == QLatin1String("Options"))
        Find(f.form).ActionOption()->trigger();
    else if (window == QLatin1String("Winner List"))
        Find(f.form).ActionMD()->trigger();
    else
        Find(f.form).ActionAbout()->trigger();
    QCOMPARE(rollingBehind, QList<bool>({false, false}));
    QVERIFY(!Find(f.form).Timer1()->isActive());
    QVERIFY(!f.form->session().drawOpen());
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    // The next draw's grade can be chosen again.
    QVERIFY(Find(f.form).bsSkinComboBox1()->isEnabled());
    QVERIFY(shownIds(f.form).isEmpty());
    QVERIFY(!Find(f.form).Slot(1)->hasPicture());
    QVERIFY(Find(f.form).LabelWZ()->caption().isEmpty());
    QCOMPARE(f.form->Caption(), QStringLiteral("Test Show"));
    QVERIFY(!f.media->playing);
    // Neither table gained a winner from the dropped roll.
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from photo where class is not null")).toInt()
                 + f.folder.scalar(QStringLiteral("select count(*) from wz where prize is not null")).toInt(),
             0);

    // The next Start rolls as ever.
    Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
    tick(f.form);
    Find(f.form).bsSkinButton1()->click();
    // The restarted draw stores two photos in photo mode but one name in name mode.
    QCOMPARE(f.folder.scalar(mode == 0 ? QStringLiteral("select count(*) from photo where class is not null")
                                       : QStringLiteral("select count(*) from wz where prize is not null"))
                 .toInt(),
             mode == 0 ? 2 : 1);
}

// The question before a re-initialisation holds the roll; the roll goes on after it.
void DrawCycleTest::noTickRunsBehindTheReinitialisationQuestion()
{
    // The handler answers No to the re-initialisation question and samples, while the question is
    // open, whether Timer1 runs and whether the shown ids change over 50 ms.
    FormFixture f(DrawSettings(0, 2));
    addPhotos(f, 4);
    f.show();
    Find(f.form).bsSkinButton1()->click();
    tick(f.form);
    const QList<int> shown = shownIds(f.form);
    QList<bool> rollingBehind;
    MessageBoxes::setHandler([&](const MessageBoxes::Request &) {
        rollingBehind.append(Find(f.form).Timer1()->isActive());
        QTest::qWait(50);
        rollingBehind.append(shownIds(f.form) != shown);
        return MessageBoxes::Answer::No;
    });
    Find(f.form).ActionInit()->trigger();
    // Puts back a handler answering Ok, so later message boxes are not taken for this question.
    MessageBoxes::setHandler([](const MessageBoxes::Request &) { return MessageBoxes::Answer::Ok; });
    QCOMPARE(rollingBehind, QList<bool>({false, false}));
    // After No the roll resumes: Timer1 runs, the draw is open and the button still reads Draw.
    QVERIFY(Find(f.form).Timer1()->isActive());
    QVERIFY(f.form->session().drawOpen());
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Draw);
}

void DrawCycleTest::keyHammeringRecordsExactlyTheFramesOnScreen_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("photo mode") << 0;
    QTest::newRow("name mode") << 1;
}

// Space and Enter as fast as a held key repeats them, to the focused button and to the
// window, with the roll's ticks and the event loop in between. Each Draw must record
// exactly the candidates on screen at that moment, and nobody twice.
void DrawCycleTest::keyHammeringRecordsExactlyTheFramesOnScreen()
{
    QFETCH(int, mode);
    FormFixture f(DrawSettings(mode, 2));
    // Recursive CTE yielding 1 to 5000, so each photo or name is distinct and can be checked one
    // by one.
    const QString rows = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) ");
    if (mode == 0)
        f.folder.sql(rows + QStringLiteral("insert into photo(xm,filename) select 'Person ' || i, 'gone' || i || '.png' from n"));
    else
        f.folder.sql(rows + QStringLiteral("insert into wz(wz) select 'Name ' || i from n"));
    f.show();
    if (mode == 1)
        Find(f.form).RxSpinEdit1()->setValue(3);
    const QString winnersQuery = mode == 0 ? QStringLiteral("select group_concat(xm, '|') from photo where class is not null")
                                           : QStringLiteral("select group_concat(wz, '|') from wz where prize is not null");
    const auto winners = [&] {
        const QString all = f.folder.scalar(winnersQuery).toString();
        // Splitting an empty string would give one empty entry, so an empty result is taken as no
        // winners.
        const QStringList list = all.isEmpty() ? QStringList() : all.split(QLatin1Char('|'));
        return QSet<QString>(list.begin(), list.end());
    };
    const auto onScreen = [&] {
        // Photo mode reads the shown names from the window title split on CR; name mode uses
        // shownLines.
        const QStringList shown = mode == 0 ? f.form->Caption().split(QLatin1Char('\r')) : shownLines(f.form);
        return QSet<QString>(shown.begin(), shown.end());
    };
    // Counts each time the session reports recorded winners, so a press that recorded something
    // can be told from one that did not.
    QSignalSpy recorded(&f.form->session(), &DrawSession::winnersRecorded);
    // Fixed seed, so every run replays the same sequence of keys and targets.
    QRandomGenerator random(2024);
    QSet<QString> before;
    int draws = 0;
    for (int press = 0; press < 3000; ++press) {
        // Snapshot of the screen before the key, which is what a recording press must store.
        const QSet<QString> shown = onScreen();
        const qsizetype recordedBefore = recorded.count();
        // One press in four goes to the window, the rest to the button; one in six is Return, the
        // rest Space.
        QWidget *target = random.bounded(4) == 0 ? static_cast<QWidget *>(f.form) : Find(f.form).bsSkinButton1();
        QTest::keyClick(target, random.bounded(6) == 0 ? Qt::Key_Return : Qt::Key_Space);
        QCoreApplication::processEvents();
        if (recorded.count() > recordedBefore) {
            const QSet<QString> now = winners();
            // Winners new since the last record; for example, before {A} and now {A, B} give added
            // {B}, which must equal the shown set.
            const QSet<QString> added = now - before;
            QVERIFY(!shown.isEmpty());
            // A frame recorded a second time (the button's stale Draw) adds nobody.
            if (added.isEmpty()) {
                // QSet::contains with a set checks that every shown name was already a winner.
                QVERIFY(before.contains(shown));
            } else {
                QCOMPARE(added, shown);
                ++draws;
            }
            before = now;
        }
        // Every third press lets the roll advance one tick, only while Timer1 is running.
        if (press % 3 == 0 && Find(f.form).Timer1()->isActive())
            tick(f.form);
    }
    QVERIFY2(draws > 100, qPrintable(QString::number(draws)));
    QCOMPARE(winners(), before);
    // The count equals the set size only if no name was stored twice.
    QCOMPARE(f.folder.scalar(mode == 0 ? QStringLiteral("select count(*) from photo where class is not null")
                                       : QStringLiteral("select count(*) from wz where prize is not null"))
                 .toInt(),
             before.size());
    QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));

    // Still answering: Enter arms a draw, the button rolls and draws it.
    QTest::keyClick(f.form, Qt::Key_Return);
    // From Draw two clicks reach Start (Draw, then Clear), from Clear one click does, and Start
    // needs none.
    if (Find(f.form).bsSkinButton1()->text() != Start)
        Find(f.form).bsSkinButton1()->click();
    if (Find(f.form).bsSkinButton1()->text() == Clear)
        Find(f.form).bsSkinButton1()->click();
    QCOMPARE(Find(f.form).bsSkinButton1()->text(), Start);
    Find(f.form).bsSkinButton1()->click();
    QVERIFY(Find(f.form).Timer1()->isActive());
}

void DrawCycleTest::gradeIsFixedWhileARollRuns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("photos, button") << 0 << false;
    QTest::newRow("photos, Space") << 0 << true;
    QTest::newRow("names, button") << 1 << false;
    QTest::newRow("names, Space") << 1 << true;
}

// Locks the grade box for the whole roll, whether started by button or Space, and checks that the
// grade recorded is the one chosen at the start.
void DrawCycleTest::gradeIsFixedWhileARollRuns()
{
    QFETCH(int, mode);
    QFETCH(bool, byKey);
    FormFixture f(DrawSettings(mode, 1));
    addPhotos(f, 3);
    addNames(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    f.show();
    QComboBox *grades = Find(f.form).bsSkinComboBox1();
    // Sends one wheel notch downwards, angle delta -120, at the centre of the box.
    const auto turnWheel = [grades] {
        const QPointF centre = QRectF(grades->rect()).center();
        QWheelEvent wheel(centre, grades->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grades, &wheel);
    };
    // Index 1 is the grade whose name is checked at the end: Second Prize.
    grades->setCurrentIndex(1);
    // A turn of the wheel over the box never changes the grade, rolling or not.
    turnWheel();
    QCOMPARE(grades->currentIndex(), 1);
    QVERIFY(grades->isEnabled());

    if (byKey) {
        QTest::keyClick(f.form, Qt::Key_Return);
        QTest::keyClick(f.form, Qt::Key_Space);
    } else {
        Find(f.form).bsSkinButton1()->click();
    }
    QVERIFY(Find(f.form).Timer1()->isActive());
    // Rolling disables the box, and the wheel still leaves index 1.
    QVERIFY(!grades->isEnabled());
    turnWheel();
    QCOMPARE(grades->currentIndex(), 1);
    tick(f.form);
    // Enter clears the screen but the roll goes on, and so does the lock.
    QTest::keyClick(f.form, Qt::Key_Return);
    QVERIFY(!grades->isEnabled());
    tick(f.form);
    // Whatever changes the box behind the operator's back, the roll's grade is the one of its start.
    grades->setCurrentIndex(2);

    if (byKey)
        QTest::keyClick(f.form, Qt::Key_Space);
    else
        Find(f.form).bsSkinButton1()->click();
    // Stopping the roll enables the box again; one winner is stored, with Second Prize from index
    // 1.
    QVERIFY(grades->isEnabled());
    const QString table = mode == 0 ? QStringLiteral("photo") : QStringLiteral("wz");
    const QString column = mode == 0 ? QStringLiteral("class") : QStringLiteral("prize");
    QCOMPARE(f.folder.scalar(QStringLiteral("select count(*) from %1 where %2 is not null").arg(table, column)).toInt(), 1);
    QCOMPARE(f.folder.scalar(QStringLiteral("select %2 from %1 where %2 is not null").arg(table, column)).toString(),
             QStringLiteral("Second Prize"));
}

// QTEST_MAIN provides main() for this class; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(DrawCycleTest)
#include "test_drawcycle.moc"
