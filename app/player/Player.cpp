/*
 * Drives the CD player. It handles transport commands (play, pause, stop, next, previous, eject),
 * play orders (program, shuffle, intro scan, A-B span, repeat), track-number keys, fast winding,
 * and disc detection with catalog lookup. State lives in CPlayer's flags and play list, the drive
 * is reached only through the CVirtualCD, and visible effects go through the IPlayerHost. OnTimer
 * is the heartbeat: on every second poll tick it runs Poll, which notices inserted or removed
 * discs and, through CheckPlayPosition, advances list order, repeat and intro. In program or
 * shuffle order m_PlayList holds 1-based tracks and m_nPlayListPos the current entry, while
 * m_nCurrentTrack is always 0-based.
 */
#include "player/Player.h"

#include "CD.h"
#include "Config.h"
#include "DataBase.h"
#include "Misc.h"
#include "NumberText.h"
#include "TokenEx.h"
#include "VirtualCD.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace
{
// String ids for the host's message and error boxes.
constexpr unsigned kNoAutoEject = 71;
constexpr unsigned kABNotWithList = 333;
constexpr unsigned kClearLending = 518;

// Track keys map straight to 0-based tracks: 5001 is track 0, 5043 is track 42, shifted by ten for
// each pending +10 press.
constexpr int kFirstTrackKey = 5001;
constexpr int kLastTrackKey = 5043;
constexpr int kZeroKey = 5044;
constexpr int kTensKey = 5045;
// Ticks of timer 1 a pending +10 count waits for the next key.
constexpr int kTensTicks = 10;

// A Previous press within the first 3 s of a track or entry goes back one; any later press
// restarts the current one.
constexpr long kPreviousRestartsAfterMS = 3000;
constexpr long kLookAheadMS = 1000;
// Winding starts at 2 s per step and triples the step every 30 steps; the timer ticks every 100 ms
// forward and every 80 ms back.
constexpr long kFirstWindStepMS = 2000;
constexpr int kStepsPerSpeed = 30;
constexpr int kForwardWindIntervalMS = 100;
constexpr int kRewindWindIntervalMS = 80;
// Where a wind lands when it crosses into another list entry: 100 ms after the entry's start going
// forward, 80 ms before its end going back.
constexpr long kForwardEntryOffsetMS = 100;
constexpr long kRewindEntryOffsetMS = 80;
// Wind ticks without a repeated key command after which the key counts as
// released: before the keyboard's repeat has begun (its delay is about half
// a second) and once it runs.
constexpr int kQuietTicksBeforeRepeat = 8;
constexpr int kQuietTicksWhileRepeating = 3;

// Sound events passed to the host by their value.
enum ESoundEvent
{
    SoundPlay = 0,
    SoundPause = 1,
    SoundStop = 2,
    SoundDrawerOpened = 3,
    SoundDrawerClosed = 4,
    SoundNewCD = 5,
    SoundNext = 6,
    SoundPrevious = 7,
    SoundForward = 8,
    SoundRewind = 9,
};

// Values of the OnStart and OnNewCD settings; any other value does nothing.
enum EStartAction
{
    StartNothing = 0,
    StartPlay = 1,
    StartShuffle = 2,
};

// The tracks of a program text ("3, 7, 12"). Entries that name no track of
// the disc (0, text, beyond the last track) are dropped, so the list never
// points outside the disc.
std::vector<int> ParseProgram(wxString text, int trackCount)
{
    std::vector<int> list;
    CTokenEx tokens;
    // Runs until text holds nothing but blanks; Trim(false) strips from the left.
    while (!text.Trim(false).empty())
    {
        long track = 0;
        // Entries that fail ToLong are skipped like 0 or numbers beyond the last track. Example:
        // with 10 tracks, "3, x, 12, 7" gives 3 and 7.
        if (tokens.GetString(text, ",").Trim().ToLong(&track) && track >= 1 && track <= trackCount)
            list.push_back(static_cast<int>(track));
    }
    return list;
}

// Applies ParseProgram's range rule to a list that is already numeric; order and duplicates are
// kept.
std::vector<int> ValidTracks(const std::vector<int>& tracks, int trackCount)
{
    std::vector<int> list;
    std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(list),
                 [trackCount](int track) { return track >= 1 && track <= trackCount; });
    return list;
}

// Holds the host's busy cursor for a scope. The destructor switches it off on every return path,
// so early returns in PlayTrack and StartIntro cannot leave it on.
class CBusyCursor
{
public:
    explicit CBusyCursor(IPlayerHost& host) : m_host(host) { m_host.SetBusyCursor(true); }
    ~CBusyCursor() { m_host.SetBusyCursor(false); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

private:
    IPlayerHost& m_host;
};
} // namespace

// Without a random source GetRandom is used; it is called with the lowest and highest index of the
// shuffle list.
CPlayer::CPlayer(CVirtualCD& cd, CCD& record, CDataBase& catalog, CConfig& config, IPlayerHost& host,
                 RandomSource random)
    : m_VirtualCD(cd), m_CD(record), m_DataBase(catalog), m_Config(config), m_Host(host),
      m_Random(random ? std::move(random) : RandomSource(GetRandom))
{
    // MCI completion notices go to OnMCINotify, which restarts an active A-B span.
    m_Notify.Bind(EVT_MCI_NOTIFY, [this](wxCommandEvent& event) { OnMCINotify(event.GetInt()); });
    // AutoRepeat only sets the starting mode; CycleRepeatMode can change it later.
    if (m_Config.m_AutoRepeat)
        m_nRepeatMode = RepeatAll;
}

