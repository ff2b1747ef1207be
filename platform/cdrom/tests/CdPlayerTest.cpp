/*
 * Drives CCdPlayer first against a fake sound output whose listening the test advances by hand, so
 * that positions and notifications can be checked at exact sector counts, then through the
 * program's real sound output writing to a file. The fixture and each CFakeOutput the installed
 * factory makes share one SFakeSound: the player's writes raise queued, Hear moves frames from
 * queued to played, and Drain blocks until queued is empty or Abort is called. Notifications may
 * come on the player thread, so CNotifications locks and lets the test wait for them with a
 * timeout.
 */
#include "cdrom/CdPlayer.h"

#include "DiscImageFixture.h"
#include "audio/testing/DiskAudio.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace MEL_FILE_LOCAL {

using namespace cdrom;
using namespace std::chrono_literals;

namespace
{
// A sound output whose listener is the test: nothing is heard until the test
// says so.
struct SFakeSound
{
    // Guards every counter and the aborted flag.
    std::mutex mutex;
    std::condition_variable heard; // the player's Drain waits on it
    // Set by Abort and cleared by Flush; it ends Drain's wait with false.
    bool aborted = false;
    // Frames written but not yet heard.
    uint64_t queued = 0;
    // Frames heard since the last Flush; the player's position follows this count.
    uint64_t played = 0;
    // Every frame ever written; Flush never resets it, so a test can total what a whole play
    // wrote.
    uint64_t written = 0;
};

class CFakeOutput : public ICdAudioOutput
{
public:
    explicit CFakeOutput(std::shared_ptr<SFakeSound> sound) : m_sound(std::move(sound)) {}
    bool Write(const int16_t*, size_t frames) override
    {
        std::lock_guard lock(m_sound->mutex);
        m_sound->queued += frames;
        m_sound->written += frames;
        return true;
    }
    uint64_t PlayedFrames() const override
    {
        std::lock_guard lock(m_sound->mutex);
        return m_sound->played;
    }
    bool Drain() override
    {
        std::unique_lock lock(m_sound->mutex);
        // Returns true only once everything queued has been heard; Abort wakes it with false.
        m_sound->heard.wait(lock, [&] { return m_sound->queued == 0 || m_sound->aborted; });
        return !m_sound->aborted;
    }
    void Abort() override
    {
        std::lock_guard lock(m_sound->mutex);
        m_sound->aborted = true;
        m_sound->heard.notify_all();
    }
    void Flush() override
    {
        std::lock_guard lock(m_sound->mutex);
        // Dropping queued and zeroing played makes played count from the start of whatever is
        // written next.
        m_sound->queued = 0;
        m_sound->played = 0;
        m_sound->aborted = false;
    }

private:
    std::shared_ptr<SFakeSound> m_sound;
};

// Collects the notifications of play requests.
class CNotifications
{
public:
    // The callback holds this, so the CNotifications must outlive every player that may still call
    // it.
    CCdPlayer::NotifyFn Catch()
    {
        return [this](ECdNotify how)
        {
            std::lock_guard lock(m_mutex);
            m_codes.push_back(how);
            m_changed.notify_all();
        };
    }
    // The next notification; none within the wait gives an empty optional.
    std::optional<ECdNotify> Next(std::chrono::milliseconds wait = 5s)
    {
        std::unique_lock lock(m_mutex);
        // On timeout the predicate is still false and wait_for returns false, so nothing is
        // popped.
        if (!m_changed.wait_for(lock, wait, [&] { return !m_codes.empty(); }))
            return std::nullopt;
        ECdNotify how = m_codes.front();
        m_codes.pop_front();
        return how;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ECdNotify> m_codes;
};

class CdPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any player exists, so every player in these tests writes into m_sound;
        // TearDown puts back an empty factory.
        SetCdAudioOutputFactory([sound = m_sound] { return std::make_unique<CFakeOutput>(sound); });
        // Track 1 data 1 s, tracks 2 and 3 audio 1 s each, track 4 data.
        m_cue = WriteDiscImage(m_dir.Path(), "mixed",
                               {SDiscTrack::Data(1), SDiscTrack::Audio(1), SDiscTrack::Audio(1), SDiscTrack::Data(1)});
    }
    void TearDown() override { SetCdAudioOutputFactory({}); }

