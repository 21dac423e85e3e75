#pragma once

#include "platform/audio/AudioPlayer.h"

#include <QMediaPlayer>

#include <functional>

class QAudioOutput;

// Plays sound files through Qt Multimedia. Each instance owns its own output stream, so
// several of them can sound at once.
class QtAudioPlayer : public AudioPlayer
{
    Q_OBJECT
public:
    explicit QtAudioPlayer(QObject *parent = nullptr);

    void play(const QString &path) override;
    void stop() override;
    bool isPlaying() const override;

private:
    void onMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onErrorOccurred();
    // Runs work once the backend has finished delivering the current event.
    void afterThisEvent(const std::function<void()> &work);

    // Made at the first play that has an output to play on: making them connects to the sound
    // server, which can take as long as the server likes.
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    bool m_playing = false;
    // Bumped by every stop(), and so by every play(): news from an earlier run is dropped.
    quint64 m_run = 0;
};
