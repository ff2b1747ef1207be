#pragma once

// The program's command line, read once at start-up. Switches begin with
// "/" or "-" and are matched whole, without regard to case; unknown switches
// are ignored. Values meant for the application go into SCommandLineValues.

#include <wx/string.h>

#include <vector>

// What the command line sets in the application object.
struct SCommandLineValues
{
    int bAuxVolume = 0;
    int nDebugLevel = 0;
    int bSingleInstance = 0;
    int nPlayDevice = -1;
    int nPlayTrack = 0;
};

// The CD drive and track of the argument after /PLAY.
struct SPlayArgument
{
    int nDevice = -1;
    int nTrack = 0;
};

// Reads the CD track argument in each form a desktop passes for an audio CD:
// - "D:\Track05.cda": the drive letter names the CD drive (D: the first CD
//   drive, E: the second, ...), characters 9 and 10 the track (track 1 when
//   the argument has at most 10 characters; no digits there give 0);
// - a device path ("/dev/sr0"): that drive, track 1;
// - "cdda://sr0", "cdda:///dev/sr0", optionally followed by "/Track 5.wav",
//   and the same below a GVfs mount ("cdda:host=sr0"): that drive, that
//   track (1 when none is named).
SPlayArgument ParsePlayArgument(const wxString& argument);

class CCommandLine
{
public:
    enum EShellCommand
    {
        FileNew,
        FileNothing,
        FileOpen,
        FileDDE
    };

    explicit CCommandLine(SCommandLineValues& values) : m_values(values) {}

    // The framework's per-argument call: text without its leading "/" or "-"
    // when isSwitch.
    void ParseParam(const wxString& text, bool isSwitch, bool isLast);
    // Every argument after the program name, in order.
    void ParseArguments(const std::vector<wxString>& arguments);

    EShellCommand m_nShellCommand = FileNew;
    // The file of the shell command ("open", and the file handed to /DDE).
    wxString m_strFileName;
    int m_bPlayArgumentFollows = 0;
    // The catalog named on the command line; empty when none.
    wxString m_strCatalogPath;

private:
    SCommandLineValues& m_values;
};
