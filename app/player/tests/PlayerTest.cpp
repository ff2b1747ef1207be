#include "player/Player.h"

#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "DiscImageFixture.h"
#include "FakeAppServices.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cmath>
#include <deque>
#include <string>

namespace MEL_FILE_LOCAL {

using audio::test::WaitFor;

namespace
{
// Records what the player asks of its window and answers its questions.
class CFakePlayerHost : public IPlayerHost
{
public:
    void InvalidateButtons() override {}
    void UpdatePlayerDisplay(long positionMS, bool fullRedraw) override
    {
        if (fullRedraw && positionMS != 0)
            displayed.push_back(positionMS);
        else if (positionMS != 0)
            followed.push_back(positionMS);
    }
    void BlinkTens() override {}
    void DrawBusyLight(bool) override {}
    void ScrollTitleLine() override { ++titleSteps; }
    void SetActiveTrackRow(int) override {}
    void UpdateFastJump() override {}
    void SetBusyCursor(bool) override {}
    void PlaySoundEvent(int event) override { sounds.push_back(event); }
    int MessageResBox(unsigned id, long) override
    {
        messages.push_back(static_cast<int>(id));
        return answer;
    }
    void ErrorResBox(unsigned id) override { messages.push_back(static_cast<int>(id)); }
    void ShowNotAudioCDNotice() override { ++notAudioNotices; }
    void StoreCDData() override {}
    void ShowCDData() override {}
    bool SaveCurrentCD() override
    {
        ++saves;
        return true;
    }
    void EnableCDControls(bool) override {}
    void ClearCDPanel() override {}
    void SetCDTitleText() override {}
    void RefreshTrackLength(int, uint32_t) override {}
    void RebuildTrackMenu() override {}
    void CloseDiscWindows() override {}
    void SetLyricsTrack(int) override {}
    void OpenCoverWindow() override { ++coverWindows; }
    void OpenCDDataEditor() override { ++editors; }
    bool SearchCDInArchive(bool) override
    {
        ++archiveSearches;
        return false;
    }
    void LoadVirtualCDFiles(const wxString&) override {}
    void TakeCDExtraIntoRecord() override {}
    bool RunProgramDialog(const std::vector<int>&, std::vector<int>& result) override
    {
        result = program;
        return true;
    }
    void RunEditABDialog() override { ++abDialogs; }
    int RunChooseDriveDialog() override { return chosenDrive; }
    void ShowDriveSwitched(int) override {}
    bool IsFullScreenPlugInActive() override { return false; }
    int GetCommandLineTrack() override { return commandLineTrack; }
    void ClearCommandLineTrack() override { commandLineTrack = 0; }
    void StartWindTimer(int) override { windTimer = true; }
    void StopWindTimer() override { windTimer = false; }

