/*
 * Plays generated tone files and a shipped MP3 through QtAudioPlayer on the audio server named by
 * PULSE_SERVER, and judges what is really being mixed by counting uncorked sink inputs through
 * pactl. Each test pairs the player's own view (isPlaying and the playedToEnd signal, watched by a
 * QSignalSpy) with that stream count. A player that claims silence while the server still mixes,
 * or that reports an end after stop or replacement, fails. initTestCase must run first: it checks
 * that the server answers and writes the short and long tones that the other tests play.
 */
#include "platform/audio/QtAudioPlayer.h"
#include "support/ToneFile.h"

#include <QDir>
#include <QMediaPlayer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include <sys/stat.h>

namespace {

// Generous: the null sink of the test server sometimes takes over a second to start a stream.
constexpr int kTimeoutMs = 15000;

// Runs pactl synchronously with LC_ALL=C, so its output is untranslated and the "Corked: no" match
// holds. The exit code is reported as -1 when pactl did not exit normally, and only standard
// output is returned.
QString runPactl(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    pactl.setProcessEnvironment(environment);
    pactl.start("pactl", arguments);
    pactl.waitForFinished();
    if (exitCode)
        *exitCode = pactl.exitStatus() == QProcess::NormalExit ? pactl.exitCode() : -1;
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

// Streams the server is mixing right now (a stopped or finished stream is corked or gone).
int soundingStreams()
{
    // Counts sink inputs that are not corked, so 0 means nothing is being mixed, whether the
    // streams were stopped or removed.
    return int(runPactl({"list", "sink-inputs"}).count("Corked: no"));
}

} // namespace

class TestAudio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void playsToEndOnce();
    void restartFromPlayedToEndLoops();
    void stopSilencesWithoutPlayedToEnd();
    void stopAtTheEndEmitsNothing();
    void playReplacesCurrentFile();
    void twoPlayersSoundTogether();
    void unplayableFileStaysSilent_data();
    void unplayableFileStaysSilent();
    void playsMp3();

private:
    QString m_short;
    QString m_long;
    QTemporaryDir m_dir;
};

void TestAudio::initTestCase()
{
    // Refuses to run without a server at PULSE_SERVER, since every check counts that server's
    // streams. It then writes the short and long tones once into the temporary folder and requires
    // a silent server at the start.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"),
             "PULSE_SERVER is not set: run the tests through scripts/with-audio-server");
    int exitCode = 0;
    runPactl({"info"}, &exitCode);
    QVERIFY2(exitCode == 0,
             qPrintable("No audio server answers at PULSE_SERVER=" + qEnvironmentVariable("PULSE_SERVER")));
    QVERIFY(m_dir.isValid());
    m_short = m_dir.filePath("short.wav");
    m_long = m_dir.filePath("long.wav");
    WriteToneFile(m_short, 0.3, 440);
    WriteToneFile(m_long, 4.0, 330);
    QCOMPARE(soundingStreams(), 0);
}

void TestAudio::playsToEndOnce()
{
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(m_short);
    // isPlaying is true at once, before the server reports the stream. The stream then appears,
    // the end is signalled, and the stream goes.
    QVERIFY(player.isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 1, kTimeoutMs);
    QVERIFY(ended.wait(kTimeoutMs));
    QVERIFY(!player.isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 0, kTimeoutMs);
    // No second playedToEnd may follow within a second of the first, so each end of the short tone
    // is reported exactly once.
    QVERIFY(!ended.wait(1000));
    QCOMPARE(ended.count(), 1);
}

void TestAudio::restartFromPlayedToEndLoops()
{
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    // Calling play again from the playedToEnd handler loops the short tone. After stop, no further
    // end may arrive within 1.5 s, and the count is back at 0 without retrying.
    connect(&player, &AudioPlayer::playedToEnd, &player, [&] { player.play(m_short); });
    player.play(m_short);
    // Several passes: a backend that stalls after a few restarts would silence a roll.
    constexpr int passes = 8;
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() >= passes, 4 * kTimeoutMs);
    QVERIFY(player.isPlaying());
    player.stop();
    const auto ends = ended.count();
    QVERIFY(!ended.wait(1500));
    QCOMPARE(ended.count(), ends);
    QCOMPARE(soundingStreams(), 0);
}

void TestAudio::stopSilencesWithoutPlayedToEnd()
{
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(m_long);
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 1, kTimeoutMs);
    player.stop();
    // Checked once, not retried: the stream must be gone as soon as stop returns.
    QCOMPARE(soundingStreams(), 0);
    QVERIFY(!player.isPlaying());
    // Longer than the file itself, so an end reported despite the stop would show up.
    QVERIFY(!ended.wait(5000));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(soundingStreams(), 0);
}

