#pragma once

// Plays the audio CD of one drive by milliseconds, reads its table of
// contents and identity, and moves its tray. Engines of several CD objects
// share one device per drive (CCDDeviceTable). Times are milliseconds of
// absolute disc time, so the first track starts at 2000 ms, not 0.

#include "AudioEngine.h"
#include "CDExtra.h"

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
    MCI_NOTIFY_SUCCESSFUL = 1, // played to the end of the range
    MCI_NOTIFY_SUPERSEDED = 2, // a new play request with a window replaced it
    MCI_NOTIFY_ABORTED = 4,    // stopped, paused, closed, or replaced without a window
    MCI_NOTIFY_FAILURE = 8,    // the disc could not be played
};

class CCDAudioEngine : public CAudioEngine
{
public:
    CCDAudioEngine();
    ~CCDAudioEngine() override;

    // text "DEVICE=<n>" (prefix in any case) opens drive n of the CD device
    // list; a drive already open elsewhere is shared.
    bool Open(const wxString& text) override;
    bool Close() override;
    // Plays fromMS to toMS (0: to the end of the disc; fromMS 0: from the
    // current position). notify, when given, receives EVT_MCI_NOTIFY.
    bool Play(long fromMS, long toMS, wxEvtHandler* notify);
    bool Play(uint32_t fromMS, uint32_t toMS) override
    {
        return Play(static_cast<long>(fromMS), static_cast<long>(toMS), nullptr);
    }
    bool Pause(bool pause) override;
    bool Stop() override;
    bool Seek(uint32_t) override { return false; }

    // Reads the table of contents, identity and CD-Extra flag of the disc;
    // true when the disc has no data track.
    bool ReadInformation();

    int GetTotalTime() override { return m_TotalLength; }
    int GetTotalLength() const { return m_TotalLength; }
    uint32_t GetPlayPositionMS() override;
    bool IsPlaying() override;
    bool IsPlayCompleted() override { return !IsPlaying(); }

    wxString GetArtist() override { return wxString(); }
    wxString GetTitle() override { return wxString(); }
    wxString GetComment() override { return wxString(); }
    bool SetArtist(const wxString&) override { return false; }
    bool SetTitle(const wxString&) override { return false; }
    bool SetComment(const wxString&) override { return false; }

    int GetNumberOfTracks() const { return m_TrackCount; }
    uint32_t GetTrackLengthMS(int index) const;
    // index == track count gives the end of the last track.
    uint32_t GetTrackStartPositionMS(int index) const;
    uint32_t GetStartPositionMS() const { return GetTrackStartPositionMS(0); }
    int GetTrackFromPosition(uint32_t ms) const;

    wxString GetIdentity() const { return m_Identity; }
    bool IsPureDataCD() const { return m_PureData; }
    bool IsCDExtra() const { return m_CDExtra; }
    // The information of the last disc read that had it.
    CCDExtra* GetCDExtra() { return &m_CDExtraInfo; }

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
    CCDExtra m_CDExtraInfo;
    wxString m_Identity;
};
