#pragma once

// The program as the desktop's player of audio CDs: the default application of
// audio CDs (x-content/audio-cdda) and of CD tracks (x-scheme-handler/cdda) in
// the user's mimeapps.list, pointing at a desktop entry that starts the
// program with /play and /z. Giving the CDs back restores what was there
// before the program took them.

#include <wx/string.h>

class CConfig;
class wxWindow;

class CAutoPlay
{
public:
    // In the order the registration writes them: CD tracks, then audio CDs.
    static const wxString kTrackType;
    static const wxString kCDType;
    static constexpr const char* kDesktopFileName = "melvora-autoplay.desktop";
    // Global values that keep the entries the registration replaced.
    static const wxString kPreviousTrackValue;
    static const wxString kPreviousCDValue;

    // At start-up: when AutoPlay is on and an entry does not name the program,
    // offers (notice 30725, unless switched off) to take both over.
    static void CheckAutoPlay(const CConfig& config, wxWindow* parent);
    // Whether the entry of a type names the program (case does not matter).
    static bool NamesProgram(const wxString& mimeType);
    // Writes the desktop entry and points both types at it; false on failure
    // (the second type is not written when the first fails).
    static bool RegisterAutoPlay();
    // Puts back the entries saved by the registration (or removes ours when
    // none was saved); entries the user changed since stay. False on failure.
    static bool RestoreStandardCDPlayer();

    // Empty when the path cannot be written into an entry.
    static wxString DesktopEntryText(const wxString& programPath);
};
