/*
 * Implements IAppServices with public fields that the getters return, so a test sets each value
 * directly. The constructor installs the object through SetAppServices and the destructor clears
 * it again, which is why copying is deleted.
 */
#pragma once

// A stand-in for the application in library tests: every value settable, the
// string table a function of the test's choice. Installs itself while it lives.

#include "AppServices.h"

#include <functional>
#include <stdexcept>

class CFakeAppServices : public IAppServices
{
public:
    CFakeAppServices() { SetAppServices(this); }
    ~CFakeAppServices() override { SetAppServices(nullptr); }
    CFakeAppServices(const CFakeAppServices&) = delete;
    CFakeAppServices& operator=(const CFakeAppServices&) = delete;

    wxString GetProgramDirectory() const override { return programDirectory; }
    CConfig& GetConfig() override
    {
        // With no settings object set, this throws std::logic_error instead of dereferencing null,
        // so a test that reaches the settings fails loudly.
        if (!config)
            throw std::logic_error("the test gave no settings object");
        return *config;
    }
    int GetDebugLevel() const override { return debugLevel; }
    int GetCommandLineDrive() const override { return commandLineDrive; }
    int GetCommandLineTrack() const override { return commandLineTrack; }
    int GetProxyMode() const override { return proxyMode; }
    wxString GetProxy() const override { return proxy; }
    wxWindow* GetMainWindow() const override { return mainWindow; }
    // With no strings function set, every id gives an empty string.
    wxString LoadString(unsigned id) const override { return strings ? strings(id) : wxString(); }
    wxString GetAppTitle() const override { return appTitle; }

    wxString programDirectory = "/tmp/";
    CConfig* config = nullptr;
    int debugLevel = 0;
    int commandLineDrive = -1;
    int commandLineTrack = 0;
    int proxyMode = 0;
    wxString proxy;
    wxWindow* mainWindow = nullptr;
    std::function<wxString(unsigned)> strings;
    wxString appTitle = "Melvora 2001";
};
