/*
 * Turns the canvas calls into wxDC calls. Every layout coordinate goes through ToDevice, and every
 * font goes through FontOf, which builds wx fonts at device size and caches them for the canvas's
 * lifetime. The drawing calls set font, colours, pen and brush with wx changer objects, so the DC
 * gets its own settings back when each call returns. Text is measured in device pixels and divided
 * back into layout units.
 */
#include "CoverDCCanvas.h"

#include "CoverFontMatch.h"
#include "CoverPicture.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

CCoverDCCanvas::CCoverDCCanvas(wxDC& dc, double pixelsPerUnit, wxPoint pageOrigin, bool printing)
    : m_dc(dc), m_dScale(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0), m_origin(pageOrigin), m_bPrinting(printing)
{
}

wxPoint CCoverDCCanvas::ToDevice(int x, int y) const
{
    // y is negated because layout y runs upwards. With scale 0.5 and origin (10, 20), the layout
    // point (100, -200) lands at (60, 120).
    return wxPoint(m_origin.x + static_cast<int>(std::lround(x * m_dScale)),
                   m_origin.y + static_cast<int>(std::lround(-y * m_dScale)));
}

wxRect CCoverDCCanvas::ToDevice(const SCoverRect& rect) const
{
    wxPoint a = ToDevice(rect.left, rect.top);
    wxPoint b = ToDevice(rect.right, rect.bottom);
    // The corners are sorted, so a layout rectangle whose top lies above its bottom still gives a
    // positive width and height.
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

const wxFont& CCoverDCCanvas::FontOf(const SCoverLogFont& logFont)
{
    // The escapement is not part of the key because rotation happens at draw time, so one cached
    // font serves every angle.
    auto key = std::make_tuple(logFont.lfHeight, logFont.lfWeight, logFont.lfItalic != 0, logFont.lfUnderline != 0,
                               logFont.lfStrikeOut != 0, logFont.lfFaceName);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
        return found->second;

    // The size is at least one pixel, whatever the sign of lfHeight.
    const int wanted = std::max(1, static_cast<int>(std::lround(std::abs(logFont.lfHeight) * m_dScale)));
    auto make = [&](int pixels)
    {
        wxFontInfo info(wxSize(0, std::max(1, pixels)));
        info.FaceName(MatchCoverFontFace(logFont.lfFaceName))
            .Italic(logFont.lfItalic != 0)
            .Underlined(logFont.lfUnderline != 0)
            .Strikethrough(logFont.lfStrikeOut != 0);
        wxFont font(info);
        // A weight of 0 means normal (400); other weights are clamped to 1..1000.
        font.SetNumericWeight(std::clamp(logFont.lfWeight == 0 ? 400 : logFont.lfWeight, 1, 1000));
        return font;
    };
    wxFont font = make(wanted);
    // A positive height is the cell height (ascent and descent), as Windows
    // has it: the font is sized once more so that its line height fits.
    if (logFont.lfHeight > 0)
    {
        int lineHeight = 0;
        m_dc.GetTextExtent("Xg", nullptr, &lineHeight, nullptr, nullptr, &font);
        if (lineHeight > 0 && lineHeight != wanted)
            font = make(static_cast<int>(std::lround(static_cast<double>(wanted) * wanted / lineHeight)));
    }
    // The returned reference stays valid because std::map never moves its elements when new ones
    // are inserted.
    return m_fonts.emplace(key, font).first->second;
}

wxSize CCoverDCCanvas::GetTextExtent(const SCoverLogFont& font, const wxString& text)
{
    wxCoord width = 0;
    wxCoord height = 0;
    // Empty text is measured as a space so that the height is still the font's; the width is then
    // set to 0.
    m_dc.GetTextExtent(text.empty() ? wxString(" ") : text, &width, &height, nullptr, nullptr, &FontOf(font));
    if (text.empty())
        width = 0;
    return wxSize(static_cast<int>(std::lround(width / m_dScale)), static_cast<int>(std::lround(height / m_dScale)));
}

int CCoverDCCanvas::GetLineHeight(const SCoverLogFont& font)
{
    return GetTextExtent(font, "Xg").y;
}

void CCoverDCCanvas::DrawText(const CCoverTextStyle& style)
{
    if (style.m_strText.empty())
        return;
    wxDCFontChanger font(m_dc, FontOf(style.m_Font));
    wxDCTextColourChanger colour(m_dc, CoverColour(style.m_crText));
    wxDCTextBgColourChanger background(m_dc, CoverColour(style.m_crBackground));
    wxDCTextBgModeChanger mode(m_dc, style.m_nBkMode == CCoverTextStyle::kOpaque ? wxBRUSHSTYLE_SOLID
                                                                                 : wxBRUSHSTYLE_TRANSPARENT);
    wxPoint at = ToDevice(style.m_nX, style.m_nY);
    // Escapement in tenths of a degree; -900 turns the text to run upwards.
    double angle = -style.m_Font.lfEscapement / 10.0;
    if (angle == 0)
        m_dc.DrawText(style.m_strText, at);
    else
        m_dc.DrawRotatedText(style.m_strText, at, angle);
}

void CCoverDCCanvas::SetShapeTools(COLORREF frame, COLORREF fill)
{
    m_dc.SetPen(wxPen(CoverColour(frame), 1));
    m_dc.SetBrush(wxBrush(CoverColour(fill)));
}

void CCoverDCCanvas::DrawRectangle(const SCoverRect& rect, COLORREF frame, COLORREF fill)
{
    // The current pen and brush are saved here and put back when the function returns.
    wxDCPenChanger pen(m_dc, m_dc.GetPen());
    wxDCBrushChanger brush(m_dc, m_dc.GetBrush());
    SetShapeTools(frame, fill);
    m_dc.DrawRectangle(ToDevice(rect));
}

void CCoverDCCanvas::DrawEllipse(const SCoverRect& rect, COLORREF frame, COLORREF fill)
{
    wxDCPenChanger pen(m_dc, m_dc.GetPen());
    wxDCBrushChanger brush(m_dc, m_dc.GetBrush());
    SetShapeTools(frame, fill);
    m_dc.DrawEllipse(ToDevice(rect));
}

void CCoverDCCanvas::DrawPicture(CCoverPicture& picture, const SCoverRect& rect)
{
    picture.Draw(m_dc, ToDevice(rect));
}
