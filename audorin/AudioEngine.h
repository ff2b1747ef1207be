#pragma once

// The interface every way of playing sound implements: the CD engine and one
// engine per sound-file format. Times are milliseconds.

#include <wx/string.h>

#include <cstdint>

class CVirtualCD;
class CVirtualCDItem;

class CAudioEngine
{
public:
    virtual ~CAudioEngine() = default;

    virtual bool Open(const wxString& file) = 0;
    virtual bool Close() = 0;
    // toMS 0 plays to the end.
    virtual bool Play(std::uint32_t fromMS, std::uint32_t toMS) = 0;
    // false resumes.
    virtual bool Pause(bool pause) = 0;
    virtual bool Stop() = 0;
    virtual bool Seek(std::uint32_t ms) = 0;
    virtual int GetTotalTime() = 0;
    virtual wxString GetArtist() = 0;
    virtual wxString GetTitle() = 0;
    virtual wxString GetComment() = 0;
    // From the start of the file or CD.
    virtual std::uint32_t GetPlayPositionMS() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsPlayCompleted() = 0;
    // These write the tag into the file.
    virtual bool SetArtist(const wxString& text) = 0;
    virtual bool SetTitle(const wxString& text) = 0;
    virtual bool SetComment(const wxString& text) = 0;
    // Stores the device and returns it.
    virtual int SetOutputDevice(int device);

    // The virtual CD and its track this engine plays; neither is owned. An
    // engine that learns its file's true length while playing reports it to them.
    void SetVirtualCD(CVirtualCD* cd, CVirtualCDItem* item);

protected:
    int m_OutputDevice = 1;
    CVirtualCD* m_pVirtualCD = nullptr;
    CVirtualCDItem* m_pVirtualCDItem = nullptr;
};