CPlayer::~CPlayer()
{
    // Stops a wind timer that BeginWind may have left running.
    m_Host.StopWindTimer();
}

// ---- helpers ----

int CPlayer::TrackCount() const
{
    return m_VirtualCD.GetNumberOfTracks();
}

bool CPlayer::HasTracks() const
{
    return m_bCDPresent && TrackCount() > 0;
}

long CPlayer::TrackStart(int track) const
{
    return static_cast<long>(m_VirtualCD.GetTrackStartPositionMS(track));
}

bool CPlayer::PlayFrom(long fromMS)
{
    return m_VirtualCD.Play(fromMS, 0);
}

void CPlayer::PlayTrackStart(int track)
{
    PlayFrom(TrackStart(track));
    // Play starts sound, so a paused player is paused again at once and stays paused at the new
    // track's start.
    if (m_bPaused)
        m_VirtualCD.Pause(true);
    m_nCurrentTrack = track;
}

void CPlayer::EndABSpan()
{
    m_bABActive = false;
    m_nPosA = 0;
    m_nPosB = 0;
}

void CPlayer::UpdateCurrentTrack(long positionMS)
{
    // In list order the current track follows the play list, which the sequencing code sets, not
    // the disc position.
    if (IsListOrder())
        return;
    // Negative positions are clamped to 0 before the unsigned conversion; a negative lookup result
    // leaves the track unchanged.
    const int track = m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(std::max(positionMS, 0L)));
    if (track >= 0)
        m_nCurrentTrack = track;
}

// ---- transport ----

void CPlayer::PlayCD()
{
    // Pressing play while playing only ends an intro scan, which then plays on from where it is.
    if (m_bPlaying && !m_bPaused)
    {
        m_bIntro = false;
        return;
    }
    m_Host.PlaySoundEvent(SoundPlay);
    // With no medium the tray is closed and the drive checked again; play goes on only if a disc
    // is found then.
    if (!m_VirtualCD.IsMediaPresent())
    {
        m_VirtualCD.CloseTray(true);
        m_bTrayOpen = false;
        if (!m_VirtualCD.IsMediaPresent())
            return;
    }
    bool ok = true;
    // Resuming from pause keeps the position; list order restarts at the first entry, and plain
    // order at the disc's start.
    if (m_bPaused)
        ok = m_VirtualCD.Pause(false);
    else if (IsListOrder())
    {
        EndABSpan();
        m_nPlayListPos = 0;
        if (!m_PlayList.empty())
        {
            m_nCurrentTrack = m_PlayList.front() - 1;
            ok = PlayFrom(TrackStart(m_nCurrentTrack));
        }
    }
    else
        ok = PlayFrom(static_cast<long>(m_VirtualCD.GetStartPositionMS())); // position 0 of the disc
    // A failed start leaves the flags as they were, so the buttons do not show playing.
    if (!ok)
        return;
    m_bPaused = false;
    m_bPlaying = true;
    m_Host.InvalidateButtons();
}

// Toggles pause and returns the drive's result. It returns 0 with no disc, and also when a pause
// set while stopped is cleared, since the drive is only told while playing.
int CPlayer::PauseCD()
{
    if (!m_bCDPresent)
        return 0;
    m_Host.InvalidateButtons();
    int result = 0;
    if (m_bPaused)
    {
        if (m_bPlaying)
            result = m_VirtualCD.Pause(false);
        m_bPaused = false;
    }
    else
    {
        m_Host.PlaySoundEvent(SoundPause);
        result = m_VirtualCD.Pause(true);
        m_bPaused = true;
    }
    return result;
}

void CPlayer::OnStopCD()
{
    StopCD(false, true);
}

void CPlayer::StopCD(bool silent, bool noRedraw)
{
    if (!silent)
        m_Host.PlaySoundEvent(SoundStop);
    m_VirtualCD.Stop();
    m_bIntro = false;
    // A shuffle order ends with the stop, while a program stays stored for the next play.
    if (m_bShuffle)
    {
        m_bShuffle = false;
        m_PlayList.clear();
    }
    m_nPlayListPos = 0;
    m_bPlaying = false;
    EndABSpan();
    m_bPaused = false;
    // OnStopCD passes noRedraw; Poll, which reaches it through CheckPlayPosition, redraws the
    // display at its end anyway.
    if (!noRedraw)
        m_Host.UpdatePlayerDisplay(0, true);
    m_nLapSeconds = 0;
    m_Host.InvalidateButtons();
}

void CPlayer::NextTrack()
{
    if (!m_bCDPresent)
        return;
    m_Host.InvalidateButtons();
    // Next while stopped starts playing from the beginning instead.
    if (!m_bPlaying)
    {
        PlayCD();
        return;
    }
    EndABSpan();
    // During an intro scan Next moves to the next track's intro; at the last track it does
    // nothing.
    if (m_bIntro)
    {
        if (m_nIntroTrack < TrackCount() - 1)
        {
            ++m_nIntroTrack;
            m_Host.PlaySoundEvent(SoundNext);
            PlayIntroOfTrack();
        }
        return;
    }
    int track = 0;
    if (IsListOrder())
    {
        // At the last entry or track Next is ignored, and playback goes on.
        if (m_nPlayListPos >= static_cast<int>(m_PlayList.size()) - 1)
            return;
        ++m_nPlayListPos;
        m_Host.PlaySoundEvent(SoundNext);
        track = m_PlayList[static_cast<size_t>(m_nPlayListPos)] - 1;
    }
    else
    {
        if (m_nCurrentTrack >= TrackCount() - 1)
            return;
        m_Host.PlaySoundEvent(SoundNext);
        track = m_nCurrentTrack + 1;
    }
    PlayTrackStart(track);
}

