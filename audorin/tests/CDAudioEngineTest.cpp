/*
 * Tests for CCDAudioEngine against disc images written to a temp directory and listed in
 * MELVORA_CD_DEVICES, so that device N is the Nth image in the list. They cover how engines
 * opening the same drive share one entry of the process-wide device table, and how that entry is
 * released and the later ones move up. They also cover table-of-contents reading for audio, mixed
 * and data discs, the disc identity, and the tray. Range playback with its notifications, pause
 * and resume, and reset-on-stop make up the rest. SetUp writes the list and TearDown removes it.
 */
#include "CDAudioEngine.h"
#include "CDDeviceTable.h"

#include "Config.h"
#include "DiscImageFixture.h"
#include "FakeAppServices.h"
#include "TempDir.h"
#include "audio/testing/DiskAudio.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace MEL_FILE_LOCAL {

using audio::test::WaitFor;

namespace
{
// A window that records the play notifications it receives.
class CNotifyWindow : public wxEvtHandler
{
public:
    CNotifyWindow()
    {
        // Records each notification's code in the order the events arrive.
        Bind(EVT_MCI_NOTIFY, [this](wxCommandEvent& event) { codes.push_back(event.GetInt()); });
    }
    std::vector<int> codes;
};

class CDAudioEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.config = &m_config;
        // Reset on stop is off unless a test turns it on, as the last test does.
        m_config.m_ResetCDRomOnStop = 0;
        // Device 0 holds two audio tracks, device 1 an audio track then a data track, device 2
        // only a data track; the order of the list below is the device numbering.
        m_audio = WriteDiscImage(m_dir.Path(), "audio", {SDiscTrack::Audio(1), SDiscTrack::Audio(1, 660)});
        m_mixed = WriteDiscImage(m_dir.Path(), "mixed", {SDiscTrack::Audio(1), SDiscTrack::Data(2)});
        m_data = WriteDiscImage(m_dir.Path(), "data", {SDiscTrack::Data(2)});
        UseDevices({m_audio, m_mixed, m_data});
    }
    void TearDown() override { wxUnsetEnv("MELVORA_CD_DEVICES"); }

    void UseDevices(const std::vector<wxString>& devices)
    {
        wxString list;
        for (const wxString& device : devices)
            list += (list.empty() ? "" : ":") + device;
        wxSetEnv("MELVORA_CD_DEVICES", list);
    }
    // An entry's OpenCount is the number of engines sharing that drive's device.
    static const SCDDeviceEntry& Entry(int index) { return CCDDeviceTable::Get().Entries()[index]; }

    CTempDir m_dir;
    audio::test::CDiskOutput m_sound{m_dir.File("sound.raw")};
    CConfig m_config;
    CFakeAppServices m_app;
    wxString m_audio, m_mixed, m_data;
};
} // namespace

TEST_F(CDAudioEngineTest, EnginesOfOneDriveShareItsDevice)
{
    CCDAudioEngine first, second, other;
    ASSERT_TRUE(first.Open("DEVICE=0"));
    ASSERT_TRUE(second.Open("DEVICE=0"));
    // The open string is matched without regard to case, as "device=1" shows.
    ASSERT_TRUE(other.Open("device=1"));
    EXPECT_EQ(first.GetDeviceID(), second.GetDeviceID());
    EXPECT_NE(first.GetDeviceID(), other.GetDeviceID());
    EXPECT_EQ(Entry(0).Name, "CD0");
    EXPECT_EQ(Entry(0).OpenCount, 2);
    EXPECT_EQ(Entry(1).Name, "CD1");
    EXPECT_EQ(other.GetDeviceNumber(), 1);
    EXPECT_EQ(other.GetDeviceName(), m_mixed);

    EXPECT_TRUE(first.Close());
    EXPECT_EQ(first.GetDeviceID(), 0u);
    EXPECT_EQ(Entry(0).OpenCount, 1);
    // The second engine still has the shared device after the first one closes.
    EXPECT_EQ(second.IsMediaPresent(), 1);
    EXPECT_TRUE(second.Close());
    // The entry went and the one behind it moved forward.
    EXPECT_EQ(Entry(0).Name, "CD1");
    EXPECT_EQ(Entry(1).Name, "");
    EXPECT_TRUE(other.Close());
    EXPECT_EQ(Entry(0).Name, "");

    // Three drives come from the list; DEVICE=3 is out of range, a DRIVE= string is refused, and a
    // failed open leaves the ID at 0.
    EXPECT_EQ(CCDAudioEngine::GetNumberOfDrives(), 3);
    CCDAudioEngine none;
    EXPECT_FALSE(none.Open("DEVICE=3"));
    EXPECT_FALSE(none.Open("DRIVE=0"));
    EXPECT_EQ(none.GetDeviceID(), 0u);
}

