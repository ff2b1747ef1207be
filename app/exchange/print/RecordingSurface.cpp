/*
 * Records every drawing call as an item on the current page; each text item keeps the font that
 * was selected when it was drawn. Each StartPage opens a new page. Drawing while no page exists
 * falls into a page created on demand. Text is measured by the measuring surface when one is
 * attached, otherwise by a fixed model based on the font height. The read-back helpers filter or
 * flatten the items of one page, and Replay draws a page's items on another surface in their
 * recorded order.
 */
#include "exchange/print/RecordingSurface.h"

#include "Picture.h"

#include <cstdlib>
#include <map>

CRecordingSurface::CRecordingSurface(wxSize resolution, wxSize pixelsPerInch)
    : m_resolution(resolution), m_ppi(pixelsPerInch)
{
}

// The page metrics are copied once here, so they stay valid after DetachMeasure.
CRecordingSurface::CRecordingSurface(IPrintSurface& measure)
    : m_pMeasure(&measure), m_resolution(measure.GetResolution()), m_ppi(measure.GetPixelsPerInch())
{
}

wxSize CRecordingSurface::GetResolution() const
{
    return m_resolution;
}

wxSize CRecordingSurface::GetPixelsPerInch() const
{
    return m_ppi;
}

SPrintFont CRecordingSurface::SelectFont(const SPrintFont& font)
{
    SPrintFont previous = m_font;
    m_font = font;
    // The measuring surface gets the same font, so its measurements match what is recorded.
    if (m_pMeasure)
        m_pMeasure->SelectFont(font);
    return previous;
}

int CRecordingSurface::GetTextHeight()
{
    if (m_pMeasure)
        return m_pMeasure->GetTextHeight();
    // A character height leaves room for the internal leading of the cell.
    const int height = std::abs(m_font.height);
    // For example, height -20 gives 20 + 4 = 24, and height 20 gives 20.
    return m_font.height < 0 ? height + height / 5 : height;
}

int CRecordingSurface::GetTextWidth(const wxString& text)
{
    if (m_pMeasure)
        return m_pMeasure->GetTextWidth(text);
    // Each character counts as half the absolute height: five characters at height 20 or -20
    // measure 50.
    return static_cast<int>(text.length()) * (std::abs(m_font.height) / 2);
}

CRecordingSurface::SPage& CRecordingSurface::CurrentPage()
{
    // Drawing before any StartPage creates one page with neither started nor ended set.
    if (m_pages.empty())
        m_pages.emplace_back();
    return m_pages.back();
}

void CRecordingSurface::DrawText(int x, int y, const wxString& text)
{
    SItem item;
    item.kind = SItem::Text;
    item.x = x;
    item.y = y;
    item.text = text;
    item.font = m_font;
    CurrentPage().items.push_back(item);
}

void CRecordingSurface::DrawLine(int x1, int y1, int x2, int y2, int penWidth)
{
    SItem item;
    item.kind = SItem::Line;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.penWidth = penWidth;
    CurrentPage().items.push_back(item);
}

void CRecordingSurface::DrawPicture(CPicture& picture, const wxRect& rect)
{
    SItem item;
    item.kind = SItem::Picture;
    item.rect = rect;
    item.x = rect.x;
    item.y = rect.y;
    // The picture is copied into a shared pointer, so the item stays drawable after the caller's
    // picture is gone, and copies of the item share the same copy.
    item.picture = std::make_shared<CPicture>(picture);
    CurrentPage().items.push_back(item);
}

void CRecordingSurface::StartDoc(const wxString& name)
{
    m_strDocName = name;
    m_bDocStarted = true;
}

void CRecordingSurface::StartPage()
{
    // Every StartPage appends a page, even when the previous page was never ended.
    m_pages.emplace_back();
    m_pages.back().started = true;
    m_bInPage = true;
}

void CRecordingSurface::EndPage()
{
    // With no page, EndPage only clears the in-page flag.
    if (!m_pages.empty())
        m_pages.back().ended = true;
    m_bInPage = false;
}

void CRecordingSurface::EndDoc()
{
    m_bDocEnded = true;
}

void CRecordingSurface::AbortDoc()
{
    m_bDocAborted = true;
}

wxString CRecordingSurface::PageText(int page) const
{
    if (page < 0 || page >= GetPageCount())
        return wxString();
    // Baselines in drawing order, the pieces of each in order of x.
    std::vector<int> order;
    std::map<int, std::map<int, wxString>> lines;
    for (const SItem& item : m_pages[page].items)
    {
        if (item.kind != SItem::Text)
            continue;
        // order keeps the baselines in the order they were first drawn; the map alone would sort
        // them by y.
        if (lines.find(item.y) == lines.end())
            order.push_back(item.y);
        // Two pieces at the same x and baseline are joined with nothing between them.
        wxString& piece = lines[item.y][item.x];
        piece += item.text;
    }
    wxString text;
    for (int y : order)
    {
        wxString line;
        for (const auto& [x, piece] : lines[y])
            line += (line.empty() ? "" : " | ") + piece;
        text += line + "\n";
    }
    return text;
}

const CRecordingSurface::SItem* CRecordingSurface::FindText(int page, const wxString& text) const
{
    if (page < 0 || page >= GetPageCount())
        return nullptr;
    for (const SItem& item : m_pages[page].items)
    {
        if (item.kind == SItem::Text && item.text.Contains(text))
            return &item;
    }
    return nullptr;
}

std::vector<CRecordingSurface::SItem> CRecordingSurface::Lines(int page) const
{
    std::vector<SItem> lines;
    if (page < 0 || page >= GetPageCount())
        return lines;
    for (const SItem& item : m_pages[page].items)
    {
        if (item.kind == SItem::Line)
            lines.push_back(item);
    }
    return lines;
}

void CRecordingSurface::Replay(int page, IPrintSurface& target) const
{
    if (page < 0 || page >= GetPageCount())
        return;
    for (const SItem& item : m_pages[page].items)
    {
        switch (item.kind)
        {
        case SItem::Text:
            // Each text item selects its recorded font again; the target's earlier font is not
            // restored afterwards.
            target.SelectFont(item.font);
            target.DrawText(item.x, item.y, item.text);
            break;
        case SItem::Line:
            target.DrawLine(item.x, item.y, item.x2, item.y2, item.penWidth);
            break;
        case SItem::Picture:
            // Picture items that hold no picture are skipped.
            if (item.picture)
                target.DrawPicture(*item.picture, item.rect);
            break;
        }
    }
}