void CPlayer::PreviousTrack()
{
    if (!m_bCDPresent || !m_bPlaying)
        return;
    m_Host.InvalidateButtons();
    if (m_bIntro)
    {
        if (m_nIntroTrack > 0)
        {
            --m_nIntroTrack;
            PlayIntroOfTrack();
        }
        return;
    }
    const long position = m_VirtualCD.GetPlayPositionMS();
    EndABSpan();
    m_Host.PlaySoundEvent(SoundPrevious);
    int track = m_nCurrentTrack;
    if (IsListOrder())
    {
        if (m_PlayList.empty())
            return;
        const long entryStart = TrackStart(m_PlayList[static_cast<size_t>(m_nPlayListPos)] - 1);
        // Example: 2.5 s into entry 3 goes back to entry 2, while 5 s in restarts entry 3. The
        // first entry is restarted whatever the position.
        if (position < entryStart + kPreviousRestartsAfterMS && m_nPlayListPos > 0)
            --m_nPlayListPos;
        track = m_PlayList[static_cast<size_t>(m_nPlayListPos)] - 1;
    }
    else if (position < TrackStart(m_nCurrentTrack) + kPreviousRestartsAfterMS && m_nCurrentTrack > 0)
        track = m_nCurrentTrack - 1;
    PlayTrackStart(track);
}

void CPlayer::EjectCD()
{
    // A virtual disc has no tray to move.
    if (m_VirtualCD.IsVirtual())
        return;
    if (!m_VirtualCD.CanEjectTray())
    {
        m_Host.ErrorResBox(kNoAutoEject);
        return;
    }
    m_Host.StoreCDData();
    if (m_bCDPresent)
        StopCD(true, true);
    // m_bTrayOpen is the player's own record of the tray; each eject toggles it.
    if (m_bTrayOpen)
    {
        m_bTrayOpen = false;
        m_VirtualCD.CloseTray(false);
    }
    else
    {
        m_bTrayOpen = true;
        m_VirtualCD.OpenTray(false);
        // The next poll opens it again.
        m_VirtualCD.Close();
    }
    m_Host.InvalidateButtons();
}

void CPlayer::PlayTrack(int track)
{
    CBusyCursor busy(m_Host);
    // track is 0-based; an out-of-range number, from a key or the command line, does nothing.
    if (!m_bCDPresent || track < 0 || track >= TrackCount())
        return;
    // Choosing a track leaves program and shuffle order, but the stored play list is not cleared.
    m_bShuffle = false;
    m_bProgram = false;
    m_bIntro = false;
    EndABSpan();
    PlayTrackStart(track);
    m_bPlaying = true;
    m_Host.InvalidateButtons();
}

void CPlayer::ToggleLapRemain()
{
    m_Config.m_ShowRemainTime = m_Config.m_ShowRemainTime ? 0 : 1;
    m_Host.UpdatePlayerDisplay(0, true);
}

void CPlayer::ShufflePlay()
{
    if (!HasTracks())
        return;
    m_bShuffle = true;
    m_bProgram = false;
    // m_bPlaying and m_bPaused are cleared so that PlayCD below starts the new list instead of
    // returning early or only resuming.
    m_bPlaying = false;
    EndABSpan();
    m_bPaused = false;
    m_bIntro = false;
    m_nIntroTrack = 0;
    const int count = TrackCount();
    m_PlayList.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_PlayList[static_cast<size_t>(i)] = i + 1;
    m_nPlayListPos = 0;
    // 500 swaps of two random positions mix the list; a position swapped with itself changes
    // nothing, and each track stays in the list exactly once.
    for (int i = 0; i < 500; ++i)
    {
        const int a = m_Random(0, count - 1);
        const int b = m_Random(0, count - 1);
        std::swap(m_PlayList[static_cast<size_t>(a)], m_PlayList[static_cast<size_t>(b)]);
    }
    {
        CBusyCursor busy(m_Host);
        PlayCD();
    }
    m_Host.InvalidateButtons();
}

void CPlayer::CycleRepeatMode()
{
    // Steps through the values 0, 1 and 2, then back to 0.
    m_nRepeatMode = (m_nRepeatMode + 1) % 3;
    m_Host.UpdatePlayerDisplay(0, true);
    m_Host.InvalidateButtons();
}

void CPlayer::StartIntro()
{
    CBusyCursor busy(m_Host);
    if (!HasTracks())
        return;
    m_bShuffle = false;
    m_bProgram = false;
    EndABSpan();
    m_bPlaying = true;
    m_bIntro = true;
    m_nIntroTrack = 0;
    PlayIntroOfTrack();
    m_Host.UpdatePlayerDisplay(0, true);
    m_Host.InvalidateButtons();
}

long CPlayer::IntroStartPosition() const
{
    const long start = TrackStart(m_nIntroTrack);
    // A non-negative IntroStart is a fixed offset in seconds from the track's start.
    if (m_Config.m_IntroStart >= 0)
        return start + m_Config.m_IntroStart * 1000L;
    // Centred on the middle; a track shorter than the intro starts at its start.
    const long middle = static_cast<long>(m_VirtualCD.GetTrackLengthMS(m_nIntroTrack)) / 2;
    // IntroSeconds * 500 is half the intro in ms. Example: a 240 s track with a 10 s intro starts
    // at 120000 - 5000 = 115000 ms into the track; a 6 s track gives 3000 - 5000 < 0, which is
    // clamped to its start.
    return std::max(start, start + middle - m_Config.m_IntroSeconds * 500L);
}