    std::vector<int> sounds;
    std::vector<int> messages;
    std::vector<long> displayed;
    // Positions of the display's redraws between full ones.
    std::vector<long> followed;
    std::vector<int> program;
    int answer = wxID_YES;
    int notAudioNotices = 0;
    int saves = 0;
    int coverWindows = 0;
    int editors = 0;
    int archiveSearches = 0;
    int abDialogs = 0;
    int titleSteps = 0;
    int chosenDrive = -1;
    int commandLineTrack = 0;
    bool windTimer = false;
};

// Four tracks of three seconds, each a tone of its own.
const std::vector<int> kTones = {300, 700, 1100, 1500};

// The tones heard, in order: the output cut into 50 ms pieces, each piece's
// tone taken from its zero crossings over the frames that sound, and matched
// to the nearest track tone. A tone counts when two pieces in a row have it,
// so a piece cut by a pause or a jump does not.
std::vector<int> TonesHeard(const std::vector<int16_t>& samples)
{
    constexpr size_t kPiece = 2205; // frames
    constexpr int kSilence = 0;
    std::vector<int> pieces;
    for (size_t start = 0; start + kPiece * 2 <= samples.size(); start += kPiece * 2)
    {
        int crossings = 0;
        int sounding = 0;
        int lastSign = 0;
        for (size_t f = 0; f < kPiece; ++f)
        {
            const int16_t sample = samples[start + 2 * f];
            if (sample == 0)
                continue;
            const int sign = sample > 0 ? 1 : -1;
            crossings += lastSign != 0 && sign != lastSign;
            lastSign = sign;
            ++sounding;
        }
        if (sounding < static_cast<int>(kPiece) / 4)
        {
            pieces.push_back(kSilence);
            continue;
        }
        const double hz = crossings / 2.0 / (sounding / 44100.0);
        int best = kTones.front();
        for (int tone : kTones)
            if (std::abs(tone - hz) < std::abs(best - hz))
                best = tone;
        pieces.push_back(best);
    }
    std::vector<int> heard;
    for (size_t i = 1; i < pieces.size(); ++i)
    {
        if (pieces[i] != kSilence && pieces[i] == pieces[i - 1] && (heard.empty() || heard.back() != pieces[i]))
            heard.push_back(pieces[i]);
    }
    return heard;
}

class PlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.config = &m_config;
        m_config.m_ResetCDRomOnStop = 0;
        m_config.m_AutoDateToday = 0;
        std::vector<SDiscTrack> tracks;
        for (int tone : kTones)
            tracks.push_back(SDiscTrack::Audio(3, tone));
        m_disc = WriteDiscImage(m_dir.Path(), "tones", tracks);
        UseDevices({m_disc});
        ASSERT_TRUE(wxCopyFile(TemplateCatalog(), m_dir.File("catalog.mvk")));
        ASSERT_EQ(m_db.Open(m_dir.File("catalog.mvk")), 1);
        m_record.SetDataBase(&m_db);
        ASSERT_TRUE(m_cd.Open(0));
    }
    void TearDown() override
    {
        m_cd.Stop();
        m_cd.Close();
        wxUnsetEnv("MELVORA_CD_DEVICES");
    }

    void UseDevices(const std::vector<wxString>& devices)
    {
        wxString list;
        for (const wxString& device : devices)
            list += (list.empty() ? "" : ":") + device;
        wxSetEnv("MELVORA_CD_DEVICES", list);
    }

    // Two ticks of the 500 ms timer: one poll.
    void Poll()
    {
        m_player.OnTimer(CPlayer::TimerPoll);
        m_player.OnTimer(CPlayer::TimerPoll);
    }
    void Recognise()
    {
        Poll();
        ASSERT_TRUE(m_player.m_bCDPresent);
    }
    // The timer runs as in the program (a poll a second, after the sound
    // moved on) until the condition holds.
    bool TickUntil(const std::function<bool()>& condition, int seconds = 20)
    {
        for (int tick = 0; tick < seconds * 2; ++tick)
        {
            if (condition())
                return true;
            wxMilliSleep(500);
            wxTheApp->ProcessPendingEvents();
            m_player.OnTimer(CPlayer::TimerPoll);
        }
        return condition();
    }
    long Position() { return m_cd.GetPlayPositionMS(); }
    long Start(int track) { return static_cast<long>(m_cd.GetTrackStartPositionMS(track)); }
    bool ReachedInTrack(int track, long ms)
    {
        return WaitFor([&] { return Position() >= Start(track) + ms; });
    }

    CTempDir m_dir;
    audio::test::CDiskOutput m_sound{m_dir.File("sound.raw")};
    CConfig m_config;
    CFakeAppServices m_app;
    wxString m_disc;
    CDataBase m_db;
    CCD m_record;
    CVirtualCD m_cd;
    CFakePlayerHost m_host;
    std::deque<int> m_randoms;
    CPlayer m_player{m_cd,
                     m_record,
                     m_db,
                     m_config,
                     m_host,
                     [this](int low, int)
                     {
                         if (m_randoms.empty())
                             return low;
                         const int r = m_randoms.front();
                         m_randoms.pop_front();
                         return r;
                     }};
};
} // namespace

