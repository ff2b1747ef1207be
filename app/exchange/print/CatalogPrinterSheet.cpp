// The sheet of one CD: its data block in labelled lines, the cover picture
// and the table of its tracks in the columns of the main window's track
// grid, running over as many pages as the tracks need.

#include "exchange/print/CatalogPrinter.h"

#include "CD.h"
#include "CDInfo.h"
#include "Config.h"
#include "DataBase.h"
#include "FieldList.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "Picture.h"
#include "TimeText.h"
#include "exchange/print/PrintTexts.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{
using namespace print_text;
// Id of the sheet's title text for get_string.
constexpr unsigned kCDInfo = 95;

// A track that index does not reach yields empty cells.
wxString SheetTrackCell(unsigned fieldId, CCD& cd, int index)
{
    CTrack* track = cd.GetTrack(index);
    if (!track)
        return wxString();
    switch (fieldId)
    {
    case field::kTrackArtist:
        // A track without its own artist shows the CD's artist.
        return track->GetArtist()->m_szArtistName.empty() ? cd.GetArtist()->m_szArtistName
                                                          : track->GetArtist()->m_szArtistName;
    case field::kTrackTitle:
        return track->m_szTitel;
    case field::kTrackLength:
        return CMisc::Long2Time(track->m_dwLaenge);
    case field::kTrackNumber:
        // The number shown is the track's position plus one, followed by a dot, not the number
        // stored in the track.
        return wxString::Format("%d.", index + 1);
    case field::kBpm:
        // A BPM of 0 prints as an empty cell.
        return track->m_wBpm == 0 ? wxString() : wxString::Format("%d", track->m_wBpm);
    case field::kTrackCodes:
        return track->m_szKennzeichen;
    case field::kTrackComment:
        return track->m_szKommentar;
    default:
        if (fieldId >= field::kTrackUser1 && fieldId < field::kTrackUser1 + field::kUserFieldCount)
            return track->m_szFeld[fieldId - field::kTrackUser1];
        return wxString();
    }
}
} // namespace

// The sheet is drawn when pageToDraw is this page or negative. The centred title, the product name
// at the left and today's date at the right share the baseline y. The body font stays selected
// afterwards.
void CCatalogPrinter::PrintSheetHeader(IPrintSurface& dc, int left, int width, int y, const SPrintFont& headFont,
                                       const SPrintFont& bodyFont, int pageToDraw, int page)
{
    const bool draw = pageToDraw == page || pageToDraw < 0;
    dc.SelectFont(headFont);
    if (draw)
        DrawCentred(dc, left, width, y, get_string(kCDInfo));
    dc.SelectFont(bodyFont);
    if (draw)
    {
        dc.DrawText(left, y, kProductName);
        DrawRightAligned(dc, left + width, y, PrintedToday());
    }
}

// This uses the column edges that LayoutCDSheet stored in m_nSheetColumnRight, so it must run
// after that computation. Captions are not shortened by a margin, unlike those of the lists.
void CCatalogPrinter::PrintSheetTrackHeader(IPrintSurface& dc, int left, int* y, int width, int pageToDraw, int page,
                                            const CDataBase* catalog)
{
    const bool draw = pageToDraw == page || pageToDraw < 0;
    const int t = dc.GetTextHeight();
    const int lh = t * 5 / 4;
    const CFieldList& fields = Config().m_ShowFieldsCD;
    std::vector<wxString> names;
    for (int i = 0; i < m_nSheetColumns && i < fields.GetSize(); ++i)
        names.push_back(catalog ? catalog->GetFieldName(static_cast<int>(fields[i])) : wxString());
    if (draw)
        DrawCells(dc, names, SheetColumnEnds(fields.GetSize()), left, *y, 0);
    *y += t / 3;
    if (draw)
        dc.DrawLine(left, *y, left + width, *y, 3);
    *y += lh;
}

// With 10 computed columns and 7 fields, the first 7 edges are returned.
std::vector<int> CCatalogPrinter::SheetColumnEnds(int fieldCount) const
{
    const int count = std::max(0, std::min(m_nSheetColumns, fieldCount));
    return std::vector<int>(m_nSheetColumnRight.begin(), m_nSheetColumnRight.begin() + count);
}

int CCatalogPrinter::PrintCDSheet(CCD* cd, IPrintSurface& dc, int page, bool ownHeader, int pageToDraw, bool* more)
{
    // A null CD uses no pages and leaves *more untouched.
    if (!cd)
        return 0;
    // The sheet starts and ends surface pages itself only when it shares the list's pages and
    // every page is drawn.
    const int used = LayoutCDSheet(
        *cd, dc, page, ownHeader, [pageToDraw](int p) { return pageToDraw < 0 || p == pageToDraw; },
        !ownHeader && pageToDraw < 0);
    if (more)
        *more = pageToDraw >= 0 && pageToDraw < page + used - 1;
    return used;
}