void CPlayer::PlayIntroOfTrack()
{
    m_nCurrentTrack = m_nIntroTrack;
    PlayFrom(IntroStartPosition());
}

void CPlayer::RunProgramDialog()
{
    if (!m_bCDPresent)
        return;
    m_Host.StoreCDData();
    std::vector<int> chosen;
    // The dialog starts from the current program, or from an empty list when no program is active,
    // shuffle included.
    if (!m_Host.RunProgramDialog(m_bProgram ? m_PlayList : std::vector<int>(), chosen))
        return;
    EndABSpan();
    // Numbers outside 1..TrackCount are dropped; an empty result turns list order off and leaves
    // the old list in place.
    chosen = ValidTracks(chosen, TrackCount());
    if (chosen.empty())
    {
        m_bShuffle = false;
        m_bProgram = false;
    }
    else
    {
        m_PlayList = chosen;
        m_bProgram = true;
        m_bShuffle = false;
        if (m_bPlaying)
        {
            // If the playing track is in the new program, playback goes on and the position moves
            // to its entry; otherwise playback restarts at the program's first entry.
            const auto playing = std::find(m_PlayList.begin(), m_PlayList.end(), m_nCurrentTrack + 1);
            if (playing != m_PlayList.end())
                m_nPlayListPos = static_cast<int>(playing - m_PlayList.begin());
            else
            {
                m_nPlayListPos = 0;
                // OnStopCD clears m_bPlaying, so PlayCD starts the list instead of returning
                // early.
                OnStopCD();
                PlayCD();
            }
        }
        else
            m_nPlayListPos = 0;
    }
    m_Host.InvalidateButtons();
}

void CPlayer::ClearProgram()
{
    // Does nothing in shuffle order, so a shuffle list is not cleared here.
    if (!m_bProgram)
        return;
    m_nPlayListPos = 0;
    m_PlayList.clear();
    m_bProgram = false;
}

void CPlayer::ToggleABSpan()
{
    if (!m_bCDPresent)
        return;
    // A-B repeat is refused with a notice in program or shuffle order.
    if (IsListOrder())
    {
        m_Host.MessageResBox(kABNotWithList, wxOK | wxICON_INFORMATION);
        return;
    }
    if (!m_bPlaying)
    {
        m_Host.RunEditABDialog();
        return;
    }
    // Successive presses cycle: the first marks A, the second marks B and loops A to B, and the
    // third plays on from the current position and ends the span.
    if (m_nPosA == 0 && m_nPosB == 0)
        m_nPosA = m_VirtualCD.GetPlayPositionMS();
    else if (m_nPosB == 0)
    {
        m_nPosB = m_VirtualCD.GetPlayPositionMS();
        // If B equals A no loop starts. B stays set, so unless both are 0 the next press takes the
        // last branch.
        if (m_nPosB == m_nPosA)
            return;
        m_bABActive = true;
        // The notify target receives the MCI notice at the span's end, which OnMCINotify answers
        // by playing the span again.
        m_VirtualCD.Play(m_nPosA, m_nPosB, &m_Notify);
        m_bPaused = false;
    }
    else
    {
        PlayFrom(m_VirtualCD.GetPlayPositionMS());
        EndABSpan();
        m_bPaused = false;
    }
}

void CPlayer::EditABSpan()
{
    m_Host.RunEditABDialog();
}

void CPlayer::OnTrackKey(unsigned id)
{
    const int key = static_cast<int>(id);
    if (key >= kFirstTrackKey && key <= kLastTrackKey)
    {
        PlayTrack(key - kFirstTrackKey + 10 * m_nTrackTens);
        m_nTrackTens = 0;
    }
    else if (key == kZeroKey)
    {
        if (m_nTrackTens > 0)
            PlayTrack(10 * m_nTrackTens - 1);
        m_nTrackTens = 0;
    }
    else if (key == kTensKey)
    {
        if (TrackCount() >= 10 * (m_nTrackTens + 1))
            ++m_nTrackTens;
    }
}

void CPlayer::OnMCINotify(int code)
{
    // Only a successful finish while the span is active loops; after EndABSpan, later notices do
    // nothing.
    if (code == MCI_NOTIFY_SUCCESSFUL && m_bABActive)
        m_VirtualCD.Play(m_nPosA, m_nPosB, &m_Notify);
}

// ---- timers, polling and recognition ----

void CPlayer::OnTimer(int timer)
{
    if (m_bRecording)
    {
        // A sound-card recording plays the CD: the display follows the play
        // while the timers' other work rests.
        if (timer == TimerPoll && m_VirtualCD.IsPlaying())
            m_Host.UpdatePlayerDisplay(static_cast<long>(m_VirtualCD.GetPlayPositionMS()), false);
        return;
    }
    if (m_Config.m_DisableInterrupts && m_Host.IsFullScreenPlugInActive())
        return;
    if (timer == TimerTitle)
    {
        m_Host.ScrollTitleLine();
        return;
    }
    if (timer != TimerPoll)
        return;
    // A changed tens count restarts a 10-tick countdown; if the count stays unchanged until the
    // countdown runs out, it drops back to 0, so a +10 press waits only so long for its track key.
    if (m_nTrackTens != m_nLastTrackTens)
        m_nTensCountdown = kTensTicks;
    else if (m_nTensCountdown == 0)
        m_nTrackTens = 0;
    else
        --m_nTensCountdown;
    m_nLastTrackTens = m_nTrackTens;
    m_Host.BlinkTens();
    // m_bPollTick alternates, so Poll runs on every second poll tick while the tens countdown and
    // blink run on each one.
    if (!m_bPollTick)
    {
        m_bPollTick = true;
        return;
    }
    m_bPollTick = false;
    Poll();
}