TEST_F(PlayerTest, TransportPlaysTheTracksAskedFor)
{
    Recognise();
    m_host.sounds.clear();
    m_player.PlayTrack(2);
    ASSERT_TRUE(ReachedInTrack(2, 400));
    EXPECT_EQ(m_player.PauseCD(), 1);
    const long paused = Position();
    wxMilliSleep(200);
    EXPECT_EQ(Position(), paused);
    // Next keeps a paused player paused at the new track.
    m_player.NextTrack();
    EXPECT_EQ(m_player.m_nCurrentTrack, 3);
    EXPECT_TRUE(m_player.m_bPaused);
    m_player.PlayCD(); // resumes
    EXPECT_FALSE(m_player.m_bPaused);
    ASSERT_TRUE(ReachedInTrack(3, 400));
    // Within three seconds of its start Previous goes to the track before.
    m_player.PreviousTrack();
    EXPECT_EQ(m_player.m_nCurrentTrack, 2);
    ASSERT_TRUE(ReachedInTrack(2, 400));
    m_player.OnStopCD();
    EXPECT_FALSE(m_player.m_bPlaying);
    EXPECT_EQ(m_host.sounds, (std::vector<int>{1, 6, 0, 7, 2}));
    m_cd.Close();
    EXPECT_EQ(TonesHeard(m_sound.ReadSound()), (std::vector<int>{1100, 1500, 1100}));
}

TEST_F(PlayerTest, NextAndPreviousAtTheEdges)
{
    Recognise();
    m_player.PlayTrack(3);
    m_host.sounds.clear();
    m_player.NextTrack(); // last track: nothing, no sound
    EXPECT_EQ(m_player.m_nCurrentTrack, 3);
    EXPECT_TRUE(m_host.sounds.empty());
    m_player.PlayTrack(0);
    ASSERT_TRUE(ReachedInTrack(0, 100));
    m_player.PreviousTrack(); // first track: restarts
    EXPECT_EQ(m_player.m_nCurrentTrack, 0);
    EXPECT_LT(Position(), Start(0) + 1000);
    // Pause while stopped: Play then resumes instead of starting.
    m_player.OnStopCD();
    m_player.PauseCD();
    EXPECT_TRUE(m_player.m_bPaused);
    m_player.PlayCD();
    EXPECT_TRUE(m_player.m_bPlaying);
    EXPECT_FALSE(m_player.m_bPaused);
}

