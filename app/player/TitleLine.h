#pragma once

// The scrolling title line of the big player: its text and the rules of one
// scroll step, apart from the drawing. The line's mode and the track it last
// showed are shared by all views, so with two catalogs open a view that
// shows something else clears the line.

#include <wx/string.h>

class CTitleLine
{
public:
    enum EMode
    {
        MODE_EMPTY = 0,   // a disc that is not playing
        MODE_NO_DISC = 1, // "Load a CD in the drive"
        MODE_TRACK = 2,   // the current track
    };

    // The shared state of all views.
    static CTitleLine& Shared();

    // Enters a mode (and track, for MODE_TRACK); true when the line must be
    // cleared and its offset start again.
    bool Enter(EMode mode, int track = -1);
    EMode GetMode() const { return m_mode; }
    void Reset();

    // Next offset of the empty-drive text: 2 pixels on, back to 0 after 500.
    static int NextNoDiscOffset(int offset);
    // Next offset of the track text: back to 0 once the text (of that width,
    // drawn at right - offset) has passed the left edge (left + 15).
    static int NextTrackOffset(int offset, int left, int right, int textWidth);
    // The animation frame after frame (0..5).
    static int NextFrame(int frame) { return (frame + 1) % 6; }

    // "%d. %s - %s" of track number, artist and title, empty ones replaced
    // by unnamed; for a virtual-CD track without artist and title "%d. %s"
    // with its file name without folder and extension.
    static wxString BuildTrackText(int trackNumber, const wxString& artist, const wxString& title, bool isVirtual,
                                   const wxString& fileName, const wxString& unnamed);

private:
    EMode m_mode = MODE_EMPTY;
    int m_track = -1;
};
