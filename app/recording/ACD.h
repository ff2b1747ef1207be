#pragma once

// The digital audio extraction engine: copies a track, or part of one, from
// a CD drive (or a disc image standing in for one) into a PCM WAV file of
// 44100 Hz, 16 bits, stereo. Sectors are read through paranoia on a worker
// thread; progress, completion and errors reach the owner as thread events
// on its event handler, carrying the engine's id.
//
// A copy is written under a temporary name beside the target and renamed
// to it only when complete, so a stopped or failed copy never leaves a
// partial file under the target's name.

#include "cdrom/CdToc.h"

#include <wx/event.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace cdrom
{
class CCdAudioReader;
}

// GetInt(): progress of the running copy in tenths of a percent (0..1000).
wxDECLARE_EVENT(EVT_ACD_COPY_PROGRESS, wxThreadEvent);
// The running copy is complete: the target file exists.
wxDECLARE_EVENT(EVT_ACD_TRACK_COPIED, wxThreadEvent);
// GetInt(): error code, GetString(): its text. The copy has ended.
wxDECLARE_EVENT(EVT_ACD_COPY_ERROR, wxThreadEvent);

class CACD
{
public:
    // Results of the calls and codes of the error event.
    enum EResult : short
    {
        kOK = 0,
        kNoDriveSelected = 1,
        kNoSuchDrive = 2,
        kBusy = 3,
        kNoSuchTrack = 4,
        kCannotCreate = 5,
        kReadError = 6,
        kWriteError = 7,
        kDiskFull = 712,
    };
    // Copy modes (the recorder's CopyMode).
    enum ECopyMode
    {
        kCopyNormal = 0,
        kCopySectorSync = 1,
        kCopyBurst = 2,
    };
    // The suffix of a copy while it is written.
    static const char* const kPartialSuffix;

    // events receives the engine's events, with id as their id.
    CACD(wxEvtHandler* events, int id);
    ~CACD(); // stops a running copy
    CACD(const CACD&) = delete;
    CACD& operator=(const CACD&) = delete;

    // Reads the list of drives.
    short Init();
    // 1-based drive number of the list; reads the disc's table of contents.
    short SelectDrive(short drive);
    // Description of a drive, 1-based: "F\tS\tL" (device, SCSI address or
    // kind, vendor and model); empty after the last drive.
    wxString GetDriveDescription(short index) const;
    short SetCopyMode(short mode);
    short EnableNotifications(bool enable);
    // Length of an audio track in ms; 0 when the disc has no such track.
    long GetTrackLength(short track) const;
    // The table of contents of the selected drive's disc.
    const cdrom::SCdToc& GetToc() const { return m_Toc; }

    // Start a copy on the worker thread; kOK when it started.
    short CopyTrack(short track, const wxString& file);
    // startMS and lengthMS count from the track's start; the part may run on
    // into the audio tracks that follow and ends at their end at the latest.
    short CopyTrackPart(short track, const wxString& file, long startMS, long lengthMS);
    // Stops a running copy and waits until its thread has ended; its
    // partial file is removed.
    short Stop();
    bool IsCopying() const { return m_running.load(); }

private:
    struct STrack
    {
        int number = 0;
        std::int32_t startFrame = 0;
        std::int32_t lengthFrames = 0;
    };
    const STrack* FindTrack(short track) const;
    short StartCopy(const wxString& file, std::int32_t firstFrame, std::int32_t frames);
    void CopyThread(wxString device, int copyMode, wxString file, std::int32_t firstFrame, std::int32_t frames);
    cdrom::CCdAudioReader* OpenReader(const wxString& device, int copyMode);
    void Post(const wxEventType& type, int value = 0, const wxString& text = wxString());
    void Join();

    wxEvtHandler* m_pEvents;
    int m_nId;
    std::vector<wxString> m_Drives;
    wxString m_strDevice;
    std::vector<STrack> m_Tracks;
    cdrom::SCdToc m_Toc;
    int m_nCopyMode = kCopyNormal;
    std::atomic<bool> m_bNotify{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    // The copy thread's reader, kept from one copy to the next: the drive
    // and paranoia are set up once, and a copy that starts where the last
    // one ended reads on without a seek. Only the copy thread touches it.
    std::unique_ptr<cdrom::CCdAudioReader> m_pReader;
    wxString m_strReaderDevice;
    int m_nReaderMode = -1;
};
