#include "shell/CommandLine.h"

#include "Drives.h"

#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/uri.h>

#include <cstdlib>

namespace
{
// Drive letters as the shell of the old system gave them for CD drives:
// the first CD drive is D:.
constexpr char kFirstCdLetter = 'D';

// "Track 5" or "Track05" in a file name; 1 when it names no track.
int TrackFromName(const wxString& name)
{
    static const wxRegEx track("Track[ _]*0*([0-9]+)", wxRE_ICASE);
    if (track.Matches(name))
        return wxAtoi(track.GetMatch(name, 1));
    return 1;
}

// The drive of a device name ("sr0" or "/dev/sr0").
int DeviceFromName(const wxString& name)
{
    if (name.empty())
        return -1;
    return GetDeviceIDFromDrive(name.StartsWith("/") ? name : "/dev/" + name);
}

SPlayArgument ParseWindowsForm(const wxString& argument)
{
    SPlayArgument result;
    wxString upper = argument.Upper();
    int letterIndex = static_cast<int>(upper[0].GetValue()) - static_cast<int>(kFirstCdLetter);
    wxString device = letterIndex >= 0 ? GetDriveFromDeviceID(letterIndex) : wxString();
    result.nDevice = device.empty() ? -1 : letterIndex;
    if (upper.length() <= 10)
        result.nTrack = 1;
    else
        result.nTrack = std::atoi(upper.Mid(8, 2).ToStdString().c_str());
    return result;
}

SPlayArgument ParseCddaForm(const wxString& argument)
{
    SPlayArgument result;
    wxString rest = wxURI::Unescape(argument.Mid(wxString("cdda://").length()));
    wxString host = rest.BeforeFirst('/');
    wxString path = rest.Find('/') == wxNOT_FOUND ? wxString() : rest.AfterFirst('/');
    if (host.empty())
    {
        // cdda:///dev/sr0[/Track 5.wav]
        wxString device = "/" + path;
        result.nDevice = DeviceFromName(device);
        if (result.nDevice < 0)
        {
            result.nDevice = DeviceFromName(wxFileName(device).GetPath());
            result.nTrack = TrackFromName(wxFileName(device).GetFullName());
            return result;
        }
        result.nTrack = 1;
        return result;
    }
    result.nDevice = DeviceFromName(host);
    result.nTrack = path.empty() ? 1 : TrackFromName(path);
    return result;
}
} // namespace

SPlayArgument ParsePlayArgument(const wxString& argument)
{
    if (argument.empty())
        return {};
    if (argument.Lower().StartsWith("cdda://"))
        return ParseCddaForm(argument);
    // A GVfs mount of the disc: .../cdda:host=sr0/Track 5.wav
    static const wxRegEx gvfs("cdda:host=([^/]+)(/(.*))?$");
    if (gvfs.Matches(argument))
    {
        SPlayArgument result;
        result.nDevice = DeviceFromName(wxURI::Unescape(gvfs.GetMatch(argument, 1)));
        wxString file = gvfs.GetMatch(argument, 3);
        result.nTrack = file.empty() ? 1 : TrackFromName(file);
        return result;
    }
    if (argument.StartsWith("/"))
        return {DeviceFromName(argument), 1};
    if (argument.length() >= 2 && argument[1] == ':' && wxIsalpha(argument[0]))
        return ParseWindowsForm(argument);
    return {-1, argument.length() <= 10 ? 1 : std::atoi(argument.Mid(8, 2).ToStdString().c_str())};
}

void CCommandLine::ParseParam(const wxString& text, bool isSwitch, bool isLast)
{
    (void)isLast;
    if (isSwitch)
    {
        wxString word = text.Upper();
        if (word == "M")
            m_values.bAuxVolume = 1;
        else if (word == "D")
            m_values.nDebugLevel = 1;
        else if (word == "D2")
            m_values.nDebugLevel = 2;
        else if (word == "D3")
            m_values.nDebugLevel = 3;
        else if (word == "Z")
            m_values.bSingleInstance = 1;
        else if (word == "PLAY")
            m_bPlayArgumentFollows = 1;
        else if (word == "DDE")
            m_nShellCommand = FileDDE;
        return;
    }
    if (m_bPlayArgumentFollows)
    {
        SPlayArgument play = ParsePlayArgument(text);
        m_values.nPlayDevice = play.nDevice;
        m_values.nPlayTrack = play.nTrack;
        m_bPlayArgumentFollows = 0;
        return;
    }
    if (m_nShellCommand == FileDDE)
    {
        // The desktop starts us with /DDE and the file: it is handed to the
        // running instance, or opened as the shell's open command once
        // start-up is done. It does not become the configured catalog.
        m_strFileName = text;
        return;
    }
    m_strCatalogPath = text;
    m_strFileName = text;
    m_nShellCommand = FileOpen;
}

void CCommandLine::ParseArguments(const std::vector<wxString>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const wxString& argument = arguments[i];
        if (argument.empty())
            continue;
        // A Linux path also begins with "/": one with a further "/" or naming
        // an existing file is a path, not a switch.
        bool looksLikePath =
            argument[0] == '/' && (argument.find('/', 1) != wxString::npos || wxFileName::Exists(argument));
        bool isSwitch = argument.length() > 1 && (argument[0] == '/' || argument[0] == '-') && !looksLikePath;
        ParseParam(isSwitch ? argument.Mid(1) : argument, isSwitch, i + 1 == arguments.size());
    }
}
