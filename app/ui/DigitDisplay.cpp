/*
 * Draws display strings with named bitmaps. LayoutDigitString turns the text into bitmap names and
 * positions. DrawDigitString looks up each name and hands it to DrawDigitBitmap, which recolours
 * it in the settings' display colours before drawing.
 */
#include "ui/DigitDisplay.h"

#include "AppServices.h"
#include "Config.h"
#include "Drawing.h"
#include "ui/ColorBitmap.h"
#include "ui/DisplayBitmaps.h"

#include <wx/dc.h>

#include <cstdint>
#include <exception>

namespace
{
constexpr int kDigitAdvance = 17;
constexpr int kNarrowAdvance = 8;
constexpr int kLampOffset = 5;

// The display colours of the settings; the defaults without an application.
void DisplayColours(CConfig::Colour& on, CConfig::Colour& off, CConfig::Colour& background)
{
    // Used when there is no application, or when its settings cannot be read.
    static const CConfig defaults;
    const CConfig* config = &defaults;
    if (IAppServices* services = GetAppServices())
    {
        try
        {
            config = &services->GetConfig();
        }
        catch (const std::exception&)
        {
            // A stand-in application without settings: the defaults.
        }
    }
    on = config->m_DisplayLCDOnColor;
    off = config->m_DisplayLCDOffColor;
    background = config->m_DisplayBgColor;
}
} // namespace

std::vector<SDigitPlacement> LayoutDigitString(int x, int y, const wxString& text)
{
    std::vector<SDigitPlacement> placements;
    if (text.empty())
        return placements;
    // A lamp bitmap goes 5 pixels left of x; a leading ">" chooses ZAHLGROESSER. For example,
    // x=100 with "12:34" puts the lamp at 95, then the digits and colon at 100, 117, 134 (colon),
    // 142 and 159.
    placements.push_back({text.StartsWith(">") ? "ZAHLGROESSER" : "ZAHLGROESSER1", x - kLampOffset, y});
    for (wxUniChar c : text)
    {
        // Any other character, ">" included, draws nothing and does not move x.
        if (c >= '0' && c <= '9')
        {
            placements.push_back({wxString::Format("ZAHL%c", static_cast<char>(c.GetValue())), x, y});
            x += kDigitAdvance;
        }
        else if (c == ':' || c == '-' || c == ' ')
        {
            placements.push_back({c == ':' ? "ZAHLDOPPEL" : c == '-' ? "ZAHLMINUS" : "ZAHLLEER", x, y});
            x += kNarrowAdvance;
        }
    }
    return placements;
}

void DrawDigitBitmap(wxDC* dc, CColorBitmap* bitmap, int x, int y)
{
    if (!dc || !bitmap || !bitmap->IsOk())
        return;
    CConfig::Colour on = 0, off = 0, background = 0;
    DisplayColours(on, off, background);
    // The colours are read on every draw; SetColors rebuilds the copy only when they have changed.
    bitmap->SetColors(on, off, background);
    DrawBitmap(*dc, bitmap->GetBitmap(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

void DrawDigitString(wxDC* dc, int x, int y, const wxString& text)
{
    CDisplayBitmaps* bitmaps = GetDisplayBitmaps();
    if (!bitmaps)
        return;
    for (const SDigitPlacement& placement : LayoutDigitString(x, y, text))
        DrawDigitBitmap(dc, bitmaps->Find(placement.name), placement.x, placement.y);
}
