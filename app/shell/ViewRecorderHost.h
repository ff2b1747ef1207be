#pragma once

// The main view as the host of a recording job: its CD object, current
// record, A-B span, Stop command and timers, and the application's signal
// capture, whose windows hold the sound card.

#include "recording/RecorderHost.h"

class CMelvoraView;

class CViewRecorderHost : public IRecorderHost
{
public:
    explicit CViewRecorderHost(CMelvoraView& view) : m_View(view) {}

    wxWindow* GetRecorderWindow() override;
    CVirtualCD& GetVirtualCD() override;
    CCD& GetCurrentCD() override;
    bool IsCDPresent() override;
    bool IsABActive() override;
    long GetPosA() override;
    long GetPosB() override;
    int GetSignalCaptureCount() override;
    wxString GetCatalogPath() override;
    void StoreCDData() override;
    void ShowCDData() override;
    void StopCD() override;
    void SetRecording(bool recording) override;

private:
    CMelvoraView& m_View;
};
