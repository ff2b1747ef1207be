#pragma once

// What a recording job needs of the main view whose CD it records: the CD
// object, the current record, the A-B span, the player's stop, the panel and
// the recording flag that lets the view's timers rest. The main view
// implements it; tests implement it with a disc image and a plain record.

#include <wx/string.h>

class CCD;
class CVirtualCD;
class wxWindow;

class IRecorderHost
{
public:
    virtual ~IRecorderHost() = default;

    // The parent of the recording's dialogs.
    virtual wxWindow* GetRecorderWindow() = 0;
    virtual CVirtualCD& GetVirtualCD() = 0;
    // The view's current record: the recording reads its tracks and writes
    // their recorded-file paths.
    virtual CCD& GetCurrentCD() = 0;
    virtual bool IsCDPresent() = 0;
    virtual bool IsABActive() = 0;
    virtual long GetPosA() = 0;
    virtual long GetPosB() = 0;
    // How many windows hold the sound card's signal capture.
    virtual int GetSignalCaptureCount() = 0;
    // The open catalog's file (its folder is the default recording folder).
    virtual wxString GetCatalogPath() = 0;

    // The panel into the record, the record into the panel.
    virtual void StoreCDData() = 0;
    virtual void ShowCDData() = 0;
    // The player's Stop command with its stop sound.
    virtual void StopCD() = 0;
    // While set, the view's timers do nothing.
    virtual void SetRecording(bool recording) = 0;
};
