#pragma once

// What the player needs of its window: drawing, message boxes, sound events,
// the current-CD panel and the windows it opens or closes. The main view
// implements it with wx; tests implement it with a recorder.

#include <wx/string.h>

#include <cstdint>
#include <vector>

class IPlayerHost
{
public:
    virtual ~IPlayerHost() = default;

    // Drawing.
    // The player buttons that follow the play state (state group).
    virtual void InvalidateButtons() = 0;
    // The LED display at a position (0: the CD object's own), fully or only
    // what changed.
    virtual void UpdatePlayerDisplay(long positionMS, bool fullRedraw) = 0;
    // Blinking buttons and the pending +10 digits (every 500 ms).
    virtual void BlinkTens() = 0;
    // The busy light: lit while the drive is polled.
    virtual void DrawBusyLight(bool lit) = 0;
    // One step of the scrolling title line (every 100 ms).
    virtual void ScrollTitleLine() = 0;
    // The playing track's row in the track grid (-1: none).
    virtual void SetActiveTrackRow(int track) = 0;
    // The fast-jump dialog follows the current track, when it is open.
    virtual void UpdateFastJump() = 0;
    // A wait cursor while a command runs.
    virtual void SetBusyCursor(bool busy) = 0;

    // Sounds and messages.
    virtual void PlaySoundEvent(int event) = 0;
    // A message box of the string table; the button pressed (wxID_...).
    virtual int MessageResBox(unsigned id, long style) = 0;
    // An error box of the string table owned by the view.
    virtual void ErrorResBox(unsigned id) = 0;
    // The switchable "not a pure audio CD" notice (it keeps its own check box).
    virtual void ShowNotAudioCDNotice() = 0;

    // The current-CD panel.
    // Panel edits into the record, the record into the panel.
    virtual void StoreCDData() = 0;
    virtual void ShowCDData() = 0;
    // Stores the panel and writes the record into the catalog; false when
    // the write failed.
    virtual bool SaveCurrentCD() = 0;
    virtual void EnableCDControls(bool enable) = 0;
    // Empties artist, title and date, deletes the track rows, disables the panel.
    virtual void ClearCDPanel() = 0;
    // Artist and title captions by the record's sampler flag; forgets the
    // artist text the sampler box remembered.
    virtual void SetCDTitleText() = 0;
    // A virtual CD's track length as the engine now knows it.
    virtual void RefreshTrackLength(int track, uint32_t lengthMS) = 0;
    // The track menu of the main frame, from the current record.
    virtual void RebuildTrackMenu() = 0;

    // Windows and neighbours.
    // Index, cover and fast-jump windows closed, lyrics without a track,
    // the CD data editor ended.
    virtual void CloseDiscWindows() = 0;
    // The lyrics window, when open, shows a track (-1: none).
    virtual void SetLyricsTrack(int track) = 0;
    virtual void OpenCoverWindow() = 0;
    virtual void OpenCDDataEditor() = 0;
    // Automatic search of the online CD archive; true when found.
    virtual bool SearchCDInArchive(bool automatic) = 0;
    // Loads a virtual CD's folder of sound files into the CD object.
    virtual void LoadVirtualCDFiles(const wxString& folder) = 0;
    // The CD-Extra texts of the disc into the record.
    virtual void TakeCDExtraIntoRecord() = 0;
    // The programs dialog on the record, preset with a list of 1-based
    // tracks; false on Cancel, otherwise the list chosen.
    virtual bool RunProgramDialog(const std::vector<int>& preset, std::vector<int>& result) = 0;
    // The modal A-B edit dialog (it changes the player's points).
    virtual void RunEditABDialog() = 0;
    // The drive dialog: the drive chosen, -1 for none or Cancel.
    virtual int RunChooseDriveDialog() = 0;
    // After a drive change: the drive in the frame's combo, the view
    // redrawn and laid out, the empty record shown.
    virtual void ShowDriveSwitched(int drive) = 0;

    // State of the program.
    // A full-screen visualizer plug-in is active.
    virtual bool IsFullScreenPlugInActive() = 0;
    // The track given with /PLAY (0: none); cleared once it was played.
    virtual int GetCommandLineTrack() = 0;
    virtual void ClearCommandLineTrack() = 0;

    // Fast winding steps run on a timer of the view.
    virtual void StartWindTimer(int intervalMS) = 0;
    virtual void StopWindTimer() = 0;
};