void CPlayer::Poll()
{
    if (m_Config.m_CDBusyLight)
        m_Host.DrawBusyLight(true);
    if (!m_VirtualCD.IsOpened())
        m_VirtualCD.Open(m_VirtualCD.GetDeviceNumber());
    // Three cases: a disc has appeared, a known disc is still in, or it has gone.
    if (!m_bCDPresent)
    {
        if (m_VirtualCD.IsMediaPresent())
        {
            m_Host.EnableCDControls(true);
            NewCDInserted(false);
        }
    }
    else if (m_VirtualCD.IsMediaPresent())
    {
        CheckPlayPosition();
        if (m_bPlaying)
            UpdateCurrentTrack(m_VirtualCD.GetPlayPositionMS());
    }
    else
        CDRemoved();
    m_Host.UpdatePlayerDisplay(0, false);
    // -1 marks that no row is active while stopped.
    m_Host.SetActiveTrackRow(m_bPlaying ? m_nCurrentTrack : -1);
    m_Host.UpdateFastJump();
    m_Host.InvalidateButtons();
    if (m_Config.m_CDBusyLight)
        m_Host.DrawBusyLight(false);
}

bool CPlayer::NewCDInserted(bool noNotice)
{
    m_bTrayOpen = false;
    m_bCDPresent = true;
    m_Host.PlaySoundEvent(SoundDrawerClosed);
    m_Host.PlaySoundEvent(SoundNewCD);
    if (m_VirtualCD.IsOpened() && !m_VirtualCD.IsVirtual())
    {
        // Opened afresh, so the new disc's table of contents is read.
        m_VirtualCD.Close();
        m_VirtualCD.Open(-1);
    }
    if (m_VirtualCD.IsVirtual() && !m_VirtualCD.GetVirtualDirectory().empty())
        m_Host.LoadVirtualCDFiles(m_VirtualCD.GetVirtualDirectory());
    // A failed ReadInformation shows the not-audio notice unless noNotice is set, as after an
    // import.
    if (!m_VirtualCD.ReadInformation() && !noNotice)
        m_Host.ShowNotAudioCDNotice();
    FillCDFromDrive();
    bool found = FindCDInCatalog();
    // The archive is searched only for a disc that is not in the catalog and is not a CD-Extra.
    if (!found && !m_VirtualCD.IsCDExtra())
    {
        found = m_Host.SearchCDInArchive(true);
        m_Host.ShowCDData();
    }
    m_Host.RebuildTrackMenu();
    TakeDefaultProgram();
    // A track named on the command line takes the place of the start action, only for the first
    // disc after start; it is cleared so that it is used once.
    if (m_bFirstCD && m_Host.GetCommandLineTrack() > 0)
    {
        PlayTrack(m_Host.GetCommandLineTrack() - 1);
        m_Host.ClearCommandLineTrack();
    }
    else
        CarryOutStartAction(m_bFirstCD ? m_Config.m_OnStart : m_Config.m_OnNewCD);
    if (found)
    {
        if (!m_CD.m_szBildDatei.empty() && m_Config.m_AutoShowCover)
            m_Host.OpenCoverWindow();
    }
    else if (m_Config.m_AutoNewOpen && !m_VirtualCD.IsVirtual())
        m_Host.OpenCDDataEditor();
    m_Host.SetCDTitleText();
    m_bFirstCD = false;
    return true;
}

void CPlayer::TakeDefaultProgram()
{
    m_PlayList.clear();
    m_nPlayListPos = 0;
    m_bShuffle = false;
    m_bProgram = false;
    const CProgramList* programs = m_CD.GetPrograms();
    // Only the first program marked as default is taken; a default whose entries are all invalid
    // leaves program order off.
    for (int i = 0; i < programs->GetCount(); ++i)
    {
        const CProgram* program = programs->GetAt(i);
        if (!program->m_bDefault)
            continue;
        m_PlayList = ParseProgram(program->m_strProgram, TrackCount());
        m_bProgram = !m_PlayList.empty();
        return;
    }
}

void CPlayer::CarryOutStartAction(int action)
{
    if (action == StartPlay)
        PlayCD();
    else if (action == StartShuffle)
        ShufflePlay();
}

void CPlayer::ReReadAfterImport()
{
    // Runs the whole recognition again, without the not-audio notice.
    if (m_VirtualCD.IsMediaPresent())
        NewCDInserted(true);
}