int CCatalogPrinter::LayoutCDSheet(CCD& cd, IPrintSurface& dc, int page, bool ownHeader,
                                   const std::function<bool(int)>& pageDrawn, bool startsPages)
{
    std::unique_ptr<wxBusyCursor> busy;
    // The busy cursor is shown only when an application object exists.
    if (wxTheApp)
        busy = std::make_unique<wxBusyCursor>();
    const CConfig& config = Config();
    const SPageFrame frame = PageFrame(dc);

    // Column edges of the track table; the field list may hold more columns
    // than the table has room for.
    const std::vector<int> percent = GetTrackColumnPositions(config.m_ShowFieldsCD, kMaxSheetColumns);
    // Old edges are cleared so that slots beyond the new count read 0. A frame width of 2000 and
    // 35 percent gives an edge of 700.
    m_nSheetColumnRight.fill(0);
    m_nSheetColumns = static_cast<int>(percent.size());
    for (int i = 0; i < m_nSheetColumns; ++i)
        m_nSheetColumnRight[i] = static_cast<int>(frame.width * percent[i] * 0.01);

    int y = frame.top;
    const std::vector<int> tabs{PointsToDevice(100, frame.ppiX), PointsToDevice(450, frame.ppiX)};
    const SPrintFont head = FixedFont(16, frame.ppiY, 700, true);
    const SPrintFont body = BodyFont(frame.ppiY);
    const SPrintFont data = FixedFont(13, frame.ppiY);
    // The surface's font on entry is restored before returning.
    const SPrintFont previous = dc.SelectFont(head);
    // The picture, the code lines and the other data lines are drawn only when the sheet's first
    // page is drawn.
    const bool firstDrawn = pageDrawn(page);

    if (ownHeader)
        PrintSheetHeader(dc, frame.left, frame.width, frame.top, head, body, firstDrawn ? page : 0, page);

    dc.SelectFont(data);
    const int t = dc.GetTextHeight();
    // The data block starts two text lines below the top with the sheet's own header, or four
    // lines below it without.
    y += (ownHeader ? 2 : 4) * t;

    // The cover picture; one that does not load is left out quietly.
    int pictureBottom = 0;
    int cutX = 0;
    if (config.m_PrintJackora && !cd.m_szBildDatei.empty())
    {
        CPicture picture;
        picture.m_bQuiet = 1;
        // A width of 0 would divide by zero in the height below, so such a picture is skipped like
        // one that fails to load.
        if (picture.Load(cd.m_szBildDatei) && picture.GetWidth() > 0)
        {
            const long w = static_cast<long>(picture.GetWidth());
            const long h = static_cast<long>(picture.GetHeight());
            // The picture takes 5 to 50 percent of the frame width and keeps its aspect. With a
            // frame width of 2000, a 600×400 picture and size 25, it is 500 wide and 1333 × 25 /
            // 100 = 333 high.
            const int size = std::clamp(config.m_PrintJackoraSize, 5, 50);
            wxRect rect;
            rect.x = frame.left;
            rect.y = y - t;
            rect.width = frame.width * size / 100;
            rect.height = static_cast<int>(frame.width * h / w) * size / 100;
            const int right = frame.left + frame.width;
            // GetRight is x + width - 1, so right - GetRight - 1 is the free room to the frame's
            // right edge. Alignment 2 moves the picture by all of it, and alignment 1 by half.
            if (config.m_PrintJackoraAlign == 1)
                rect.x += (right - rect.GetRight() - 1) / 2;
            else if (config.m_PrintJackoraAlign == 2)
                rect.x += right - rect.GetRight() - 1;
            if (firstDrawn)
                dc.DrawPicture(picture, rect);
            // Text under the picture moves the data block below it. Otherwise the data runs beside
            // the picture, and only the track table is kept below it.
            if (config.m_PrintTextUnderJackora)
                y += rect.height + t;
            else
                pictureBottom = rect.y + rect.height + t;
            // Only a right-aligned picture narrows the artist, title and set lines, which end at
            // its left edge.
            if (config.m_PrintJackoraAlign == 2)
                cutX = rect.x;
        }
    }

    // The data block.
    const int dataPage = firstDrawn ? 0 : 2;
    if (firstDrawn)
        DrawTabbedText(dc, frame.left, y,
                       wxString::Format("%s:\t%s", get_string(kSampler), get_string(cd.m_bCDSampler ? kYes : kNo)),
                       tabs, frame.left);
    const wxString setName = cd.GetCDSet()->m_szCDSetName;
    // The set line appears when the CD has a set id or a set name.
    if (cd.m_IDCDSet > 0 || !setName.empty())
    {
        y += t;
        wxString set = wxString::Format("%s:\t%s", get_string(kCDSet), OneLine(setName));
        if (cd.m_wNummerImSet > 0)
            set += wxString::Format(" (#%d)", cd.m_wNummerImSet);
        // Here the whole set line, label included, is cut to end at the picture. The label lines
        // cut only their values.
        if (cutX != 0)
            set = CutToWidth(dc, set, cutX - frame.left);
        if (firstDrawn)
            DrawTabbedText(dc, frame.left, y, set, tabs, frame.left);
    }
    auto line = [&](const wxString& label, const wxString& value, int cut) {
        PrintLabelLine(dc, frame.left, &y, &t, tabs, label, value, dataPage, page, true, cut);
    };
    line(cd.GetArtistText(), cd.GetArtist()->m_szArtistName, cutX);
    line(cd.GetTitleText(), cd.m_szTitel, cutX);
    if (!cd.m_szArchivNummer.empty())
        line(get_string(kArchiveNumber), cd.m_szArchivNummer, 0);
    line(get_string(kTracks), wxString::Format("%d", cd.GetTrackCount()), 0);
    line(get_string(kTotalLength), CMisc::Long2Time(cd.m_dwGesamtlaenge), 0);
    line(get_string(kCategory), cd.GetCategory()->m_strName, 0);
    if (!cd.GetMedium()->m_strName.empty())
        line(get_string(kMedium), cd.GetMedium()->m_strName, 0);
    // The CD's own catalog is used when it has one, otherwise the printer's.
    CDataBase* catalog = cd.GetDataBase() ? cd.GetDataBase() : m_pCatalog;
    if (catalog && !catalog->m_strDateField.empty())
        line(catalog->m_strDateField, PrintedDate(catalog, cd.m_szDatum), 0);
    // PrintCodeLines reads the code texts from m_pCatalog, so the CD's catalog is put in for that
    // call and the list's catalog is restored afterwards.
    CDataBase* listCatalog = m_pCatalog;
    m_pCatalog = catalog;
    PrintCodeLines(dc, cd.m_szKennzeichen, frame.left, &y, t, tabs, firstDrawn);
    m_pCatalog = listCatalog;
    if (!cd.m_szKommentar.empty())
        line(get_string(kComment), cd.m_szKommentar, 0);
    for (size_t i = 0; i < cd.m_szFeld.size(); ++i)
    {
        if (!cd.m_szFeld[i].empty())
            line(catalog ? catalog->m_strCDFields[i] : wxString(), cd.m_szFeld[i], 0);
    }

    // The track table.
    dc.SelectFont(body);
    const int lh = dc.GetTextHeight() * 5 / 4;
    // The table starts two lines after the data block, and no higher than the bottom of a picture
    // beside the text.
    y += 2 * lh;
    if (pictureBottom != 0 && y < pictureBottom)
        y = pictureBottom;
    int current = page;
    // An undrawn page is passed on as 0, so the track header's page check fails and it only
    // advances y.
    auto drawTo = [&](int p) { return pageDrawn(p) ? p : 0; };
    PrintSheetTrackHeader(dc, frame.left, &y, frame.width, drawTo(current), current, catalog);
    const CFieldList& fields = config.m_ShowFieldsCD;
    const std::vector<int> columnEnds = SheetColumnEnds(fields.GetSize());
    // This is the baseline of the continuation mark at the page's foot, taken from the page height
    // less both margins.
    const int pageEnd = frame.top + frame.resY - Millimetres(config.m_TopMargin, frame.ppiX) -
                        Millimetres(config.m_BottomMargin, frame.ppiX);
    for (int i = 0; i < cd.GetTrackCount(); ++i)
    {
        // The check comes before each track, so a row whose baseline lies exactly on the frame's
        // bottom still goes on the current page.
        if (y > frame.Bottom())
        {
            const int next = current + 1;
            if (pageDrawn(current))
                DrawRightAligned(dc, frame.left + frame.width, pageEnd, wxString::Format("- %d -", next));
            y = frame.top;
            // Without startsPages, the caller owns the page handling, and the break only renumbers
            // and resets y.
            if (startsPages)
            {
                if (pageDrawn(current))
                    dc.EndPage();
                if (pageDrawn(next))
                    dc.StartPage();
            }
            current = next;
            dc.SelectFont(body);
            // A continued page shows "- page n -" centred at its top. Two lines below that, the
            // track captions are repeated.
            if (pageDrawn(current))
                DrawCentred(dc, frame.left, frame.width, frame.top,
                            wxString::Format("- %s %d -", get_string(kPageString), current));
            y += 2 * lh;
            PrintSheetTrackHeader(dc, frame.left, &y, frame.width, drawTo(current), current, catalog);
        }
        // Rows on undrawn pages still advance y, so every run breaks pages at the same tracks.
        if (pageDrawn(current))
        {
            std::vector<wxString> cells;
            for (size_t c = 0; c < columnEnds.size(); ++c)
                cells.push_back(SheetTrackCell(fields[c], cd, i));
            DrawCells(dc, cells, columnEnds, frame.left, y, 0);
        }
        y += lh;
    }
    // The closing rule lies a third of a line above the next baseline, on the sheet's last page.
    if (pageDrawn(current))
    {
        y -= lh / 3;
        dc.DrawLine(frame.left, y, frame.left + frame.width, y, 3);
    }
    dc.SelectFont(previous);
    // The sheet's page count: from page 3 to page 5 it uses 3 pages, and a sheet without tracks
    // uses 1.
    return current - page + 1;
}
