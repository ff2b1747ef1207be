#pragma once

// Plays the audio CD of one drive by milliseconds, reads its table of
// contents and identity, and moves its tray. Engines of several CD objects
// share one device per drive (CCDDeviceTable). Times are milliseconds of
// absolute disc time, so the first track starts at 2000 ms, not 0.

#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace cdrom
{
class CCdPlayer;
}

// Sent to the notification window of a play request when the request ends;
// GetInt() holds one of the MCI_NOTIFY_ codes below.
wxDECLARE_EVENT(EVT_MCI_NOTIFY, wxCommandEvent);
enum
{
    MCI_NOTIFY_SUCCESSFUL = 1,  // played to the end of the range
    MCI_NOTIFY_SUPERSEDED = 2,  // a new play request with a window replaced it
    MCI_NOTIFY_ABORTED = 4,     // stopped, paused, closed, or replaced without a window
    MCI_NOTIFY_FAILURE = 8,     // the disc could not be played
};

class CCDAudioEngine
{
public:
    CCDAudioEngine();
    virtual ~CCDAudioEngine();

    // text "DEVICE=<n>" (prefix in any case) opens drive n of the CD device
    // list; a drive already open elsewhere is shared.
    bool Open(const wxString& text);
    bool Close();
    // Plays fromMS to toMS (0: to the end of the disc; fromMS 0: from the
    // current position). notify, when given, receives EVT_MCI_NOTIFY.
    bool Play(long fromMS, long toMS, wxEvtHandler* notify);
    bool Pause(bool pause);
    bool Stop();
    bool Seek(uint32_t) { return false; }

    // Reads the table of contents, identity and CD-Extra flag of the disc;
    // true when the disc has no data track.
    bool ReadInformation();

    int GetTotalTime() const { return m_TotalLength; }
    uint32_t GetPlayPositionMS() const;
    bool IsPlaying() const;
    bool IsPlayCompleted() const { return !IsPlaying(); }

    wxString GetArtist() const { return wxString(); }
    wxString GetTitle() const { return wxString(); }
    wxString GetComment() const { return wxString(); }
    bool SetArtist(const wxString&) { return false; }
    bool SetTitle(const wxString&) { return false; }
    bool SetComment(const wxString&) { return false; }

    int GetNumberOfTracks() const { return m_TrackCount; }
    uint32_t GetTrackLengthMS(int index) const;
    // index == track count gives the end of the last track.
    uint32_t GetTrackStartPositionMS(int index) const;
    uint32_t GetStartPositionMS() const { return GetTrackStartPositionMS(0); }
    int GetTrackFromPosition(uint32_t ms) const;

    wxString GetIdentity() const { return m_Identity; }
    bool IsPureDataCD() const { return m_PureData; }
    bool IsCDExtra() const { return m_CDExtra; }
    // The disc's folder of CD-Extra information files; empty when none.
    wxString GetCDExtraFolder() const { return m_CDExtraFolder; }

    bool OpenTray(bool wait);
    bool CloseTray(bool wait);
    bool CanEjectTray() const;
    int IsMediaPresent() const;

    // The device-list entry (device file or disc image) of the drive.
    wxString GetDeviceName() const;
    int GetDeviceNumber() const { return m_DeviceNumber; }
    uint32_t GetDeviceID() const { return m_DeviceID; }

    static int GetNumberOfDrives();

private:
    std::shared_ptr<cdrom::CCdPlayer> Player() const;
    void ClearInformation();

    uint32_t m_DeviceID = 0;
    int m_DeviceNumber = -1;
    int m_TrackCount = 0;
    int m_TotalLength = 0;
    std::vector<uint32_t> m_TrackLengths;
    // One entry more than tracks: the end of the last track.
    std::vector<uint32_t> m_TrackStarts;
    bool m_PureData = false;
    bool m_CDExtra = false;
    wxString m_CDExtraFolder;
    wxString m_Identity;
};