void CPlayer::FillCDFromDrive()
{
    // The record starts empty and takes its identity, times and per-track texts from the drive.
    m_CD.Clear();
    m_CD.GetIdentity()->m_szIdentity = m_VirtualCD.GetIdentity();
    m_CD.m_dwGesamtlaenge = static_cast<long>(m_VirtualCD.GetTotalTimeMS());
    const int count = TrackCount();
    m_CD.SetTrackCount(count);
    for (int i = 0; i < m_CD.GetTrackCount(); ++i)
    {
        CTrack* track = m_CD.GetTrack(i);
        track->m_wLiedNummer = i + 1;
        track->m_dwStartPosition = TrackStart(i);
        track->m_dwLaenge = static_cast<long>(m_VirtualCD.GetTrackLengthMS(i));
        track->GetArtist()->m_szArtistName = m_VirtualCD.GetArtist(i);
        track->m_szTitel = m_VirtualCD.GetTitle(i);
        track->m_szKommentar = m_VirtualCD.GetComment(i);
    }
    if (m_CD.GetTrackCount() > 0)
    {
        if (CTrack* end = m_CD.GetTrack(m_CD.GetTrackCount()))
            end->m_dwStartPosition = TrackStart(m_CD.GetTrackCount());
    }
    // A virtual CD is flagged as a sampler, so its lyrics caption shows each track's own artist.
    if (m_VirtualCD.IsVirtual())
        m_CD.m_bCDSampler = true;
}

bool CPlayer::FindCDInCatalog()
{
    if (!m_bCDPresent)
        return false;
    bool found = false;
    // Virtual discs are never looked up in the catalog.
    if (!m_VirtualCD.IsVirtual())
        found = m_CD.Find(m_VirtualCD.GetIdentity());
    if (found)
    {
        // The drive's times replace the catalog's.
        m_CD.GetIdentity()->m_szIdentity = m_VirtualCD.GetIdentity();
        m_CD.m_dwGesamtlaenge = static_cast<long>(m_VirtualCD.GetTotalTimeMS());
        // The track count follows the drive as well, so the record's track list matches the disc.
        m_CD.SetTrackCount(TrackCount());
        for (int i = 0; i < m_CD.GetTrackCount(); ++i)
        {
            CTrack* track = m_CD.GetTrack(i);
            track->m_wLiedNummer = i + 1;
            track->m_dwStartPosition = TrackStart(i);
            track->m_dwLaenge = static_cast<long>(m_VirtualCD.GetTrackLengthMS(i));
        }
        if (m_CD.GetTrackCount() > 0)
        {
            if (CTrack* end = m_CD.GetTrack(m_CD.GetTrackCount()))
                end->m_dwStartPosition = TrackStart(m_CD.GetTrackCount());
        }
        ClearLendingIfAsked();
    }
    else
    {
        if (m_VirtualCD.IsCDExtra())
            m_Host.TakeCDExtraIntoRecord();
        // Only a record not found in the catalog gets today's date, and only when the date format
        // is not DateFree.
        if (m_Config.m_AutoDateToday && m_DataBase.m_cDateFormat != DateFree)
            m_CD.m_szDatum = CMisc::GetDate();
    }
    m_Host.ShowCDData();
    return found;
}

void CPlayer::ClearLendingIfAsked()
{
    bool lent = false;
    // If the record's IDCD is among the lent CDs, a yes/no question follows, and yes deletes the
    // lending row.
    m_DataBase.Abfrage("SELECT IDCD FROM VerlieheneCDs WHERE IDCD = ?", DbValues(m_CD.m_IDCD), &lent);
    if (lent && m_Host.MessageResBox(kClearLending, wxYES_NO | wxICON_QUESTION) == wxID_YES)
        m_DataBase.ExecuteSQL("DELETE FROM VerlieheneCDs WHERE IDCD = ?", DbValues(m_CD.m_IDCD));
}

bool CPlayer::IsEmptyDiscRecord(const CCD& record)
{
    // All three must hold: no catalog id, no identity and no tracks.
    return record.m_IDCD == 0 && record.GetIdentity()->m_szIdentity.empty() && record.GetTrackCount() == 0;
}

void CPlayer::CDRemoved()
{
    // The sound of a disc that is gone ends with it.
    if (m_bPlaying || m_VirtualCD.IsPlaying())
        m_VirtualCD.Stop();
    m_Host.CloseDiscWindows();
    m_bProgram = false;
    m_bShuffle = false;
    EndABSpan();
    m_bPaused = false;
    m_bIntro = false;
    // Every removal resets repeat to off, together with the play orders.
    m_nRepeatMode = RepeatOff;
    m_nPlayListPos = 0;
    m_PlayList.clear();
    m_Host.PlaySoundEvent(SoundDrawerOpened);
    // Edits made while the disc was in are kept; a record of nothing read is not.
    m_Host.StoreCDData();
    if (!IsEmptyDiscRecord(m_CD))
        m_Host.SaveCurrentCD();
    m_Host.ClearCDPanel();
    m_bCDPresent = false;
    m_bPlaying = false;
    m_CD.Clear();
}

bool CPlayer::SwitchDrive(int drive)
{
    // Choosing a physical drive always leaves virtual CD mode, even when nothing else changes.
    m_Config.m_VirtualCD = 0;
    // The same drive while not in virtual mode needs no switch.
    if (drive == m_Config.m_CDDevice && !m_VirtualCD.IsVirtual())
        return false;
    CDRemoved();
    const int previous = m_Config.m_CDDevice;
    m_Config.m_CDDevice = drive;
    m_bCDPresent = false;
    m_CD.Clear();
    m_VirtualCD.Close();
    // If the new drive cannot be opened, the previous one is restored in the setting and reopened.
    if (!m_VirtualCD.Open(drive))
    {
        m_Config.m_CDDevice = previous;
        m_bPlaying = false;
        m_bCDPresent = false;
        m_CD.Clear();
        m_VirtualCD.Open(previous);
    }
    m_Host.ShowDriveSwitched(m_Config.m_CDDevice);
    // True only when the device number really changed.
    return m_Config.m_CDDevice != previous;
}