TEST_F(PlayerTest, ANewDiscIsFoundInTheCatalogOrOfferedAsNew)
{
    m_config.m_AutoDateToday = 1;
    m_config.m_AutoNewOpen = 1;
    m_config.m_OnStart = 1;
    m_config.m_OnNewCD = 0;
    Poll();
    ASSERT_TRUE(m_player.m_bCDPresent);
    EXPECT_EQ(m_host.sounds, (std::vector<int>{4, 5, 0})); // new disc, then OnStart plays it
    EXPECT_TRUE(m_player.m_bPlaying);
    EXPECT_EQ(m_record.m_IDCD, 0);
    EXPECT_EQ(m_record.GetTrackCount(), 4);
    EXPECT_EQ(m_record.GetTrack(4)->m_dwStartPosition, Start(4));
    EXPECT_FALSE(m_record.GetIdentity()->m_szIdentity.empty());
    EXPECT_EQ(m_record.m_szDatum.length(), 8u);
    EXPECT_EQ(m_host.archiveSearches, 1);
    EXPECT_EQ(m_host.editors, 1);

    // The user stores it with a default program naming tracks the disc lacks,
    // and lends it.
    m_record.m_szTitel = "Tones";
    m_record.GetArtist()->m_szArtistName = "Sine";
    m_record.m_szBildDatei = "cover.jpg";
    m_record.GetPrograms()->SetDefault(m_record.GetPrograms()->Store("Best", "3, 0, 9, x, 2"));
    ASSERT_TRUE(m_record.Write());
    const long id = m_record.m_IDCD;
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO VerlieheneCDs (IDCD, VerliehenAn) VALUES (?, 'Eva')", DbValues(id)));

    // Out of the drive (the image's file goes) and in again.
    ASSERT_TRUE(wxRenameFile(m_disc, m_disc + ".out"));
    m_host.sounds.clear();
    Poll();
    EXPECT_FALSE(m_player.m_bCDPresent);
    EXPECT_FALSE(m_player.m_bPlaying);
    EXPECT_EQ(m_host.sounds, std::vector<int>{3});
    ASSERT_TRUE(wxRenameFile(m_disc + ".out", m_disc));
    m_config.m_AutoShowCover = 1;
    m_host.answer = wxID_YES;
    Poll();
    ASSERT_TRUE(m_player.m_bCDPresent);
    EXPECT_EQ(m_record.m_IDCD, id);
    EXPECT_EQ(m_record.m_szTitel, "Tones");
    EXPECT_EQ(m_record.GetTrack(1)->m_dwStartPosition, Start(1));
    EXPECT_FALSE(m_player.m_bPlaying); // OnNewCD 0
    EXPECT_TRUE(m_player.m_bProgram);
    EXPECT_EQ(m_player.m_PlayList, (std::vector<int>{3, 2}));
    EXPECT_EQ(m_host.messages, std::vector<int>{518});
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM VerlieheneCDs"), 0);
    EXPECT_EQ(m_host.coverWindows, 1);
    EXPECT_EQ(m_host.editors, 1);
    EXPECT_EQ(m_host.archiveSearches, 1);
}

TEST_F(PlayerTest, ARecordOfNothingReadIsNeverStored)
{
    // The import re-reads only a disc that is there.
    ASSERT_TRUE(wxRenameFile(m_disc, m_disc + ".out"));
    m_player.ReReadAfterImport();
    EXPECT_FALSE(m_player.m_bCDPresent);
    // Recognised without a disc (as the import used to): the record read is
    // empty, and the removal does not store it.
    m_player.NewCDInserted(true);
    EXPECT_TRUE(CPlayer::IsEmptyDiscRecord(m_record));
    Poll();
    EXPECT_FALSE(m_player.m_bCDPresent);
    EXPECT_EQ(m_host.saves, 0);
    ASSERT_TRUE(wxRenameFile(m_disc + ".out", m_disc));
    Recognise();
    ASSERT_TRUE(wxRenameFile(m_disc, m_disc + ".out"));
    Poll();
    EXPECT_EQ(m_host.saves, 1);
}

TEST_F(PlayerTest, AProgramPlaysOnFollowsItsOrderAndStops)
{
    Recognise();
    m_host.program = {2, 3, 1};
    m_player.RunProgramDialog();
    ASSERT_TRUE(m_player.m_bProgram);
    m_player.PlayCD();
    EXPECT_EQ(m_player.m_nCurrentTrack, 1);
    ASSERT_TRUE(TickUntil([&] { return !m_player.m_bPlaying; }));
    // The program stays for the next Play; its position starts again.
    EXPECT_TRUE(m_player.m_bProgram);
    EXPECT_EQ(m_player.m_nPlayListPos, 0);
    m_cd.Close();
    EXPECT_EQ(TonesHeard(m_sound.ReadSound()), (std::vector<int>{700, 1100, 300}));
}

