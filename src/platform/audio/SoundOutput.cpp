#include "platform/audio/SoundOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace SoundOutput {
namespace {

// Long enough for a live server to answer, short enough to go unnoticed by the operator.
constexpr std::chrono::milliseconds FirstAnswerPatience(1500);

struct Probe
{
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    bool hasOutput = false;
};

std::shared_ptr<Probe> &probe()
{
    static std::shared_ptr<Probe> running;
    return running;
}

}

void startProbe()
{
    if (probe())
        return;
    probe() = std::make_shared<Probe>();
    // The helper may never come back; it shares the answer, not the caller's lifetime.
    std::thread([shared = probe()] {
        const bool hasOutput = !QMediaDevices::defaultAudioOutput().isNull();
        // The first player made anywhere connects the media backend to the server too; made
        // and dropped here, it leaves the backend ready for the window's players.
        if (hasOutput) {
            const QMediaPlayer backend;
        }
        const std::lock_guard<std::mutex> guard(shared->lock);
        shared->done = true;
        shared->hasOutput = hasOutput;
        shared->answered.notify_all();
    }).detach();
}

bool available()
{
    static bool waitedOnce = false;
    startProbe();
    Probe &shared = *probe();
    std::unique_lock<std::mutex> guard(shared.lock);
    if (!waitedOnce) {
        waitedOnce = true;
        shared.answered.wait_for(guard, FirstAnswerPatience, [&shared] { return shared.done; });
    }
    return shared.done && shared.hasOutput;
}

}
