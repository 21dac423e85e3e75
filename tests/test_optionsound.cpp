// The Options dialog's previews on a real player, against a real audio server.
#include "support/FormFixture.h"
#include "support/ToneFile.h"

#include "platform/audio/QtAudioPlayer.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/RadioGroup.h"
#include "settings/dialog/TForm3.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Upper bound in milliseconds for each timed wait, kept generous because every check here goes
// through a real audio server rather than a fake player.
const int Patience = 15000;
}

class OptionSoundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void previewPlaysOnceAndClosingSilencesIt();
};

void OptionSoundTest::initTestCase()
{
    // Fails the whole suite at once when PULSE_SERVER is unset, rather than letting each playback
    // check run out its full wait.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no audio server: run the suite through scripts/with-audio-server");
}

void OptionSoundTest::previewPlaysOnceAndClosingSilencesIt()
{
    FormFixture f(DrawSettings(0));
    WriteToneFile(f.folder.file(QStringLiteral("short.wav")), 0.3, 500);
    // The short tone is meant to end well inside the waits, and the long one to still be playing
    // when the dialog is closed.
    WriteToneFile(f.folder.file(QStringLiteral("long.wav")), 20.0, 300);

    // The test keeps this pointer so it can watch and spy on the same player the dialog drives.
    auto *player = new QtAudioPlayer;
    TForm3 dialog(player);
    dialog.show();
    // Counts playedToEnd emissions, so a preview that looped or restarted would show up as a count
    // of two.
    QSignalSpy ends(player, &AudioPlayer::playedToEnd);

    // A looped preview still plays once: nobody restarts the dialog's player.
    dialog.General->bsSkinEdit1->setText(f.folder.file(QStringLiteral("short.wav")));
    dialog.General->bsSkinRadioGroup3->findChildren<QRadioButton *>().at(11)->click();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, Patience);
    // Waits past the short tone's end, giving any restart time to emit a second end before the
    // count is checked.
    QTest::qWait(800);
    QCOMPARE(ends.count(), 1);
    QVERIFY(!player->isPlaying());

    dialog.General->bsSkinEdit2->setText(f.folder.file(QStringLiteral("long.wav")));
    dialog.General->bsSkinRadioGroup5->findChildren<QRadioButton *>().at(14)->click();
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), Patience);
    // Closing the dialog must stop playback before the click returns, because the check follows
    // with no wait.
    dialog.bsSkinXFormButton2->click();
    QVERIFY(!player->isPlaying());
    QTest::qWait(300);
    // Still one: stopping the long tone by closing is not reported as reaching its end.
    QCOMPARE(ends.count(), 1);
}

QTEST_MAIN(OptionSoundTest)
#include "test_optionsound.moc"
