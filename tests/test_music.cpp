// Roll and draw music on the two real players of the draw window, against a real audio server.
#include "support/DrawData.h"
#include "support/DrawWindowParts.h"
#include "support/MessageRecorder.h"
#include "support/ProgramFolder.h"
#include "support/ToneFile.h"

#include "main/TForm1.h"
#include "platform/audio/QtAudioPlayer.h"
#include "platform/files/IniFile.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Timeout in milliseconds for every QTRY wait below, which depend on real playback finishing on
// the audio server.
const int Patience = 15000;

// A draw window with real players, short roll and draw tunes and two photos to draw.
struct MusicFixture
{
    // Only roll.wav and draw.wav are written here, so other names leave a settings entry pointing
    // at a file this constructor does not create.
    explicit MusicFixture(const QString &rollFile = QStringLiteral("roll.wav"),
                          const QString &drawFile = QStringLiteral("draw.wav"))
    {
        // The two tone files get different arguments, so the roll tune and the draw tune are
        // distinct files.
        WriteToneFile(folder.file(QStringLiteral("roll.wav")), 0.3, 440);
        WriteToneFile(folder.file(QStringLiteral("draw.wav")), 0.4, 660);
        // BackGroundSound1 receives the roll file and BackGroundSound2 the draw file, both as full
        // paths inside the program folder.
        folder.writeSettings(QStringLiteral("[prize]\nMode=0\nPhotoNumber=1\nBackGroundSound1=%1\n"
                                            "BackGroundSound2=%2\n[ShowWinner]\nShow=false\n")
                                 .arg(folder.file(rollFile), folder.file(drawFile)));
        for (int i = 0; i < 2; ++i)
            folder.sql(QStringLiteral("insert into photo(xm,filename) values('P%1','none')").arg(i));
        // The fixture keeps these pointers only to spy on and query the players the form was built
        // with.
        media = new QtAudioPlayer;
        stream = new QtAudioPlayer;
        form = std::make_unique<TForm1>(media, stream);
        // Keeps a close from deleting the form, which the unique_ptr deletes; deleting on close as
        // well would free it twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
    }

    ProgramFolder folder;
    MessageRecorder messages;
    // The window owns them: the media player serves the draw button, the stream player Space.
    QtAudioPlayer *media = nullptr;
    QtAudioPlayer *stream = nullptr;
    // Declared last, so it is destroyed first, while the folder and message recorder still exist.
    std::unique_ptr<TForm1> form;
};

}

class MusicTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buttonRollMusicLoopsAndDrawMusicPlaysOnce();
    void spaceRollMusicLoopsAndDrawMusicPlaysOnce();
    void eachPathStopsOnlyItsOwnPlayer();
    void streamDecoderFollowsTheExtension_data();
    void streamDecoderFollowsTheExtension();
    void missingOrNoneFilesStaySilent_data();
    void missingOrNoneFilesStaySilent();
};

void MusicTest::initTestCase()
{
    // Fails the whole run up front when no audio server address is set, since every test plays
    // real audio.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "no audio server: run the suite through scripts/with-audio-server");
}

void MusicTest::buttonRollMusicLoopsAndDrawMusicPlaysOnce()
{
    MusicFixture f;
    QSignalSpy ends(f.media, &AudioPlayer::playedToEnd);
    // The first click starts the roll; two end signals followed by playing again show that the
    // roll tune restarts after it finishes, that is, it loops.
    Find(f.form.get()).bsSkinButton1()->click();
    QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 2, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(f.media->isPlaying(), Patience);

    Find(f.form.get()).bsSkinButton1()->click();
    // Clearing after the click drops any end signal the switch produced, so the count covers only
    // the draw tune: exactly one end, still one a second later, and both players silent means it
    // played once.
    ends.clear();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, Patience);
    QTest::qWait(1000);
    QCOMPARE(ends.count(), 1);
    QVERIFY(!f.media->isPlaying());
    QVERIFY(!f.stream->isPlaying());
}