void CPlayer::OnChooseDrive()
{
    const int drive = m_Host.RunChooseDriveDialog();
    // A negative result switches nothing.
    if (drive >= 0)
        SwitchDrive(drive);
}

// ---- sequencing ----

void CPlayer::CheckPlayPosition()
{
    if (!m_bPlaying)
    {
        m_Host.SetLyricsTrack(-1);
        // If the drive plays while the player counts as stopped, the flag follows the drive.
        if (m_VirtualCD.IsPlaying())
            m_bPlaying = true;
        return;
    }
    const long position = m_VirtualCD.GetPlayPositionMS();
    const long ahead = position + kLookAheadMS;
    // A paused player does not move; a jump now would start it playing.
    if (!m_bPaused)
    {
        if (m_nRepeatMode == RepeatTrack)
        {
            // Example: a track starts at 60000 ms and the next at 240000 ms; at 239000 the
            // look-ahead reaches 240000, and playback restarts at 60000.
            if (ahead >= TrackStart(m_nCurrentTrack + 1))
                PlayFrom(TrackStart(m_nCurrentTrack));
        }
        else if (IsListOrder())
        {
            const int track = m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(ahead));
            // Once the look-ahead lands in a track other than the current entry, the list
            // advances. If the next entry is the following disc track the drive plays straight on;
            // otherwise it jumps.
            if (!m_PlayList.empty() && track + 1 != m_PlayList[static_cast<size_t>(m_nPlayListPos)])
            {
                const int previous = m_PlayList[static_cast<size_t>(m_nPlayListPos)];
                ++m_nPlayListPos;
                if (m_nPlayListPos < static_cast<int>(m_PlayList.size()))
                {
                    const int entry = m_PlayList[static_cast<size_t>(m_nPlayListPos)];
                    m_nCurrentTrack = entry - 1;
                    if (entry != previous + 1)
                        PlayFrom(TrackStart(entry - 1));
                }
                else
                {
                    // At the end of the list any repeat mode other than off restarts at the first
                    // entry; off stops.
                    m_nPlayListPos = 0;
                    if (m_nRepeatMode != RepeatOff)
                    {
                        m_nCurrentTrack = m_PlayList.front() - 1;
                        PlayFrom(TrackStart(m_nCurrentTrack));
                    }
                    else
                        OnStopCD();
                }
            }
        }
        else if (ahead >= static_cast<long>(m_VirtualCD.GetStartPositionMS() + m_VirtualCD.GetTotalTimeMS()))
        {
            // Plain order stops one second before the disc's end, and any repeat mode starts again
            // from the beginning.
            OnStopCD();
            if (m_nRepeatMode != RepeatOff)
                PlayCD();
        }
    }
    // Each intro lasts IntroSeconds from its start position; after the last track's intro the scan
    // stops.
    if (m_bIntro && !m_bPaused && position >= IntroStartPosition() + m_Config.m_IntroSeconds * 1000L)
    {
        if (m_nIntroTrack < TrackCount() - 1)
        {
            ++m_nIntroTrack;
            PlayIntroOfTrack();
        }
        else
            OnStopCD();
    }
    // The lyrics follow the track under the disc position, whatever the list order.
    m_Host.SetLyricsTrack(m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(std::max(position, 0L))));
    // Counts one per call while not paused.
    if (!m_bPaused)
        ++m_nLapSeconds;
    // For virtual CDs, the current track's length is passed to the host again while the track
    // stays the same.
    if (!m_VirtualCD.IsVirtual())
        return;
    if (m_nCurrentTrack == m_nLastVirtualTrack)
        m_Host.RefreshTrackLength(m_nCurrentTrack, m_VirtualCD.GetTrackLengthMS(m_nCurrentTrack));
    m_nLastVirtualTrack = m_nCurrentTrack;
    m_nLastVirtualTrackLength = m_VirtualCD.GetTrackLengthMS(m_nCurrentTrack);
    if (m_bPlaying && m_nRepeatMode != RepeatTrack && m_nCurrentTrack < TrackCount() - 1)
    {
        // Only a track that asks for an overlap starts early.
        const long lead = static_cast<long>(m_VirtualCD.GetTrackOption(m_nCurrentTrack + 1, 1)) * 1000;
        const long next = TrackStart(m_nCurrentTrack + 1);
        // Example: a 5 s lead with the next track at 200000 ms starts that track early from 195001
        // ms on.
        if (lead > 0 && position > next - lead)
        {
            m_VirtualCD.Play(next, 0, nullptr, true);
            // In list order, the entry and the current track are left to the list logic.
            if (!IsListOrder())
                m_nCurrentTrack = m_nCurrentTrack + 1;
        }
    }
}

// ---- fast winding ----

int CPlayer::FastForward(int mode)
{
    // While winding, a repeated key command only keeps the wind alive; commands, and keys for the
    // other direction, are ignored.
    if (m_Wind.active)
    {
        // The held key repeats its command: the winding goes on.
        if (m_Wind.forward && mode != WindCommand)
            KeyRepeated();
        return 0;
    }
    if (!m_bCDPresent || !m_bPlaying || m_bIntro)
        return 0;
    BeginWind(true, mode);
    // A one-step command ends at once and returns EndWind's result; a held wind returns 0 and ends
    // later from WindTick.
    return m_Wind.active ? 0 : EndWind();
}

int CPlayer::FastRewind(int mode)
{
    if (m_Wind.active)
    {
        if (!m_Wind.forward && mode != WindCommand)
            KeyRepeated();
        return 0;
    }
    if (!m_bCDPresent || !m_bPlaying || m_bIntro)
        return 0;
    BeginWind(false, mode);
    return m_Wind.active ? 0 : EndWind();
}

