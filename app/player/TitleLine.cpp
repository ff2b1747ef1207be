/*
 * Keeps the title line's shared mode and track, and the pure rules of its text and scroll steps.
 */
#include "player/TitleLine.h"

#include "Misc.h"

CTitleLine& CTitleLine::Shared()
{
    static CTitleLine line;
    return line;
}

bool CTitleLine::Enter(EMode mode, int track)
{
    bool changed = mode != m_mode;
    if (mode == MODE_TRACK)
    {
        // m_track changes only in track mode, so returning to the same track after another mode
        // still reports a change through the mode.
        changed = changed || track != m_track;
        m_track = track;
    }
    m_mode = mode;
    return changed;
}

void CTitleLine::Reset()
{
    m_mode = MODE_EMPTY;
    m_track = -1;
}

int CTitleLine::NextNoDiscOffset(int offset)
{
    // The offset steps 498, 500, 502, then 0.
    return offset < 501 ? offset + 2 : 0;
}

int CTitleLine::NextTrackOffset(int offset, int left, int right, int textWidth)
{
    // With left 5, right 189 and a 300-pixel text, offset 470 makes 19 < 20, so it resets.
    return right + textWidth - offset < left + 15 ? 0 : offset + 2;
}

wxString CTitleLine::BuildTrackText(int trackNumber, const wxString& artist, const wxString& title, bool isVirtual,
                                    const wxString& fileName, const wxString& unnamed)
{
    if (artist.empty() && title.empty() && isVirtual)
        return wxString::Format("%d. %s", trackNumber, CMisc::GetPureFileName(fileName));
    return wxString::Format("%d. %s - %s", trackNumber, artist.empty() ? unnamed : artist,
                            title.empty() ? unnamed : title);
}