TEST_F(PlayerTest, ShuffleFollowsTheRandomSourceAndEndsWithStop)
{
    Recognise();
    // The first exchange swaps entries 0 and 3; the other 499 draw one index twice.
    m_randoms = {0, 3};
    m_player.ShufflePlay();
    EXPECT_TRUE(m_player.m_bShuffle);
    EXPECT_EQ(m_player.m_PlayList, (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(m_player.m_nCurrentTrack, 3);
    ASSERT_TRUE(ReachedInTrack(3, 300));
    m_player.NextTrack();
    ASSERT_TRUE(ReachedInTrack(1, 300));
    // A-B is refused while shuffle decides the order.
    m_player.ToggleABSpan();
    EXPECT_EQ(m_host.messages, std::vector<int>{333});
    m_player.OnStopCD();
    EXPECT_FALSE(m_player.m_bShuffle);
    EXPECT_TRUE(m_player.m_PlayList.empty());
    m_cd.Close();
    EXPECT_EQ(TonesHeard(m_sound.ReadSound()), (std::vector<int>{1500, 700}));
}

TEST_F(PlayerTest, ShuffleOfOneTrackPlaysIt)
{
    const wxString single = WriteDiscImage(m_dir.Path(), "single", {SDiscTrack::Audio(1, 700)});
    m_cd.Close();
    UseDevices({single});
    ASSERT_TRUE(m_cd.Open(0));
    Recognise();
    m_player.ShufflePlay();
    EXPECT_EQ(m_player.m_PlayList, std::vector<int>{1});
    EXPECT_TRUE(m_player.m_bPlaying);
    EXPECT_TRUE(WaitFor([&] { return Position() > Start(0); }));
}

TEST_F(PlayerTest, RepeatRestartsTheTrackAndTheDisc)
{
    Recognise();
    m_player.CycleRepeatMode();
    ASSERT_EQ(m_player.m_nRepeatMode, CPlayer::RepeatTrack);
    m_player.PlayTrack(1);
    ASSERT_TRUE(ReachedInTrack(1, 1500));
    // One second before the track's end it starts again.
    ASSERT_TRUE(TickUntil([&] { return Position() < Start(1) + 1000; }, 6));
    EXPECT_EQ(m_player.m_nCurrentTrack, 1);

    // Repeat all, plain order: at the end of the disc stop, then play from the start.
    m_player.CycleRepeatMode();
    m_player.PlayTrack(3);
    m_host.sounds.clear();
    ASSERT_TRUE(TickUntil([&] { return !m_host.sounds.empty(); }, 6));
    EXPECT_EQ(m_host.sounds, (std::vector<int>{2, 0}));
    EXPECT_TRUE(m_player.m_bPlaying);
    EXPECT_LT(Position(), Start(1));
    // A removed disc ends every mode.
    ASSERT_TRUE(wxRenameFile(m_disc, m_disc + ".out"));
    Poll();
    EXPECT_EQ(m_player.m_nRepeatMode, CPlayer::RepeatOff);
    ASSERT_TRUE(wxRenameFile(m_disc + ".out", m_disc));
}

TEST_F(PlayerTest, ARemovedDiscStopsItsSound)
{
    Recognise();
    m_player.PlayTrack(1);
    ASSERT_TRUE(ReachedInTrack(1, 300));
    ASSERT_TRUE(wxRenameFile(m_disc, m_disc + ".out"));
    Poll();
    EXPECT_FALSE(m_player.m_bCDPresent);
    EXPECT_FALSE(m_player.m_bPlaying);
    EXPECT_FALSE(m_cd.IsPlaying()) << "the sound ends with the disc";
    ASSERT_TRUE(wxRenameFile(m_disc + ".out", m_disc));
}

TEST_F(PlayerTest, IntroPlaysTheMiddleOfEachTrackAndStopsAfterTheLast)
{
    m_config.m_IntroStart = -1;
    m_config.m_IntroSeconds = 1;
    Recognise();
    m_player.StartIntro();
    EXPECT_TRUE(m_player.m_bIntro);
    // A 3-second track's intro: 1.0 s to 2.0 s.
    const long first = Position();
    EXPECT_GE(first, Start(0) + 1000);
    EXPECT_LT(first, Start(0) + 1200);
    ASSERT_TRUE(WaitFor([&] { return Position() >= Start(0) + 1300; }));
    m_player.NextTrack();
    EXPECT_EQ(m_player.m_nIntroTrack, 1);
    ASSERT_TRUE(TickUntil([&] { return m_player.m_nIntroTrack == 3; }));
    ASSERT_TRUE(TickUntil([&] { return !m_player.m_bPlaying; }));
    EXPECT_FALSE(m_player.m_bIntro);
    m_cd.Close();
    EXPECT_EQ(TonesHeard(m_sound.ReadSound()), (std::vector<int>{300, 700, 1100, 1500}));

    // Play while an intro plays ends intro mode and the track plays on.
    m_cd.Open(0);
    m_player.StartIntro();
    m_player.PlayCD();
    EXPECT_FALSE(m_player.m_bIntro);
    EXPECT_TRUE(m_player.m_bPlaying);
}

TEST_F(PlayerTest, ABSpanRepeatsUntilTheThirdPress)
{
    Recognise();
    m_player.ToggleABSpan(); // not playing: the edit dialog
    EXPECT_EQ(m_host.abDialogs, 1);
    m_player.PlayTrack(0);
    ASSERT_TRUE(ReachedInTrack(0, 300));
    m_player.ToggleABSpan();
    const long a = m_player.m_nPosA;
    EXPECT_GT(a, 0);
    ASSERT_TRUE(ReachedInTrack(0, 800));
    m_player.ToggleABSpan();
    EXPECT_TRUE(m_player.m_bABActive);
    const long b = m_player.m_nPosB;
    // At B the CD object reports the end of the range and A follows.
    ASSERT_TRUE(WaitFor([&] { return Position() >= b - 20; }));
    ASSERT_TRUE(WaitFor([&] { return Position() < b - 100; }));
    EXPECT_GE(Position(), a - 20);
    m_player.ToggleABSpan();
    EXPECT_FALSE(m_player.m_bABActive);
    EXPECT_EQ(m_player.m_nPosA, 0);
    ASSERT_TRUE(ReachedInTrack(0, b - Start(0) + 300));
}

TEST_F(PlayerTest, KeypadPlaysTracksAndForgetsAPendingTen)
{
    std::vector<SDiscTrack> tracks(25, SDiscTrack::Audio(0.5, 0));
    const wxString many = WriteDiscImage(m_dir.Path(), "many", tracks);
    m_cd.Close();
    UseDevices({many});
    ASSERT_TRUE(m_cd.Open(0));
    Recognise();
    struct Case
    {
        const char* name;
        std::vector<unsigned> keys;
        int track; // 0-based; -1: nothing played
    };
    const Case cases[] = {
        {"key 7", {5007}, 6},
        {"+10 +10 key 5", {5045, 5045, 5005}, 24},
        {"+10 key 0", {5045, 5044}, 9},
        {"key 0 alone", {5044}, -1},
        {"+10 refused beyond the disc", {5045, 5045, 5045, 5001}, 20},
        {"no key past 5045", {5046}, -1},
    };
    for (const Case& c : cases)
    {
        m_player.OnStopCD();
        m_player.m_nCurrentTrack = -1;
        for (unsigned key : c.keys)
            m_player.OnTrackKey(key);
        EXPECT_EQ(m_player.m_bPlaying, c.track >= 0) << c.name;
        if (c.track >= 0)
        {
            EXPECT_EQ(m_player.m_nCurrentTrack, c.track) << c.name;
        }
        EXPECT_EQ(m_player.m_nTrackTens, 0) << c.name;
    }

    // A pending count lasts eleven ticks after the last key.
    m_player.OnTrackKey(5045);
    for (int tick = 0; tick < 11; ++tick)
    {
        m_player.OnTimer(CPlayer::TimerPoll);
        ASSERT_EQ(m_player.m_nTrackTens, 1) << tick;
    }
    m_player.OnTimer(CPlayer::TimerPoll);
    EXPECT_EQ(m_player.m_nTrackTens, 0);
}

TEST_F(PlayerTest, WindingStepsAndGrowsAndIsCancelledAtTheEnd)
{
    const wxString slow = WriteDiscImage(m_dir.Path(), "slow",
                                         {SDiscTrack::Audio(3, 0), SDiscTrack::Audio(150, 0), SDiscTrack::Audio(3, 0)});
    m_cd.Close();
    UseDevices({slow});
    ASSERT_TRUE(m_cd.Open(0));
    Recognise();
    m_player.PlayTrack(1);
    ASSERT_TRUE(ReachedInTrack(1, 100));
    const long before = Position();
    // A command winds one step of two seconds.
    EXPECT_EQ(m_player.FastForward(CPlayer::WindCommand), 1);
    EXPECT_FALSE(m_host.windTimer);
    ASSERT_EQ(m_host.displayed.size(), 1u);
    EXPECT_NEAR(m_host.displayed[0], before + 2000, 200);
    EXPECT_GE(Position(), before + 2000);

    // Held for 40 steps: 30 of 2 s and 10 of 6 s. The held key repeats its
    // command; the first repeat comes late (the keyboard's delay).
    m_host.displayed.clear();
    EXPECT_EQ(m_player.FastForward(CPlayer::WindKey), 0);
    EXPECT_TRUE(m_host.windTimer);
    for (int step = 1; step < 40; ++step)
    {
        m_player.WindTick();
        if (step >= 5)
            m_player.FastForward(CPlayer::WindKey);
    }
    ASSERT_EQ(m_host.displayed.size(), 40u);
    EXPECT_EQ(m_host.displayed[39] - m_host.displayed[0], 29 * 2000 + 10 * 6000 + 0L);
    // Released: the repeats stop, and three quiet ticks end the winding.
    m_host.sounds.clear();
    for (int tick = 0; tick < 4; ++tick)
        m_player.WindTick();
    EXPECT_FALSE(m_host.windTimer);
    EXPECT_EQ(m_host.displayed.size(), 43u);
    EXPECT_EQ(m_host.sounds, std::vector<int>{8});
    EXPECT_GE(Position(), m_host.displayed[39]);
    // Later than three seconds into a track Previous restarts it.
    EXPECT_EQ(m_player.m_nCurrentTrack, 1);
    m_player.PreviousTrack();
    EXPECT_EQ(m_player.m_nCurrentTrack, 1);
    EXPECT_LT(Position(), Start(1) + 1000);

    // Past the end of the disc: cancelled, the disc plays on where it was.
    m_player.PlayTrack(2);
    ASSERT_TRUE(ReachedInTrack(2, 100));
    m_host.sounds.clear();
    m_player.FastForward(CPlayer::WindButton);
    m_player.WindTick();
    m_player.WindKeyReleased();
    m_player.WindTick();
    EXPECT_TRUE(m_host.sounds.empty());
    EXPECT_LT(Position(), Start(2) + 2000);

    // Rewind never goes before the first track.
    m_player.PlayTrack(0);
    EXPECT_EQ(m_player.FastRewind(CPlayer::WindCommand), 1);
    EXPECT_EQ(m_host.displayed.back(), Start(0));
}

TEST_F(PlayerTest, RewindInAProgramGoesToTheEndOfThePreviousEntry)
{
    Recognise();
    m_host.program = {4, 2};
    m_player.RunProgramDialog();
    m_player.PlayCD();
    m_player.NextTrack();
    ASSERT_EQ(m_player.m_nPlayListPos, 1);
    ASSERT_TRUE(ReachedInTrack(1, 100));
    EXPECT_EQ(m_player.FastRewind(CPlayer::WindCommand), 1);
    EXPECT_EQ(m_player.m_nPlayListPos, 0);
    EXPECT_EQ(m_host.displayed.back(), Start(3) + 3000 - 80);
    EXPECT_EQ(m_player.m_nCurrentTrack, 3);
}

TEST_F(PlayerTest, EjectOpensAndClosesTheTrayAndTheDriveDialogMayChooseNothing)
{
    Recognise();
    m_player.PlayCD();
    m_player.EjectCD();
    EXPECT_TRUE(m_player.m_bTrayOpen);
    EXPECT_FALSE(m_player.m_bPlaying);
    Poll();
    EXPECT_FALSE(m_player.m_bCDPresent);
    m_player.EjectCD();
    EXPECT_FALSE(m_player.m_bTrayOpen);
    Poll();
    EXPECT_TRUE(m_player.m_bCDPresent);

    m_config.m_CDDevice = 0;
    m_host.chosenDrive = -1;
    m_player.OnChooseDrive();
    EXPECT_EQ(m_config.m_CDDevice, 0);
    EXPECT_TRUE(m_player.m_bCDPresent);
    // A drive that does not open falls back to the one before.
    m_host.chosenDrive = 5;
    m_player.OnChooseDrive();
    EXPECT_EQ(m_config.m_CDDevice, 0);
    EXPECT_FALSE(m_player.m_bCDPresent);
    Poll();
    EXPECT_TRUE(m_player.m_bCDPresent);
}

TEST_F(PlayerTest, ABSpanRepeatsOnAVirtualCDAcrossATrackBoundary)
{
    CVirtualCD files;
    files.OpenVirtual();
    for (const char* name : {"a.wav", "b.wav"})
    {
        ASSERT_TRUE(WriteTestFile(m_dir.File(name), audio::test::MakeWave16(audio::test::MakeRamp(44100))));
        ASSERT_GE(files.AddFile(m_dir.File(name)), 0);
    }
    m_config.m_AutoNewOpen = 1;
    CPlayer player(files, m_record, m_db, m_config, m_host);
    player.OnTimer(CPlayer::TimerPoll);
    player.OnTimer(CPlayer::TimerPoll);
    ASSERT_TRUE(player.m_bCDPresent);
    EXPECT_TRUE(m_record.m_bCDSampler);
    EXPECT_EQ(m_host.editors, 0); // never for the virtual CD
    player.PlayCD();
    ASSERT_TRUE(WaitFor([&] { return files.GetPlayPositionMS() >= 700; }));
    player.ToggleABSpan();
    ASSERT_TRUE(WaitFor([&] { return files.GetPlayPositionMS() >= 1300; }));
    player.ToggleABSpan();
    ASSERT_TRUE(player.m_bABActive);
    const long b = player.m_nPosB;
    ASSERT_GT(b, 1000);
    ASSERT_TRUE(WaitFor([&] { return files.GetPlayPositionMS() >= b - 20; }));
    ASSERT_TRUE(WaitFor([&] { return files.GetPlayPositionMS() < b - 200; }));
    EXPECT_GE(files.GetPlayPositionMS(), player.m_nPosA - 20);
    player.OnStopCD();
    files.Stop();
}

// While a sound-card recording plays the CD, the display follows the play;
// the rest of the timer's work rests.
TEST_F(PlayerTest, TheDisplayFollowsASoundCardRecording)
{
    Recognise();
    m_player.m_bRecording = true;
    ASSERT_TRUE(m_cd.Play(Start(1), Start(2) - 1));
    ASSERT_TRUE(ReachedInTrack(1, 500));
    m_host.followed.clear();
    m_player.OnTimer(CPlayer::TimerPoll);
    ASSERT_EQ(m_host.followed.size(), 1u);
    EXPECT_GE(m_host.followed[0], Start(1) + 500);
    EXPECT_LT(m_host.followed[0], Start(2));
    m_player.OnTimer(CPlayer::TimerTitle);
    EXPECT_EQ(m_host.titleSteps, 0);
    m_player.m_bRecording = false;
}

}  // namespace MEL_FILE_LOCAL