    // Lets the listener hear up to `frames` of what was written.
    void Hear(uint64_t frames)
    {
        std::lock_guard lock(m_sound->mutex);
        // Clamped to queued, so played never runs ahead of written; Hear(UINT64_MAX) hears all
        // that is queued.
        frames = std::min(frames, m_sound->queued);
        m_sound->queued -= frames;
        m_sound->played += frames;
        m_sound->heard.notify_all();
    }
    void WaitForQueued(uint64_t frames)
    {
        // Polls for about 5 s (500 × 10 ms) and returns quietly on timeout, leaving the failure to
        // the checks that follow.
        for (int i = 0; i < 500; ++i)
        {
            {
                std::lock_guard lock(m_sound->mutex);
                if (m_sound->queued >= frames)
                    return;
            }
            std::this_thread::sleep_for(10ms);
        }
    }
    // Listens until the request ends and returns how it ended.
    std::optional<ECdNotify> HearToTheEnd()
    {
        // Each round hears all that is queued, which lets Drain finish, then waits 10 ms for a
        // notification.
        for (int i = 0; i < 500; ++i)
        {
            Hear(UINT64_MAX);
            if (auto how = m_notes.Next(10ms))
                return how;
        }
        return std::nullopt;
    }

    CTempDir m_dir;
    wxString m_cue;
    std::shared_ptr<SFakeSound> m_sound = std::make_shared<SFakeSound>();
    CNotifications m_notes;
};

// Sectors of the fixture disc: data 150–224, audio 225–299 and 300–374, data from 375.
constexpr int32_t kTrack2 = 150 + 75;
constexpr int32_t kTrack3 = 150 + 150;
constexpr int32_t kTrack4 = 150 + 225;
} // namespace

TEST_F(CdPlayerTest, PositionIsWhatWasHeardAndTheEndNotifiesSuccess)
{
    CCdPlayer player(m_cue);
    // Before any play: the first audio track.
    EXPECT_EQ(player.Position(), kTrack2);

    // A 30-sector range from 235 up to, not including, 265.
    player.Play(kTrack2 + 10, kTrack2 + 40, m_notes.Catch());
    EXPECT_TRUE(player.IsPlaying());
    WaitForQueued(12 * kSamplesPerSector);
    // Sectors are queued but none heard, so the position stays at the start.
    EXPECT_EQ(player.Position(), kTrack2 + 10);
    Hear(12 * kSamplesPerSector);
    // Hearing 12 × 588 frames moves the position 12 sectors on: 235 + 12 = 247.
    EXPECT_EQ(player.Position(), kTrack2 + 22);
    EXPECT_EQ(HearToTheEnd(), ECdNotify::Successful);
    EXPECT_FALSE(player.IsPlaying());
    // After success the position is the range's exclusive end.
    EXPECT_EQ(player.Position(), kTrack2 + 40);
}

TEST_F(CdPlayerTest, ReplacedStoppedAndPausedRequestsSayHowTheyEnded)
{
    CCdPlayer player(m_cue);
    player.Play(kTrack2, kTrack3, m_notes.Catch());
    // Replacing a request that has a notification with one that also has one ends the first as
    // Superseded.
    player.Play(kTrack3, 0, m_notes.Catch());
    EXPECT_EQ(m_notes.Next(), ECdNotify::Superseded);
    // The replacement has no notification, so the request before it ends as Aborted, and this one
    // will never notify.
    player.Play(kTrack2, 0, {});
    EXPECT_EQ(m_notes.Next(), ECdNotify::Aborted);
    player.Play(kTrack2, 0, m_notes.Catch());
    player.Stop();
    EXPECT_EQ(m_notes.Next(), ECdNotify::Aborted);
    player.Play(kTrack2, 0, m_notes.Catch());
    player.Pause();
    EXPECT_EQ(m_notes.Next(), ECdNotify::Aborted);
    // Nothing further arrives, so the request without a notification stayed silent when Stop or
    // Pause came.
    EXPECT_FALSE(m_notes.Next(50ms).has_value());
}

TEST_F(CdPlayerTest, PauseKeepsTheHeardPositionAndPlayGoesOnFromIt)
{
    CCdPlayer player(m_cue);
    player.Play(kTrack2, 0, {});
    WaitForQueued(20 * kSamplesPerSector);
    Hear(20 * kSamplesPerSector);
    player.Pause();
    EXPECT_TRUE(player.IsPaused());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Position(), kTrack2 + 20);

    // Play(0, 0) resumes at the heard position 245, not where reading had got to.
    player.Play(0, 0, m_notes.Catch());
    EXPECT_FALSE(player.IsPaused());
    EXPECT_EQ(player.Position(), kTrack2 + 20);
    WaitForQueued(5 * kSamplesPerSector);
    Hear(5 * kSamplesPerSector);
    EXPECT_EQ(player.Position(), kTrack2 + 25);

    player.Stop();
    EXPECT_EQ(player.Position(), kTrack2 + 25);
    player.Rewind();
    // Rewind goes to the first audio track's start, not frame 150, which is data here.
    EXPECT_EQ(player.Position(), kTrack2);
}