void TestAudio::stopAtTheEndEmitsNothing()
{
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(m_short);
    // The backend is made by the first play; the file reaches its end only later.
    auto *backend = player.findChild<QMediaPlayer *>();
    QVERIFY(backend);
    // Stops after the backend has reached the end but before the player has told anyone.
    connect(backend, &QMediaPlayer::mediaStatusChanged, &player,
            [&](QMediaPlayer::MediaStatus status) {
                // A stop issued from the backend's own EndOfMedia change, before the player has
                // emitted anything, must suppress playedToEnd.
                if (status == QMediaPlayer::EndOfMedia)
                    player.stop();
            });
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), kTimeoutMs);
    QVERIFY(!ended.wait(1500));
    QCOMPARE(ended.count(), 0);
}

void TestAudio::playReplacesCurrentFile()
{
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(m_long);
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 1, kTimeoutMs);
    // The second play replaces the first: at most one stream at any moment. The single playedToEnd
    // is the short tone's, since nothing more arrives in the following five seconds.
    player.play(m_short);
    QVERIFY(soundingStreams() <= 1);
    QVERIFY(ended.wait(kTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 0, kTimeoutMs);
    QVERIFY(!ended.wait(5000));
    QCOMPARE(ended.count(), 1);
}

void TestAudio::twoPlayersSoundTogether()
{
    QtAudioPlayer first;
    QtAudioPlayer second;
    QSignalSpy firstEnded(&first, &AudioPlayer::playedToEnd);
    QSignalSpy secondEnded(&second, &AudioPlayer::playedToEnd);
    first.play(m_long);
    second.play(m_long);
    // Players are independent: stopping one drops the count from 2 to 1, and only the other
    // reports its end.
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 2, kTimeoutMs);
    QVERIFY(first.isPlaying());
    QVERIFY(second.isPlaying());
    first.stop();
    QCOMPARE(soundingStreams(), 1);
    QVERIFY(!first.isPlaying());
    QVERIFY(second.isPlaying());
    QVERIFY(secondEnded.wait(kTimeoutMs));
    QCOMPARE(firstEnded.count(), 0);
}

void TestAudio::unplayableFileStaysSilent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // throws marks the rows where play must raise std::runtime_error, with a message naming the
    // path and containing reason. The other rows must fail without an exception.
    QTest::addColumn<bool>("throws");
    // What the refusal says besides the file's path.
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "missing.wav" << QByteArray() << true << "does not exist";
    QTest::newRow("folder") << "folder.wav" << QByteArray() << true << "it is a folder";
    QTest::newRow("pipe") << "pipe.wav" << QByteArray() << true << "pipe";
    QTest::newRow("broken link") << "gone-link.mp3" << QByteArray() << true << "symbolic link";
    QTest::newRow("not a sound") << "garbage.wav" << QByteArray(20000, 'x') << false << QString();
    // A null QByteArray writes nothing, so the missing-file row leaves no file. QByteArray("") is
    // non-null, so this row writes an empty file.
    QTest::newRow("empty file") << "empty.mp3" << QByteArray("") << false << QString();
}

void TestAudio::unplayableFileStaysSilent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, throws);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    if (name == "folder.wav") {
        QVERIFY(QDir(m_dir.path()).mkpath(name));
    } else if (name == "pipe.wav") {
        // Nobody writes to it: opening it to read would wait forever.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (name == "gone-link.mp3") {
        // The link points at gone.mp3, which is never created.
        QVERIFY(QFile::link(m_dir.filePath("gone.mp3"), path));
    } else if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    // The long tone is started first, so every row also checks that a refused or unplayable file
    // silences what was playing before.
    player.play(m_long);
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 1, kTimeoutMs);
    bool thrown = false;
    try {
        player.play(path);
    } catch (const std::runtime_error &error) {
        thrown = true;
        QVERIFY2(QString::fromUtf8(error.what()).contains(path), error.what());
        QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
    }
    QCOMPARE(thrown, throws);
    // A refused file must stop the player at once. An unplayable one may stop it only after the
    // backend gives up, which the retried check waits for.
    if (throws)
        QVERIFY(!player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), kTimeoutMs);
    QVERIFY(!ended.wait(2000));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(soundingStreams(), 0);
}

void TestAudio::playsMp3()
{
    // The MP3 comes from the program folder and must already exist; it has to sound and play to
    // its end within the longer timeout.
    const QString path = QUELLMARK_APP_DIR "/sound/konami.mp3";
    QVERIFY2(QFile::exists(path), qPrintable(path + " is missing: build the sounds target"));
    QtAudioPlayer player;
    QSignalSpy ended(&player, &AudioPlayer::playedToEnd);
    player.play(path);
    QTRY_COMPARE_WITH_TIMEOUT(soundingStreams(), 1, kTimeoutMs);
    QVERIFY(ended.wait(kTimeoutMs + 10000));
    QVERIFY(!player.isPlaying());
}

QTEST_GUILESS_MAIN(TestAudio)
#include "test_audio.moc"
