#pragma once

// The big player's pictures, drawn in code once and shared by all views: the
// panel with its buttons, labels and lamp sockets (549 x 170), the mode
// lamps, the pause bars, the six frames of the title-line animation and the
// busy lights. The LED digits and display labels are recoloured bitmaps of
// their own.

#include <wx/bitmap.h>

#include <array>

class CPlayerArtwork
{
public:
    static const CPlayerArtwork& Get();

    wxBitmap m_Panel;       // 549 x 170
    wxBitmap m_LampLit;     // 7 x 4
    wxBitmap m_LampLit2;    // 7 x 4, the second colour (repeat track)
    wxBitmap m_LampDark;    // 7 x 4
    wxBitmap m_PauseLit;    // 3 x 11
    wxBitmap m_PauseDark;   // 3 x 11
    std::array<wxBitmap, 6> m_TitleFrames; // 12 x 12, with alpha
    wxBitmap m_BusyOn;      // 4 x 4
    wxBitmap m_BusyOff;     // 4 x 4

private:
    CPlayerArtwork();
};
