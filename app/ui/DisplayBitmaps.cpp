/*
 * Fills the display bitmaps from drawn artwork. Load walks every artwork name, asks Find for the
 * member bitmap that holds it and loads the drawn picture into that bitmap. A file-wide pointer,
 * set and read through SetDisplayBitmaps and GetDisplayBitmaps, shares one set of bitmaps with the
 * digit drawing.
 */
#include "ui/DisplayBitmaps.h"

#include "ui/DisplayArtwork.h"

namespace
{
// Null until SetDisplayBitmaps runs; nothing here deletes what it points to.
CDisplayBitmaps* g_displayBitmaps = nullptr;
}

bool CDisplayBitmaps::Load()
{
    bool all = true;
    for (const wxString& name : DisplayArtworkNames())
    {
        CColorBitmap* bitmap = Find(name);
        wxImage image = DrawDisplayArtwork(name);
        // A name with no member or no picture makes Load answer false, but the remaining names are
        // still loaded.
        if (!bitmap || !image.IsOk())
        {
            all = false;
            continue;
        }
        bitmap->Load(image);
    }
    return all;
}

CColorBitmap* CDisplayBitmaps::Find(const wxString& name)
{
    long digit = 0;
    // "ZAHL7" gives m_bmpDigits[7]; the length check allows one digit only, so "ZAHL12" falls
    // through to the table and finds nothing.
    if (name.length() == 5 && name.StartsWith("ZAHL") && name.Mid(4).ToLong(&digit) && digit >= 0 && digit <= 9)
        return &m_bmpDigits[static_cast<size_t>(digit)];
    if (name.length() == 6 && name.StartsWith("MZAHL") && name.Mid(5).ToLong(&digit) && digit >= 0 && digit <= 9)
        return &m_bmpSmallDigits[static_cast<size_t>(digit)];
    const std::pair<const char*, CColorBitmap*> named[] = {
        {"ZAHLDOPPEL", &m_bmpDigitColon},
        {"ZAHLMINUS", &m_bmpDigitMinus},
        {"ZAHLLEER", &m_bmpDigitBlank},
        {"ZAHLGROESSER", &m_bmpDigitGreater},
        {"ZAHLGROESSER1", &m_bmpDigitGreater1},
        {"MLEER", &m_bmpSmallDigitBlank},
        {"LAP_AN", &m_bmpLapOn},
        {"LAP_AUS", &m_bmpLapOff},
        {"REM_AN", &m_bmpRemOn},
        {"REM_AUS", &m_bmpRemOff},
        {"SINGLE", &m_bmpSingle},
        {"TOTAL", &m_bmpTotal},
        {"TRACK", &m_bmpTrack},
        {"TRENNZEICHEN", &m_bmpSeparator},
        {"TRENNZEICHEN_AN", &m_bmpSeparatorOn},
    };
    for (const auto& [key, bitmap] : named)
    {
        if (name == key)
            return bitmap;
    }
    return nullptr;
}

void SetDisplayBitmaps(CDisplayBitmaps* bitmaps)
{
    g_displayBitmaps = bitmaps;
}

CDisplayBitmaps* GetDisplayBitmaps()
{
    return g_displayBitmaps;
}
