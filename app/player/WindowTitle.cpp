/*
 * Joins the title parts whose ShowSymbol bits are set with " - ", in a fixed order, and falls back
 * to the application name when nothing was added. Track time, artist and title count only while
 * playing. When stopped, the track-number part shows the count of tracks and the CD time part
 * shows the total. Two small helpers trim a caption at its first dash and map the play and pause
 * flags to a tray state.
 */
#include "player/WindowTitle.h"

#include "Misc.h"

namespace
{
void Append(wxString& text, const wxString& part)
{
    // The separator goes only between parts, so appending "A" then "B" gives "A - B".
    if (!text.empty())
        text += " - ";
    text += part;
}

// Track artist and title are left out entirely when empty.
void AppendIfAny(wxString& text, const wxString& part)
{
    if (!part.empty())
        Append(text, part);
}
} // namespace

wxString BuildTitleText(const STitleTextInput& in)
{
    wxString text;
    if (in.showSymbol & TITLE_CD_ARTIST)
        Append(text, in.cdArtist);
    if (in.showSymbol & TITLE_CD_TITLE)
        Append(text, in.cdTitle);
    if (in.showSymbol & TITLE_TRACK_NUMBER)
    {
        // Playing shows the word and then the number, as in "Track 2". Stopped shows the count
        // first, with the singular word only for exactly one, as in "1 Track" or "4 Tracks".
        if (in.playing)
            Append(text, wxString::Format("%s %d", in.trackWord, in.trackNumber));
        else
            Append(text, wxString::Format("%d %s", in.trackCount, in.trackCount == 1 ? in.trackWord : in.tracksWord));
    }
    if (in.playing && (in.showSymbol & TITLE_TRACK_TIME))
        Append(text, CMisc::Long2Time(in.trackTimeMS));
    if (in.playing && (in.showSymbol & TITLE_TRACK_ARTIST))
        AppendIfAny(text, in.trackArtist);
    if (in.playing && (in.showSymbol & TITLE_TRACK_TITLE))
        AppendIfAny(text, in.trackTitle);
    if (in.showSymbol & TITLE_CD_TIME)
        Append(text, CMisc::Long2Time(in.playing ? in.cdTimeMS : in.totalTimeMS));
    return text.empty() ? in.appName : text;
}

wxString CutMainTitle(const wxString& caption)
{
    // The search starts at index 1, so a dash in the very first character is skipped.
    const size_t dash = caption.find('-', 1);
    if (dash == wxString::npos)
        return caption;
    // This drops the dash and the character before it. In "Player - Song" the dash is at 7, and
    // Left(6) keeps "Player".
    return caption.Left(dash - 1);
}

int TrayPlayState(bool playing, bool paused)
{
    if (!playing)
        return 0;
    return paused ? 2 : 1;
}