void CPlayer::BeginWind(bool forward, int mode)
{
    m_Wind = SWind{};
    m_Wind.forward = forward;
    m_Wind.mode = mode;
    // Pause is lifted for the wind and restored only if the wind is cancelled at the end.
    m_Wind.wasPaused = m_bPaused;
    m_bPaused = false;
    EndABSpan();
    m_Wind.position = m_VirtualCD.GetPlayPositionMS();
    m_Wind.track = m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(std::max(m_Wind.position, 0L)));
    // Saved so that a cancelled wind can put the list position back.
    m_Wind.savedListPos = m_nPlayListPos;
    m_Wind.step = kFirstWindStepMS;
    m_Wind.keyDown = mode != WindCommand;
    // The first step is always made.
    WindStep();
    // A command winds one step; a held key or button winds on the timer.
    if (m_Wind.keyDown)
    {
        m_Wind.active = true;
        m_Host.StartWindTimer(forward ? kForwardWindIntervalMS : kRewindWindIntervalMS);
    }
}

void CPlayer::KeyRepeated()
{
    m_Wind.quietTicks = 0;
    m_Wind.repeating = true;
}

void CPlayer::WindTick()
{
    if (!m_Wind.active)
        return;
    // In key mode the wind ends after a run of ticks with no repeat: 8 ticks (800 ms forward)
    // before the key has repeated, 3 once it has. Other modes wait for WindKeyReleased.
    if (m_Wind.mode == WindKey &&
        ++m_Wind.quietTicks > (m_Wind.repeating ? kQuietTicksWhileRepeating : kQuietTicksBeforeRepeat))
        m_Wind.keyDown = false;
    if (!m_Wind.keyDown)
    {
        EndWind();
        return;
    }
    WindStep();
}

void CPlayer::WindKeyReleased()
{
    m_Wind.keyDown = false;
}

void CPlayer::WindStep()
{
    long& p = m_Wind.position;
    const bool listOrder = IsListOrder() && !m_PlayList.empty();
    const auto entryTrack = [this](int pos) { return m_PlayList[static_cast<size_t>(pos)] - 1; };
    if (m_Wind.forward)
    {
        p += m_Wind.step;
        const int track = m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(p));
        // Crossing into another disc track moves to the next list entry, 100 ms in. Past the last
        // entry the wind stops at that entry's end and is marked as reaching the end.
        if (listOrder && track != m_Wind.track)
        {
            if (m_nPlayListPos < static_cast<int>(m_PlayList.size()) - 1)
            {
                ++m_nPlayListPos;
                m_Wind.track = entryTrack(m_nPlayListPos);
                p = TrackStart(m_Wind.track) + kForwardEntryOffsetMS;
            }
            else
            {
                const int last = entryTrack(m_nPlayListPos);
                p = TrackStart(last) + static_cast<long>(m_VirtualCD.GetTrackLengthMS(last));
                m_Wind.endReached = true;
            }
        }
        else if (!listOrder)
        {
            // Plain order clamps the position at the disc's end.
            const long end = static_cast<long>(m_VirtualCD.GetStartPositionMS() + m_VirtualCD.GetTotalTimeMS());
            if (p > end)
            {
                p = end;
                m_Wind.endReached = true;
            }
        }
    }
    else
    {
        p -= m_Wind.step;
        const int track = m_VirtualCD.GetTrackFromPosition(static_cast<uint32_t>(std::max(p, 0L)));
        if (listOrder && track != m_Wind.track)
        {
            // Going back past the first entry stays at its start.
            if (m_nPlayListPos == 0)
                p = TrackStart(entryTrack(0));
            else
            {
                --m_nPlayListPos;
                m_Wind.track = entryTrack(m_nPlayListPos);
                p = TrackStart(m_Wind.track) + static_cast<long>(m_VirtualCD.GetTrackLengthMS(m_Wind.track)) -
                    kRewindEntryOffsetMS;
            }
        }
        // Never rewinds before the disc's start.
        p = std::max(p, static_cast<long>(m_VirtualCD.GetStartPositionMS()));
    }
    m_Host.UpdatePlayerDisplay(p, true);
    // Each 30th step triples the step size for the steps after it, so 2 s steps become 6 s, then
    // 18 s.
    if (m_Wind.stepCount == kStepsPerSpeed - 1)
        m_Wind.step *= 3;
    m_Wind.stepCount = (m_Wind.stepCount + 1) % kStepsPerSpeed;
}

int CPlayer::EndWind()
{
    if (m_Wind.active)
        m_Host.StopWindTimer();
    m_Wind.active = false;
    // A wind that reached the end is dropped: no sound and no new play position.
    if (m_Wind.endReached)
    {
        // Cancelled: the CD object plays on (or stays paused) where it was.
        m_nPlayListPos = m_Wind.savedListPos;
        m_bPaused = m_Wind.wasPaused;
        return 0;
    }
    m_Host.PlaySoundEvent(m_Wind.forward ? SoundForward : SoundRewind);
    // The drive moves only now, once, to the wound position; the steps before only redrew the
    // display.
    const bool ok = PlayFrom(m_Wind.position);
    if (IsListOrder() && !m_PlayList.empty())
        m_nCurrentTrack = m_PlayList[static_cast<size_t>(m_nPlayListPos)] - 1;
    else
        UpdateCurrentTrack(m_Wind.position);
    return ok ? 1 : 0;
}
