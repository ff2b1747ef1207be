#include "PlaySound.h"

#include "AudioPlayer.h"
#include "SoundFileSource.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace audio
{

namespace
{
// The one channel of notification sounds. Function-static so that it is
// stopped (its thread joined) when the program ends.
struct SSoundChannel
{
    std::mutex lock;
    CAudioPlayer player;
};

SSoundChannel& Channel()
{
    static SSoundChannel channel;
    return channel;
}

bool IsBusy(CAudioPlayer& player)
{
    return player.IsPlaying();
}

// A finished sound gives its output back, so the device can close when
// nothing else plays.
void ReleaseFinished()
{
    SSoundChannel& channel = Channel();
    std::lock_guard lock(channel.lock);
    if (channel.player.IsFinished())
        channel.player.SetSource(nullptr);
}
} // namespace

bool PlaySoundFile(const wxString& path, bool wait)
{
    SSoundChannel& channel = Channel();
    {
        std::lock_guard lock(channel.lock);
        if (IsBusy(channel.player))
            return false;
        std::unique_ptr<CSoundFileSource> source = CSoundFileSource::Open(path);
        if (!source)
            return false;
        channel.player.SetSource(std::move(source));
        channel.player.SetFinishedHandler(&ReleaseFinished);
        if (!channel.player.Play(0))
        {
            channel.player.SetSource(nullptr);
            return false;
        }
    }
    while (wait)
    {
        {
            std::lock_guard lock(channel.lock);
            if (!IsBusy(channel.player))
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (wait)
        ReleaseFinished();
    return true;
}

bool IsSoundFilePlaying()
{
    SSoundChannel& channel = Channel();
    std::lock_guard lock(channel.lock);
    return IsBusy(channel.player);
}

void StopSoundFile()
{
    SSoundChannel& channel = Channel();
    std::lock_guard lock(channel.lock);
    channel.player.SetSource(nullptr);
}

} // namespace audio