TEST_F(CDAudioEngineTest, AnEngineThatGoesGivesItsDriveBack)
{
    {
        CCDAudioEngine kept, gone;
        ASSERT_TRUE(kept.Open("DEVICE=0"));
        ASSERT_TRUE(gone.Open("DEVICE=0"));
    }
    EXPECT_EQ(Entry(0).Name, "");
    // Drive 0 is another disc now: the next open finds it, not the old one.
    UseDevices({m_data});
    CCDAudioEngine engine;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    EXPECT_EQ(engine.GetDeviceName(), m_data);
    EXPECT_EQ(Entry(0).OpenCount, 1);
}

TEST_F(CDAudioEngineTest, WithoutDeviceEveryStatusIsZero)
{
    // An unopened engine reports zero for every status and its Close and Play return true, but it
    // cannot read information.
    CCDAudioEngine engine;
    EXPECT_EQ(engine.IsMediaPresent(), 0);
    EXPECT_EQ(engine.GetPlayPositionMS(), 0u);
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_FALSE(engine.CanEjectTray());
    EXPECT_TRUE(engine.Close());
    EXPECT_TRUE(engine.Play(0, 0, nullptr));
    EXPECT_FALSE(engine.ReadInformation());
}

TEST_F(CDAudioEngineTest, ReadsTableOfContentsOfAudioMixedAndDataDiscs)
{
    struct Case
    {
        int device;
        bool result;
        bool pureData;
        int tracks;
    };
    // ReadInformation succeeds only for the pure audio disc; the mixed disc fails yet still counts
    // its two tracks, and only the data disc is reported as pure data.
    for (const Case& c : {Case{0, true, false, 2}, Case{1, false, false, 2}, Case{2, false, true, 1}})
    {
        CCDAudioEngine engine;
        ASSERT_TRUE(engine.Open(wxString::Format("DEVICE=%d", c.device)));
        EXPECT_EQ(engine.ReadInformation(), c.result) << c.device;
        EXPECT_EQ(engine.IsPureDataCD(), c.pureData) << c.device;
        EXPECT_EQ(engine.GetNumberOfTracks(), c.tracks) << c.device;
        EXPECT_FALSE(engine.IsCDExtra());
        engine.Close();
    }

    CCDAudioEngine engine;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    ASSERT_TRUE(engine.ReadInformation());
    // Track 0 starts at 2000 ms and track 1 at 3000 ms with 1000 ms length. Index 2, one past the
    // last track, has length 0 and starts at 4000 ms, the disc's end; index 3 gives 0. Total time
    // is 4000 - 2000 = 2000 ms. Positions 1000 (before the start) and 4000 (the end) lie in no
    // track, giving -1.
    EXPECT_EQ(engine.GetTrackStartPositionMS(0), 2000u);
    EXPECT_EQ(engine.GetStartPositionMS(), 2000u);
    EXPECT_EQ(engine.GetTrackStartPositionMS(1), 3000u);
    EXPECT_EQ(engine.GetTrackLengthMS(1), 1000u);
    EXPECT_EQ(engine.GetTrackLengthMS(2), 0u);
    EXPECT_EQ(engine.GetTrackStartPositionMS(2), 4000u);
    EXPECT_EQ(engine.GetTrackStartPositionMS(3), 0u);
    EXPECT_EQ(engine.GetTotalTime(), 2000);
    EXPECT_EQ(engine.GetTrackFromPosition(2999), 0);
    EXPECT_EQ(engine.GetTrackFromPosition(3000), 1);
    EXPECT_EQ(engine.GetTrackFromPosition(4000), -1);
    EXPECT_EQ(engine.GetTrackFromPosition(1000), -1);
    engine.Close();
}

TEST_F(CDAudioEngineTest, IdentityFollowsTheTableOfContentsAndAFailedReadClearsIt)
{
    const wxString copy = WriteDiscImage(m_dir.Path(), "copy", {SDiscTrack::Audio(1, 300), SDiscTrack::Audio(1, 900)});
    const wxString longer = WriteDiscImage(m_dir.Path(), "longer", {SDiscTrack::Audio(1), SDiscTrack::Audio(1.2)});
    UseDevices({m_audio, copy, longer});
    std::vector<wxString> identities;
    for (int device = 0; device < 3; ++device)
    {
        CCDAudioEngine engine;
        ASSERT_TRUE(engine.Open(wxString::Format("DEVICE=%d", device)));
        ASSERT_TRUE(engine.ReadInformation());
        identities.push_back(engine.GetIdentity());
        engine.Close();
    }
    EXPECT_FALSE(identities[0].empty());
    // Device 1 has the same track layout as device 0 with other sound, so the identity follows the
    // layout alone; device 2's longer track gives another identity.
    EXPECT_EQ(identities[0], identities[1]); // same table of contents, other sound
    EXPECT_NE(identities[0], identities[2]);

    CCDAudioEngine engine;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    ASSERT_TRUE(engine.ReadInformation());
    EXPECT_TRUE(engine.CanEjectTray());
    // With the tray open the media is gone, ReadInformation fails and clears identity, track
    // count, total time and starts; after closing the tray a new read gives back the same
    // identity.
    engine.OpenTray(true);
    EXPECT_EQ(engine.IsMediaPresent(), 0);
    EXPECT_FALSE(engine.ReadInformation());
    EXPECT_EQ(engine.GetIdentity(), "");
    EXPECT_EQ(engine.GetNumberOfTracks(), 0);
    EXPECT_EQ(engine.GetTotalTime(), 0);
    EXPECT_EQ(engine.GetTrackStartPositionMS(0), 0u);
    engine.CloseTray(true);
    EXPECT_EQ(engine.IsMediaPresent(), 1);
    EXPECT_TRUE(engine.ReadInformation());
    EXPECT_EQ(engine.GetIdentity(), identities[0]);
    engine.Close();
}

