// Without a sound server: the real player stays silent at once instead of waiting for a server,
// and the Options dialog opens and previews choices without sound.
#include "support/FormFixture.h"
#include "support/ToneFile.h"

#include "platform/audio/QtAudioPlayer.h"
#include "settings/dialog/GeneralPage.h"
#include "settings/dialog/RadioGroup.h"
#include "settings/dialog/TForm3.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

class NoSoundServerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void playStaysSilent();
    void optionsDialogOpensAndPreviewsSilently();
};

void NoSoundServerTest::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains(QStringLiteral("nowhere")),
             "PULSE_SERVER must name a server that does not exist");
}

void NoSoundServerTest::playStaysSilent()
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    WriteToneFile(tone, 0.3);
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(tone);
    QVERIFY(!player.isPlaying());
    player.stop();
    QVERIFY(!ended.wait(500));

    // A file that cannot be used is still refused with its reason.
    const QString folder = dir.filePath(QStringLiteral("folder.wav"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, player.play(folder));
}

void NoSoundServerTest::optionsDialogOpensAndPreviewsSilently()
{
    FormFixture f(QStringLiteral("[prize]\nbgs1=3\nbgs2=5\n"));
    QVERIFY(QDir().mkpath(f.folder.file(QStringLiteral("sound"))));
    for (const char *name : {"roll.wav", "konami.mp3", "gong.wav"})
        WriteToneFile(f.folder.file(QStringLiteral("sound/") + QLatin1String(name)), 0.3);
    f.messages.clear();

    auto *player = new QtAudioPlayer;
    TForm3 dialog(player);
    dialog.show();
    QCOMPARE(dialog.General->bsSkinRadioGroup3->itemIndex(), 3);
    QCOMPARE(dialog.General->bsSkinRadioGroup5->itemIndex(), 5);
    dialog.General->bsSkinRadioGroup5->findChildren<QRadioButton *>().at(2)->click();
    QCOMPARE(dialog.General->bsSkinRadioGroup5->itemIndex(), 2);
    QVERIFY(!player->isPlaying());
    // A preview that cannot sound stays silent, as any failure of the preview does.
    QVERIFY(f.messages.texts().isEmpty());
    dialog.bsSkinXFormButton2->click();
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(NoSoundServerTest)
#include "test_nosoundserver.moc"
