/*
 * Plays and stops background music on the media player and sound effects on the stream output.
 * Each can repeat when it ends if looping was asked for. The loop flag is set by play and cleared
 * by stop, and the end handlers MediaPlayer1Notify and DXAudioOut1Done play again only while it is
 * set.
 */
#include "main/TForm1.h"

#include "platform/audio/AudioPlayer.h"

#include <QFileInfo>

#include <exception>

void TForm1::PlayMusic(const QString &path, AudioPlayer &player, bool loop)
{
    // A blank or missing path returns before anything stops, so music already playing goes on.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return;
    try {
        if (player.isPlaying())
            player.stop();
        // Only the media player keeps loop state; any other player plays the file once.
        if (&player == MediaPlayer1) {
            m_musicLoops = loop;
            m_musicFile = path;
        }
        player.play(path);
    } catch (const std::exception &) {
        // The media player stays silent on a file it cannot play; the show goes on.
    }
}

void TForm1::StopMusic(AudioPlayer &player)
{
    try {
        // Cleared first, so a played-to-end signal that comes after the stop does not start the
        // music again.
        if (&player == MediaPlayer1)
            m_musicLoops = false;
        if (player.isPlaying())
            player.stop();
    } catch (const std::exception &) {
    }
}

void TForm1::MediaPlayer1Notify()
{
    if (m_musicLoops)
        PlayMusic(m_musicFile, *MediaPlayer1, true);
}

void TForm1::PlaySound(const QString &path, bool loop)
{
    if (!QFileInfo(path).isFile())
        return;
    m_loopSound = loop;
    // Set to None first, so if the decoder lookup throws, the state shows no sound playing.
    m_currentInput = StreamDecoder::None;
    m_currentInput = DecoderForFile(path);
    m_soundFile = path;
    // A file no decoder understands stays silent.
    if (m_currentInput != StreamDecoder::None)
        DXAudioOut1->play(path);
}

void TForm1::DXAudioOut1Done()
{
    // Nothing plays again after StopSound, or for a file that no decoder understands.
    if (!m_loopSound || m_currentInput == StreamDecoder::None)
        return;
    try {
        DXAudioOut1->play(m_soundFile);
    } catch (const std::exception &) {
        // A failed replay ends the loop instead of retrying on every end signal.
        m_loopSound = false;
    }
}

void TForm1::StopSound()
{
    // Nothing was started through a decoder, so there is nothing to stop.
    if (m_currentInput == StreamDecoder::None)
        return;
    m_loopSound = false;
    DXAudioOut1->stop();
}