TEST_F(CDAudioEngineTest, PlaysARangeAndNotifiesItsEnd)
{
    CCDAudioEngine engine;
    CNotifyWindow window;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    // The end given first: the two are swapped.
    EXPECT_TRUE(engine.Play(3400, 3000, &window));
    EXPECT_TRUE(engine.IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return !window.codes.empty(); }));
    EXPECT_EQ(window.codes, std::vector<int>{MCI_NOTIFY_SUCCESSFUL});
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_NEAR(engine.GetPlayPositionMS(), 3400u, 14);

    // A request replaced by another with a window, then stopped.
    window.codes.clear();
    // The second Play supersedes the first request, whose window gets MCI_NOTIFY_SUPERSEDED; Stop
    // then aborts the second with MCI_NOTIFY_ABORTED, in that order.
    engine.Play(2000, 0, &window);
    engine.Play(3000, 0, &window);
    engine.Stop();
    ASSERT_TRUE(WaitFor([&] { return window.codes.size() == 2; }));
    EXPECT_EQ(window.codes, (std::vector<int>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED}));
    engine.Close();

    // The disc was heard: the output holds the tone.
    std::vector<int16_t> samples = m_sound.ReadSamples();
    // A sample above 4000 shows that the disc's sound reached the output, not silence.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s > 4000; }));
}

TEST_F(CDAudioEngineTest, PauseHoldsThePositionAndResumePlaysOn)
{
    CCDAudioEngine engine;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    engine.Play(2000, 0, nullptr);
    ASSERT_TRUE(WaitFor([&] { return engine.GetPlayPositionMS() >= 2200; }));
    EXPECT_TRUE(engine.Pause(true));
    EXPECT_FALSE(engine.IsPlaying());
    const uint32_t paused = engine.GetPlayPositionMS();
    // The position is unchanged after 100 ms, so the pause holds it.
    wxMilliSleep(100);
    EXPECT_EQ(engine.GetPlayPositionMS(), paused);

    EXPECT_TRUE(engine.Pause(false));
    EXPECT_TRUE(engine.IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return engine.GetPlayPositionMS() > paused; }));
    // Resuming goes on from the paused position, less than a second past it.
    EXPECT_LT(engine.GetPlayPositionMS(), paused + 1000);
    engine.Stop();
    engine.Close();
}

TEST_F(CDAudioEngineTest, StopWithResetReopensTheDriveUnlessItIsShared)
{
    // With reset on, Stop reopens the drive under a new nonzero ID, and the position returns to
    // the disc's start at 2000 ms.
    m_config.m_ResetCDRomOnStop = 1;
    CCDAudioEngine engine;
    ASSERT_TRUE(engine.Open("DEVICE=0"));
    engine.Play(3000, 0, nullptr);
    ASSERT_TRUE(WaitFor([&] { return engine.GetPlayPositionMS() >= 3100; }));
    const uint32_t before = engine.GetDeviceID();
    EXPECT_TRUE(engine.Stop());
    EXPECT_NE(engine.GetDeviceID(), before);
    EXPECT_NE(engine.GetDeviceID(), 0u);
    EXPECT_EQ(engine.GetPlayPositionMS(), 2000u); // a fresh device starts at the disc's start

    // While another engine shares drive 0, Stop does not reopen it: the engine keeps the shared ID
    // and the count stays at 2.
    CCDAudioEngine shared;
    ASSERT_TRUE(shared.Open("DEVICE=0"));
    const uint32_t sharedID = shared.GetDeviceID();
    EXPECT_TRUE(engine.Stop());
    EXPECT_EQ(engine.GetDeviceID(), sharedID);
    EXPECT_EQ(Entry(0).OpenCount, 2);

    // With reset off, Stop keeps the position where playback reached.
    m_config.m_ResetCDRomOnStop = 0;
    engine.Play(3000, 0, nullptr);
    ASSERT_TRUE(WaitFor([&] { return engine.GetPlayPositionMS() >= 3100; }));
    engine.Stop();
    EXPECT_GE(engine.GetPlayPositionMS(), 3100u);
    shared.Close();
    engine.Close();
}

}  // namespace MEL_FILE_LOCAL
