#pragma once

// What the libraries need of the application, offered through one interface
// that the program implements (and tests fake), so that no library includes
// a header of the program.

#include <wx/string.h>

class CConfig;
class wxWindow;

class IAppServices
{
public:
    virtual ~IAppServices() = default;

    // The folder of the program file, with a trailing '/'.
    virtual wxString GetProgramDirectory() const = 0;
    // The settings object of the application.
    virtual CConfig& GetConfig() = 0;
    // 0, or 1 to 3 when the command line set a debug level.
    virtual int GetDebugLevel() const = 0;
    // The CD drive (-1 none) and track (0 none) given with /PLAY.
    virtual int GetCommandLineDrive() const = 0;
    virtual int GetCommandLineTrack() const = 0;
    // The online-archive client's proxy: mode 0 no proxy of its own, 1 the
    // named proxy; text "server:port".
    virtual int GetProxyMode() const = 0;
    virtual wxString GetProxy() const = 0;
    // The main window, parent of message boxes; may be null.
    virtual wxWindow* GetMainWindow() const = 0;
    // A text of the program's string table in the language of the program;
    // empty when the table has no such id.
    virtual wxString LoadString(unsigned id) const = 0;
    // The application's title (caption of message boxes that are neither
    // errors nor warnings).
    virtual wxString GetAppTitle() const = 0;
};

// The application installs itself at start-up; null before that.
void SetAppServices(IAppServices* services);
IAppServices* GetAppServices();
// The application's settings object and main window; null before start-up.
CConfig* AppSettings();
wxWindow* AppMainWindow();
