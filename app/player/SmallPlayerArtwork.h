#pragma once

// The mini player's pictures, drawn in code once: the face (198 x 104) with
// its display recess, buttons and lamp sockets, and the small mode lamps.
// The pause bars are the big player's.

#include <wx/bitmap.h>

class CSmallPlayerArtwork
{
public:
    static const CSmallPlayerArtwork& Get();

    wxBitmap m_Face;     // 198 x 104
    wxBitmap m_LampOn;   // 4 x 5
    wxBitmap m_LampOff;  // 4 x 5
    wxBitmap m_LampOne;  // 4 x 5, repeat one track

private:
    CSmallPlayerArtwork();
};
