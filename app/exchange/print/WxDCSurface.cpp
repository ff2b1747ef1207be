#include "exchange/print/WxDCSurface.h"

#include "Picture.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

CWxDCSurface::CWxDCSurface(wxDC& dc, wxSize resolution, wxSize pixelsPerInch)
    : m_dc(dc), m_resolution(resolution), m_ppi(pixelsPerInch)
{
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    m_dc.SetTextForeground(*wxBLACK);
}

void CWxDCSurface::ScaleToPage(wxDC& dc, wxSize resolution)
{
    const wxSize size = dc.GetSize();
    if (resolution.x <= 0 || resolution.y <= 0 || size.x <= 0 || size.y <= 0)
        return;
    dc.SetUserScale(static_cast<double>(size.x) / resolution.x, static_cast<double>(size.y) / resolution.y);
}

// A font of the wanted height in logical units: the DC renders points with
// its own resolution and scale, so the point size is taken from those and
// then corrected by what the DC measures.
CWxDCSurface::SMadeFont& CWxDCSurface::MakeFont(const SPrintFont& font)
{
    const auto key = std::make_tuple(font.face, font.height, font.weight, font.italic);
    if (auto found = m_fonts.find(key); found != m_fonts.end())
        return found->second;
    double scaleX = 1;
    double scaleY = 1;
    m_dc.GetUserScale(&scaleX, &scaleY);
    const double logicalPPI = std::max(1.0, m_dc.GetPPI().y / std::max(scaleY, 1e-6));
    const int wanted = std::max(1, std::abs(font.height));
    double points = wanted * 72.0 / logicalPPI;
    wxFontInfo info(std::max(points, 0.1));
    info.FaceName(font.face).Weight(font.weight).Italic(font.italic);
    wxFont made(info);
    // The cell height (ascent and descent together) is what the DC
    // measures; a character height leaves a fifth more for the cell.
    const double cell = font.height > 0 ? wanted : wanted * 6.0 / 5.0;
    m_dc.SetFont(made);
    const int measured = m_dc.GetCharHeight();
    if (measured > 0)
    {
        points = points * cell / measured;
        made.SetFractionalPointSize(std::max(points, 0.1));
    }
    m_dc.SetFont(made);
    SMadeFont& entry = m_fonts[key];
    entry.font = made;
    entry.ascent = m_dc.GetFontMetrics().ascent;
    entry.height = m_dc.GetCharHeight();
    return entry;
}

SPrintFont CWxDCSurface::SelectFont(const SPrintFont& font)
{
    SPrintFont previous = m_font;
    m_font = font;
    m_pSelected = &MakeFont(font);
    m_dc.SetFont(m_pSelected->font);
    return previous;
}

int CWxDCSurface::GetTextHeight()
{
    return m_pSelected ? m_pSelected->height : m_dc.GetCharHeight();
}

int CWxDCSurface::GetTextWidth(const wxString& text)
{
    if (!m_pSelected || text.length() > 3)
        return m_dc.GetTextExtent(text).x;
    auto [entry, added] = m_pSelected->shortWidths.try_emplace(text, 0);
    if (added)
        entry->second = m_dc.GetTextExtent(text).x;
    return entry->second;
}

int CWxDCSurface::GetTextWidthBound(const wxString& text)
{
    long sum = 0;
    for (wxUniChar c : text)
        sum += GetTextWidth(wxString(c));
    // Kerning rarely widens a text; a fiftieth and two units more cover it.
    return static_cast<int>(std::min<long>(sum + sum / 50 + 2, INT_MAX));
}

void CWxDCSurface::DrawText(int x, int y, const wxString& text)
{
    const int ascent = m_pSelected ? m_pSelected->ascent : m_dc.GetFontMetrics().ascent;
    m_dc.DrawText(text, x, y - ascent);
}

void CWxDCSurface::DrawLine(int x1, int y1, int x2, int y2, int penWidth)
{
    m_dc.SetPen(wxPen(*wxBLACK, std::max(1, penWidth)));
    m_dc.DrawLine(x1, y1, x2, y2);
    m_dc.SetPen(wxNullPen);
}

void CWxDCSurface::DrawPicture(CPicture& picture, const wxRect& rect)
{
    if (picture.GetImage())
        picture.Draw(m_dc, rect, CPicture::kKeepAspectRatio);
}