void MusicTest::spaceRollMusicLoopsAndDrawMusicPlaysOnce()
{
    MusicFixture f;
    QSignalSpy ends(f.stream, &AudioPlayer::playedToEnd);
    // Return reaches the window before Space, the same order the window-key draw in the name draw
    // tests uses.
    QTest::keyClick(f.form.get(), Qt::Key_Return);
    QTest::keyClick(f.form.get(), Qt::Key_Space);
    // Space starts the stream player, and the .wav name of the roll file selects the wave decoder.
    QCOMPARE(f.form->CurrentInput(), StreamDecoder::Wave);
    QTRY_VERIFY_WITH_TIMEOUT(ends.count() >= 2, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(f.stream->isPlaying(), Patience);

    QTest::keyClick(f.form.get(), Qt::Key_Space);
    ends.clear();
    QTRY_COMPARE_WITH_TIMEOUT(ends.count(), 1, Patience);
    QTest::qWait(1000);
    QCOMPARE(ends.count(), 1);
    QVERIFY(!f.stream->isPlaying());
    QVERIFY(!f.media->isPlaying());
}

void MusicTest::eachPathStopsOnlyItsOwnPlayer()
{
    MusicFixture f;
    // The button roll occupies the media player; the Space that follows must start the stream
    // player without stopping the media player.
    Find(f.form.get()).bsSkinButton1()->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.media->isPlaying(), Patience);
    tick(f.form.get());
    QTest::keyClick(f.form.get(), Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(f.stream->isPlaying(), Patience);
    QVERIFY(f.media->isPlaying());

    // StopSound halts only the stream; the 700 ms wait shows the media player keeps playing, and
    // only StopMusic on it ends it.
    f.form->StopSound();
    QVERIFY(!f.stream->isPlaying());
    QTest::qWait(700);
    QVERIFY(f.media->isPlaying());
    f.form->StopMusic(*f.media);
    QVERIFY(!f.media->isPlaying());
}

void MusicTest::streamDecoderFollowsTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<StreamDecoder>("decoder");
    QTest::newRow("wav") << QStringLiteral("tune.wav") << StreamDecoder::Wave;
    QTest::newRow("upper-case WAV") << QStringLiteral("TUNE.WAV") << StreamDecoder::Wave;
    QTest::newRow("upper-case MP3") << QStringLiteral("tune.MP3") << StreamDecoder::MP3;
    QTest::newRow("ogg") << QStringLiteral("tune.Ogg") << StreamDecoder::Vorbis;
    QTest::newRow("flc") << QStringLiteral("tune.flc") << StreamDecoder::FLAC;
    QTest::newRow("flac") << QStringLiteral("tune.FLAC") << StreamDecoder::FLAC;
    QTest::newRow("unknown") << QStringLiteral("tune.xyz") << StreamDecoder::None;
}

void MusicTest::streamDecoderFollowsTheExtension()
{
    QFETCH(QString, name);
    QFETCH(StreamDecoder, decoder);
    MusicFixture f;
    // The decoder is compared against the extension of the name alone; the tone is written under
    // that name so the file exists.
    WriteToneFile(f.folder.file(name), 0.3);
    f.form->PlaySound(f.folder.file(name), false);
    QCOMPARE(f.form->CurrentInput(), decoder);
    // For an unknown extension nothing may start, even after 300 ms.
    if (decoder == StreamDecoder::None) {
        QTest::qWait(300);
        QVERIFY(!f.stream->isPlaying());
    }
    f.form->StopSound();
    QVERIFY(!f.stream->isPlaying());
    QVERIFY(f.messages.texts().isEmpty());
}

void MusicTest::missingOrNoneFilesStaySilent_data()
{
    QTest::addColumn<QString>("sound");
    // A file that does not exist, the literal word None, and an empty value.
    QTest::newRow("missing") << QStringLiteral("gone.wav");
    QTest::newRow("None") << QStringLiteral("None");
    QTest::newRow("empty") << QString();
}

void MusicTest::missingOrNoneFilesStaySilent()
{
    QFETCH(QString, sound);
    MusicFixture f;
    // Overwrites both sound entries after the fixture wrote valid ones; LoadSettings rereads the
    // file, and the settings must keep each value exactly as written.
    IniFile(f.folder.file(QStringLiteral("prize.ini")))
        .writeStrings({{QStringLiteral("prize"), QStringLiteral("BackGroundSound1"), sound},
                       {QStringLiteral("prize"), QStringLiteral("BackGroundSound2"), sound}});
    f.form->LoadSettings(QStringLiteral("prize.ini"));
    QCOMPARE(f.form->WindowSettings().RollSoundFile, sound);
    QCOMPARE(f.form->WindowSettings().DrawSoundFile, sound);
    // Both the button and Space try to play; 300 ms later neither player runs, no decoder is
    // chosen and no message box appears.
    Find(f.form.get()).bsSkinButton1()->click();
    QTest::keyClick(f.form.get(), Qt::Key_Space);
    QTest::qWait(300);
    QVERIFY(!f.media->isPlaying());
    QVERIFY(!f.stream->isPlaying());
    QCOMPARE(f.form->CurrentInput(), StreamDecoder::None);
    QVERIFY(f.messages.texts().isEmpty());
}

QTEST_MAIN(MusicTest)
#include "test_music.moc"
