#pragma once

// The program's one CD object: the audio CD of a drive (through its CD
// engine) or a virtual CD, a list of sound files played like the tracks of a
// CD on one time line in milliseconds. Virtual CDs are saved as .mvc files.

#include "Audorin.h"
#include "CDAudioEngine.h"
#include "VirtualCDItem.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxEvtHandler;

class CVirtualCD
{
public:
    CVirtualCD();
    virtual ~CVirtualCD();
    CVirtualCD(const CVirtualCD&) = delete;
    CVirtualCD& operator=(const CVirtualCD&) = delete;

    // Mode. A negative device means the engine's device, or 0.
    bool Open(int device);
    bool OpenVirtual();
    bool Close();
    bool IsOpened() const;
    virtual bool IsVirtual() const { return m_bVirtual; }
    // A virtual CD is being loaded (its progress window is modal meanwhile):
    // no closing, loading, playing, saving or changing the list until it is
    // done.
    bool IsLoading() const { return m_bLoading; }
    // The last Load was stopped by a close of the program: like a Cancel it
    // kept the tracks read so far, and its caller reports nothing.
    bool WasLoadStopped() const { return m_bLoadStopped; }

    // Transport on the CD's time line; toMS 0 plays to the end. keepPlayer
    // lets a virtual CD's track that still plays run out under the next one.
    // notify receives EVT_MCI_NOTIFY (MCI_NOTIFY_SUCCESSFUL) when the range
    // has been played, for an audio CD and a virtual CD alike; a virtual CD
    // sees its end when its position is asked for.
    bool Play(long fromMS, long toMS, wxEvtHandler* notify = nullptr, bool keepPlayer = false);
    bool Pause(bool pause);
    long Stop();
    long GetPlayPositionMS();
    bool IsPlaying();

    // Table of contents.
    int GetNumberOfTracks() const;
    uint32_t GetStartPositionMS() const;
    uint32_t GetTotalTimeMS() const;
    uint32_t GetTrackLengthMS(int index) const;
    uint32_t GetTrackStartPositionMS(int index) const;
    int GetTrackFromPosition(uint32_t ms) const;

    // Disc.
    bool ReadInformation();
    wxString GetIdentity() const;
    bool IsPureDataCD() const;
    bool IsCDExtra() const;
    CCDExtra* GetCDExtra();
    bool OpenTray(bool wait);
    bool CloseTray(bool wait);
    bool CanEjectTray() const;
    int IsMediaPresent() const;
    wxString GetDeviceName() const;
    int GetDeviceNumber() const;

    // Track list of a virtual CD. AddFile gives the new index, or -1 when
    // the file is no regular file, does not open, or its name holds a
    // control character (the list file could not keep it). While a list
    // loads, the list stays as it is (DeleteFileA, the Set operations and
    // Save answer false).
    virtual int AddFile(const wxString& file);
    virtual bool DeleteFileA(int index);
    virtual void Move(int index, int delta);
    void Shuffle();
    virtual wxString GetFilename(int index) const;
    // A track whose file was not found when the list was loaded: it keeps
    // its place and is passed over when played.
    bool IsTrackMissing(int index) const;
    // The files of those tracks, in list order.
    wxArrayString GetMissingFiles() const;
    virtual wxString GetArtist(int index) const;
    virtual wxString GetTitle(int index) const;
    virtual wxString GetComment(int index) const;
    virtual bool SetArtist(int index, const wxString& text);
    virtual bool SetTitle(int index, const wxString& text);
    virtual bool SetComment(int index, const wxString& text);
    // type 1: lead time, type 2: stop time (seconds).
    virtual uint32_t GetTrackOption(int index, uint32_t type) const;
    virtual bool SetTrackOption(int index, uint32_t type, uint32_t value);
    // An engine reports the true length of its file.
    virtual void SetNewTrackTime(CVirtualCDItem* item, uint32_t ms);
    void SetVirtualDirectory(const wxString& folder) { m_VirtualDirectory = folder; }
    wxString GetVirtualDirectory() const { return m_VirtualDirectory; }

    virtual bool Save(const wxString& file);
    // Shows its progress in a window that holds all others until the list
    // is read; a Cancel there keeps the tracks read so far.
    virtual bool Load(const wxString& file);

    // Index of the track the track player belongs to.
    int GetCurrentTrack() const { return m_CurrentTrack; }

private:
    enum class ETextField
    {
        Artist,
        Title,
        Comment
    };
    void RecalcTrackTimes();
    bool IsTrack(int index) const { return index >= 0 && index < static_cast<int>(m_TrackList.size()); }
    bool SetText(int index, ETextField field, const wxString& text);
    void ReapDetachedPlayers();
    // A virtual CD reached the end of the range it was asked to play.
    bool IsRangeEndReached(long position);
    void NotifyRangeEnd();
    // Engines report a measured length through a pointer to their track's
    // item, and changing the list moves the items: the track player gets its
    // item again, players of earlier tracks lose theirs.
    void RebindPlayers();

    uint32_t m_TotalLength = 0;
    CCDAudioEngine m_CDEngine;
    std::vector<CVirtualCDItem> m_TrackList;
    bool m_bVirtual = false;
    std::unique_ptr<CAudorin> m_pTrackPlayer;
    wxString m_VirtualDirectory;
    int m_CurrentTrack = 0;
    bool m_bPlaying = false;
    // Players of earlier tracks left to play out under the next one; ended
    // by Stop and freed once they are done.
    std::vector<std::unique_ptr<CAudorin>> m_DetachedPlayers;
    bool m_bLoading = false;
    bool m_bLoadStopped = false;
    // The range a virtual CD plays (0: to the end) and who hears of its end.
    long m_RangeEndMS = 0;
    wxEvtHandler* m_pRangeNotify = nullptr;
};