TEST_F(CdPlayerTest, PlayKeepsToTheAudioTracks)
{
    CCdPlayer player(m_cue);
    // From inside the leading data track to the end: the two audio tracks.
    player.Play(150 + 5, 0, m_notes.Catch());
    EXPECT_EQ(player.Position(), kTrack2);
    EXPECT_EQ(HearToTheEnd(), ECdNotify::Successful);
    EXPECT_EQ(player.Position(), kTrack4);
    // 150 sectors × 588 frames: exactly the two audio tracks, none of the data.
    EXPECT_EQ(m_sound->written, 150u * kSamplesPerSector);

    // Only the trailing data track is left: nothing to play.
    player.Play(kTrack4 + 5, 0, m_notes.Catch());
    EXPECT_EQ(m_notes.Next(), ECdNotify::Failure);
}

TEST_F(CdPlayerTest, MissingDiscOrSoundOutputFails)
{
    // No disc: the play fails and the position is 0.
    CCdPlayer noDisc(m_dir.File("none.cue"));
    noDisc.Play(kTrack2, 0, m_notes.Catch());
    EXPECT_EQ(m_notes.Next(), ECdNotify::Failure);
    EXPECT_EQ(noDisc.Position(), 0);

    // A factory that gives no output makes the play fail even with a disc present.
    SetCdAudioOutputFactory([] { return nullptr; });
    CCdPlayer player(m_cue);
    player.Play(kTrack2, 0, m_notes.Catch());
    EXPECT_EQ(m_notes.Next(), ECdNotify::Failure);
    EXPECT_FALSE(player.IsPlaying());
}

// Through the program's real sound output (SDL's disk driver, paced in real
// time): the player thread sleeps while the output is full and is woken by it.
class CdPlayerSoundTest : public testing::Test
{
protected:
    CTempDir m_dir;
    audio::test::CDiskOutput m_output{m_dir.File("out.raw")};
    CNotifications m_notes;
};

TEST_F(CdPlayerSoundTest, WholeTrackIsHeardExactlyAndTheEndIsNotified)
{
    const SDiscTrack track = SDiscTrack::Audio(1);
    {
        // The one-second track ends at 150 + 75, which becomes the position after success.
        CCdPlayer player(WriteDiscImage(m_dir.Path(), "one", {track}));
        player.Play(0, 0, m_notes.Catch());
        EXPECT_EQ(m_notes.Next(10s), ECdNotify::Successful);
        EXPECT_EQ(player.Position(), 150 + 75);
    } // the output device closes with the player's stream

    std::vector<int16_t> disc;
    for (int sector = 0; sector < track.frames; ++sector)
    {
        std::vector<short> samples = DiscToneSector(track, sector);
        disc.insert(disc.end(), samples.begin(), samples.end());
    }
    const std::vector<int16_t> heard = m_output.ReadSamples();
    // Searched for rather than compared whole, since the output may hold other samples around the
    // track.
    EXPECT_NE(std::search(heard.begin(), heard.end(), disc.begin(), disc.end()), heard.end())
        << "every sample of the track, in order, without a gap";
}

TEST_F(CdPlayerSoundTest, StopEndsAPlayerWaitingForRoomInTheOutput)
{
    // Four seconds do not fit into the output: the thread waits for the device.
    CCdPlayer player(WriteDiscImage(m_dir.Path(), "long", {SDiscTrack::Audio(4)}));
    player.Play(0, 0, m_notes.Catch());
    // Waits until some sound has been heard, then Stop must wake a thread blocked on the full
    // output.
    ASSERT_TRUE(audio::test::WaitFor([&] { return player.Position() > 150; }));
    player.Stop();
    EXPECT_EQ(m_notes.Next(), ECdNotify::Aborted);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_GT(player.Position(), 150);
    // 150 + 300 is the end of the four-second track, so the play stopped before reaching it.
    EXPECT_LT(player.Position(), 150 + 300);
}

}  // namespace MEL_FILE_LOCAL
