#pragma once

// The CD player of one main view: its play state, the transport commands,
// the drive poll with the recognition of a new disc, and the sequencing of
// programs, shuffle, repeat, intro and A-B while a disc plays. It knows no
// window: it drives the CD object, reads and fills the view's current record
// and the catalog, and asks its host for everything on screen. The view's
// timers call OnTimer; a winding timer calls WindTick.

#include "PlayerHost.h"

#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <vector>

class CCD;
class CConfig;
class CDataBase;
class CVirtualCD;

class CPlayer
{
public:
    // A random number from low to high, both included.
    using RandomSource = std::function<int(int low, int high)>;

    enum ETimer
    {
        TimerPoll = 1,  // every 500 ms
        TimerTitle = 2, // every 100 ms
    };
    enum EWindMode
    {
        WindCommand = 0, // one step
        WindButton = 1,  // while the player button is held
        WindKey = 2,     // while the accelerator key is held
    };
    enum ERepeatMode
    {
        RepeatOff = 0,
        RepeatTrack = 1,
        RepeatAll = 2,
    };

    // random defaults to the program's generator (GetRandom).
    CPlayer(CVirtualCD& cd, CCD& record, CDataBase& catalog, CConfig& config, IPlayerHost& host,
            RandomSource random = {});
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Transport.
    void PlayCD();
    int PauseCD();
    void OnStopCD();
    void StopCD(bool silent, bool noRedraw);
    void NextTrack();
    void PreviousTrack();
    void OnEjectCD() { EjectCD(); }
    void EjectCD();
    // track is 0-based.
    void PlayTrack(int track);
    void ToggleLapRemain();
    void ShufflePlay();
    void CycleRepeatMode();
    void StartIntro();
    void PlayIntroOfTrack();
    void RunProgramDialog();
    void ClearProgram();
    void ToggleABSpan();
    void EditABSpan();
    // Keypad and track menu: command ids 5001-5099.
    void OnTrackKey(unsigned id);
    // The CD object reached the end of a range played with the player as
    // notification target (MCI_NOTIFY_ code).
    void OnMCINotify(int code);

    // Timers, polling and recognition.
    void OnTimer(int timer);
    void Poll();
    bool NewCDInserted(bool noNotice);
    // The import brought records in: recognise the disc again, when there is one.
    void ReReadAfterImport();
    void FillCDFromDrive();
    bool FindCDInCatalog();
    void CDRemoved();
    bool SwitchDrive(int drive);
    // The drive dialog's command.
    void OnChooseDrive();

    // Sequencing (once a second while a disc plays) and fast winding.
    void CheckPlayPosition();
    // Return the result of the play request that ended the winding, 0 when
    // nothing was done. A winding of mode 1 or 2 goes on, one step per
    // WindTick, until WindKeyReleased; in mode 2 also until the key's
    // repeated command stops coming.
    int FastForward(int mode);
    int FastRewind(int mode);
    void WindTick();
    void WindKeyReleased();
    bool IsWinding() const { return m_Wind.active; }
    // The position the display shows while winding.
    long GetWindPosition() const { return m_Wind.position; }

    // A record that holds nothing read from a disc (no identity, no tracks)
    // and is not in the catalog: it is never stored.
    static bool IsEmptyDiscRecord(const CCD& record);

    // In plain order the current track is the one holding the play position.
    void UpdateCurrentTrack(long positionMS);
    // Shuffle or a program decides the order.
    bool IsListOrder() const { return m_bShuffle || m_bProgram; }

    // The play state, read by the display and the panel; changed through
    // the operations above.
    bool m_bCDPresent = false;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    std::vector<int> m_PlayList; // 1-based track numbers
    int m_nPlayListPos = 0;
    bool m_bShuffle = false;
    bool m_bProgram = false;
    int m_nRepeatMode = RepeatOff;
    bool m_bIntro = false;
    int m_nIntroTrack = 0;
    bool m_bABActive = false;
    long m_nPosA = 0;
    long m_nPosB = 0;
    int m_nCurrentTrack = 0;
    int m_nTrackTens = 0;
    bool m_bTrayOpen = false;
    int m_nLapSeconds = 0;
    // Set by the recorder while it records: the timers rest.
    bool m_bRecording = false;

    // Timer state.
    bool m_bPollTick = false;
    int m_nLastTrackTens = 0;
    int m_nTensCountdown = 0;
    bool m_bFirstCD = true;
    int m_nLastVirtualTrack = -1;
    uint32_t m_nLastVirtualTrackLength = 0;

private:
    struct SWind
    {
        bool active = false;
        bool forward = true;
        int mode = WindCommand;
        bool keyDown = false;
        // A held key is seen by its repeated commands (GTK reports no
        // reliable key state): ticks since the last one, and whether the
        // key has started repeating.
        int quietTicks = 0;
        bool repeating = false;
        bool endReached = false;
        bool wasPaused = false;
        long position = 0;
        int track = 0;
        long step = 0;
        int stepCount = 0;
        int savedListPos = 0;
    };

    bool HasTracks() const;
    int TrackCount() const;
    long TrackStart(int track) const;
    // Plays from a position to the end of the disc; false when the CD object failed.
    bool PlayFrom(long fromMS);
    // Plays a track from its start; a paused player stays paused.
    void PlayTrackStart(int track);
    void EndABSpan();
    long IntroStartPosition() const;
    void TakeDefaultProgram();
    void CarryOutStartAction(int action);
    void ClearLendingIfAsked();
    void BeginWind(bool forward, int mode);
    void WindStep();
    void KeyRepeated();
    int EndWind();

    CVirtualCD& m_VirtualCD;
    CCD& m_CD;
    CDataBase& m_DataBase;
    CConfig& m_Config;
    IPlayerHost& m_Host;
    RandomSource m_Random;
    // Receives the end of an A-B range from the CD object.
    wxEvtHandler m_Notify;
    SWind m_Wind;
};
