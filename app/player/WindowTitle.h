#pragma once

// The player's title text (tray tip and caption of the minimised main
// window), built from plain values by the bits of the setting ShowSymbol.

#include <wx/string.h>

struct STitleTextInput
{
    bool playing = false;
    int showSymbol = 0;
    wxString cdArtist;
    wxString cdTitle;
    int trackNumber = 0; // 1-based current track
    int trackCount = 0;
    long trackTimeMS = 0;
    wxString trackArtist;
    wxString trackTitle;
    long cdTimeMS = 0;    // while playing
    long totalTimeMS = 0; // while stopped
    wxString trackWord;   // "Track"
    wxString tracksWord;  // "Tracks"
    wxString appName;
};

// Bits of ShowSymbol.
enum : int
{
    TITLE_CD_ARTIST = 1,
    TITLE_CD_TITLE = 2,
    TITLE_TRACK_NUMBER = 4,
    TITLE_TRACK_TITLE = 8,
    TITLE_TRACK_TIME = 16,
    TITLE_CD_TIME = 32,
    TITLE_TRACK_ARTIST = 64,
};

// The title text of a present disc; the application's name when no part
// gives a text.
wxString BuildTitleText(const STitleTextInput& input);

// The main window's caption kept while it is minimised: the text before its
// first " - " (when the caption has a '-' after its first character).
wxString CutMainTitle(const wxString& caption);

// The tray icon's play state: 0 stopped, 1 playing, 2 paused.
int TrayPlayState(bool playing, bool paused);
