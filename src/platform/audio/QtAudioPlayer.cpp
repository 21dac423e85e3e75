#include "platform/audio/QtAudioPlayer.h"

#include "platform/files/RegularFile.h"
#include "platform/audio/SoundOutput.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

QtAudioPlayer::QtAudioPlayer(QObject *parent)
    : AudioPlayer(parent)
{
    // Asked now, the sound system has answered by the time the first file plays.
    SoundOutput::startProbe();
}

void QtAudioPlayer::play(const QString &path)
{
    stop();
    const QFileInfo info(path);
    // Never waits on a pipe or a device in the file's place.
    if (const RegularFile file = OpenRegularFile(path); !file.file)
        throw std::runtime_error("Cannot play the sound file " + path.toStdString() + ": "
                                 + file.problem.toStdString());
    // With no output to play on, the player stays silent as it does on any device error.
    if (!SoundOutput::available())
        return;
    if (m_player == nullptr) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &QtAudioPlayer::onMediaStatusChanged);
        connect(m_player, &QMediaPlayer::errorOccurred, this, &QtAudioPlayer::onErrorOccurred);
    }

    m_playing = true;
    // stop() unloaded the file, so even the same file is loaded afresh: rewinding a finished
    // stream in place can leave GStreamer's pulse sink stalled for good.
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    m_player->play();
}

void QtAudioPlayer::stop()
{
    ++m_run;
    m_playing = false;
    // Unloading closes the output stream at once; a merely stopped player keeps it open.
    if (m_player != nullptr)
        m_player->setSource(QUrl());
}

bool QtAudioPlayer::isPlaying() const
{
    return m_playing;
}

void QtAudioPlayer::onMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia || !m_playing)
        return;
    m_playing = false;
    // Handlers restart the file from here; they must not re-enter the backend while it is
    // still delivering this status change.
    afterThisEvent([this] { Q_EMIT playedToEnd(); });
}

void QtAudioPlayer::onErrorOccurred()
{
    // A file the backend cannot decode simply stays silent. Unloading waits for the backend
    // to finish reporting the error.
    m_playing = false;
    afterThisEvent([this] { stop(); });
}

void QtAudioPlayer::afterThisEvent(const std::function<void()> &work)
{
    // A play() or stop() in between makes the work stale: it belongs to an older run.
    const quint64 run = m_run;
    QMetaObject::invokeMethod(
        this,
        [this, run, work] {
            if (run == m_run)
                work();
        },
        Qt::QueuedConnection);
}
