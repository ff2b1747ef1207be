#pragma once

#include "AppServices.h"
#include "Config.h"

#include <wx/app.h>

#include <memory>

class CMainFrame;

// The application object: owns what the libraries reach through
// IAppServices, starts the program and stops it cleanly.
class CMelvoraApp : public wxApp, public IAppServices
{
public:
    bool OnInit() override;
    int OnExit() override;

    // IAppServices
    wxString GetProgramDirectory() const override { return m_programDirectory; }
    CConfig& GetConfig() override { return m_Config; }
    int GetDebugLevel() const override { return m_debugLevel; }
    int GetCommandLineDrive() const override { return m_commandLineDrive; }
    int GetCommandLineTrack() const override { return m_commandLineTrack; }
    int GetProxyMode() const override { return m_proxyMode; }
    wxString GetProxy() const override { return m_proxy; }
    wxWindow* GetMainWindow() const override { return GetTopWindow(); }
    wxString LoadString(unsigned id) const override;
    wxString GetAppTitle() const override;

    // German texts when the user's locale is German.
    void SetGerman(bool german) { m_german = german; }
    bool IsGerman() const { return m_german; }

private:
    static wxString FindProgramDirectory();

    CConfig m_Config;
    wxString m_programDirectory;
    int m_debugLevel = 0;
    int m_commandLineDrive = -1;
    int m_commandLineTrack = 0;
    int m_proxyMode = 0;
    wxString m_proxy;
    bool m_german = false;
};

wxDECLARE_APP(CMelvoraApp);
