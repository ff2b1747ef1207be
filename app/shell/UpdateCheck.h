#pragma once

// The update check and the announcements: once per start a worker reads
// "version.txt" and "announce.txt" from the update server and parses them
// (Fetch); the GUI thread then asks about a newer version, shows a new
// announcement and remembers it (Present). Nothing is shown when a read fails
// or a file has another first line.

#include <wx/string.h>

class CConfig;
class wxWindow;

class CUpdateCheck
{
public:
    struct SVersion
    {
        int major = 0;
        int minor = 0;
        int build = 0;
    };

    // What the worker needs, copied on the GUI thread before it starts.
    struct SRequest
    {
        bool checkVersion = false;
        bool checkAnnouncement = false;
        wxString server;
        wxString ownVersion;
    };

    // What it found.
    struct SResult
    {
        bool newerVersion = false;
        SVersion own;
        SVersion current;
        wxString releaseDate; // "YYYYMMDD"
        bool announcement = false;
        wxString announcementId;
        wxString announcementText;
    };

    // "8.02.94": major before the first ".", minor after it, build after the last ".".
    static SVersion SplitVersion(const wxString& text);
    static bool IsNewer(const SVersion& server, const SVersion& own);
    // The version file: "VERSION" line, version line, date line.
    static bool ParseVersionFile(const wxString& text, SVersion& version, wxString& date);
    // The announcement file: "ANNOUNCEMENT" line, id line, text.
    static bool ParseAnnouncementFile(const wxString& text, wxString& id, wxString& body);

    // The worker's part: reads and parses, shows nothing, changes nothing.
    static SResult Fetch(const SRequest& request);

    // The GUI thread's part.
    static wxString UpdateMessage(const SResult& result);
    static void Present(const SResult& result, CConfig& config, wxWindow* parent);
};
