// The layout operations of the catalog lists: page header, page number, the
// rows of the CD, lent-CD and track lists, the block of the long CD list and
// the labelled data line.

#include "exchange/print/CatalogPrinter.h"

#include "CDInfo.h"
#include "DataBase.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "PictureGeometry.h"
#include "Selection.h"
#include "TimeText.h"
#include "exchange/print/PrintTexts.h"

#include <algorithm>

namespace
{
using namespace print_text;
// The lent-CD list's title is a literal here, while the other list titles come from the print text
// table through get_string.
const char* const kLentCDsTitle = "Liste der ausgeliehenen CDs";

// Ids of print texts, passed to get_string.
constexpr unsigned kCatalogSummary = 30;
constexpr unsigned kDetailedTitle = 57;
constexpr unsigned kFilter = 325;
constexpr unsigned kTrackListTitle = 384;
// Code lines printed per record at most.
constexpr size_t kCodeLines = 5;
// Cells and captions keep this distance to the next column.
constexpr int kCellMargin = 10;
} // namespace

// The shortcut runs only when the caller passes the width of "..." and the column is at least that
// wide; with the default -1, every text goes through the measuring cut below.
wxString CCatalogPrinter::CutToWidth(IPrintSurface& dc, const wxString& text, int width, int ellipsisWidth)
{
    // Most cells fit with room to spare: a bound of their width tells so
    // without measuring them.
    if (ellipsisWidth >= 0 && width >= ellipsisWidth && dc.GetTextWidthBound(text) <= width - 2)
        return text;
    // The cut works on a copy and measures its parts with the font currently selected on the
    // surface, so the caller must select the cell font first.
    wxString cut = text;
    return CutTextToWidth(
        cut, width, [&dc](const wxString& part) { return dc.GetTextWidth(part); }, ellipsisWidth);
}

// A value without tabs or line breaks is returned as it is. Otherwise each such character becomes
// one blank, so "a\r\nb" turns into "a", two blanks and "b".
wxString CCatalogPrinter::OneLine(const wxString& value)
{
    // Tabs and line breaks of a value would move the text after them.
    if (value.find_first_of("\t\r\n") == wxString::npos)
        return value;
    wxString line = value;
    for (wxString::iterator c = line.begin(); c != line.end(); ++c)
        if (*c == '\t' || *c == '\r' || *c == '\n')
            *c = ' ';
    return line;
}

// The desktop form is used only when there is no catalog or the catalog stores whole days.
wxString CCatalogPrinter::PrintedDate(const CDataBase* catalog, const wxString& stored)
{
    // A whole day in the desktop's own form; a month, a year or a free text
    // as the catalog shows it.
    wxDateTime day;
    const bool dayFormat = !catalog || catalog->m_cDateFormat == DateDayMonthYear;
    wxString::const_iterator end;
    // The value must be exactly eight characters and be consumed entirely by the year-month-day
    // pattern; a shorter value or one with trailing text falls through to the catalog's
    // conversion, or stays as stored when there is no catalog.
    if (dayFormat && stored.length() == 8 && day.ParseFormat(stored, "%Y%m%d", &end) && end == stored.end())
        return CMisc::GetLocalDate(day);
    return catalog ? catalog->DateShort2Long(stored) : stored;
}

wxString CCatalogPrinter::PrintedToday()
{
    return CMisc::GetLocalDate(wxDateTime::Today());
}

// The text ends at right. Its start is measured in the font that is selected.
void CCatalogPrinter::DrawRightAligned(IPrintSurface& dc, int right, int y, const wxString& text)
{
    dc.DrawText(right - dc.GetTextWidth(text), y, text);
}

void CCatalogPrinter::DrawCentred(IPrintSurface& dc, int left, int width, int y, const wxString& text)
{
    // With width 1000 and a 400-wide text, drawing starts at left + 300. A text wider than width
    // starts left of left.
    dc.DrawText(left + (width - dc.GetTextWidth(text)) / 2, y, text);
}

// One line of cells, each drawn at the start of its own column and cut to
// the column's width less the margin, so that no cell moves another.
void CCatalogPrinter::DrawCells(IPrintSurface& dc, const std::vector<wxString>& cells,
                                const std::vector<int>& columnEnds, int left, int y, int cutMargin)
{
    // The width of "..." is measured once per line, so CutToWidth can skip measuring cells that
    // plainly fit.
    const int ellipsisWidth = dc.GetTextWidth("...");
    // Cells without a column end, and ends without a cell, are ignored.
    for (size_t i = 0; i < cells.size() && i < columnEnds.size(); ++i)
    {
        // Column i runs from the previous column's end (0 for the first) to its own end, both
        // relative to left.
        const int start = i == 0 ? 0 : columnEnds[i - 1];
        // With ends {300, 700} and margin 10, the second cell may be 390 wide. A column narrower
        // than "..." yields an empty cell, which is not drawn.
        const wxString cell = CutToWidth(dc, OneLine(cells[i]), columnEnds[i] - start - cutMargin, ellipsisWidth);
        if (!cell.empty())
            dc.DrawText(left + start, y, cell);
    }
}

// With draw false, only *y advances, by the same amounts as a drawn header. This lets page-count
// runs and drawing runs break pages at the same places.
void CCatalogPrinter::PrintPageHeader(IPrintSurface& dc, int* y, const std::vector<int>& columnEnds, int printType,
                                      bool draw)
{
    // The title uses a 16-point bold italic font; the rest of the header uses 12 points.
    const SPageFrame frame = PageFrame(dc);
    dc.SelectFont(FixedFont(16, frame.ppiY, 700, true));
    wxString title;
    switch (printType)
    {
    case PrintShortCDList:
        title = get_string(kCatalogSummary);
        break;
    case PrintTrackList:
        title = get_string(kTrackListTitle);
        break;
    case PrintLentCDs:
        title = wxString::FromUTF8(kLentCDsTitle);
        break;
    // The long CD list, and any other type, gets the detailed title.
    default:
        title = get_string(kDetailedTitle);
        break;
    }
    if (draw)
        DrawCentred(dc, frame.left, frame.width, *y, title);

    // The title and the product name share one baseline: the title is centred and the product name
    // sits at the left. *y advances only after both are drawn.
    dc.SelectFont(FixedFont(12, frame.ppiY));
    // The line step is 5/4 of the 12-point text height; a height of 40 gives 50.
    const int hl = dc.GetTextHeight() * 5 / 4;
    if (draw)
        dc.DrawText(frame.left, *y, kProductName);
    *y += hl;
    // Without a selection, the sort line is still drawn, with an empty text after the label.
    const wxString sort = m_pSelection ? m_pSelection->GetSortString(m_pCatalog) : wxString();
    if (draw)
        DrawCentred(dc, frame.left, frame.width, *y, wxString::Format("%s: %s", get_string(kSortBy), sort));
    const wxString filter = m_pSelection ? m_pSelection->GetSelectionString(m_pCatalog) : wxString();
    // The filter line and its extra step appear only when the selection yields a filter text.
    if (!filter.empty())
    {
        *y += hl;
        if (draw)
            DrawCentred(dc, frame.left, frame.width, *y, wxString::Format("%s: %s", get_string(kFilter), filter));
    }
    *y += 2 * hl;

    // Only the short CD list and the lent-CD list (CD columns), and the track list (track
    // columns), have column captions. Other types return here after the gap.
    const CPrintColumnTable* table = nullptr;
    if (printType == PrintShortCDList || printType == PrintLentCDs)
        table = &m_Columns;
    else if (printType == PrintTrackList)
        table = &m_TrackColumns;
    if (!table)
        return;
    std::vector<wxString> captions;
    for (int i = 0; i < table->m_nCount; ++i)
        captions.push_back(PrintColumnCaption(table->m_nField[i], m_pCatalog));
    if (draw)
        DrawCells(dc, captions, columnEnds, frame.left, *y, kCellMargin);
    *y += hl / 4;
    if (draw)
        dc.DrawLine(frame.left, *y, frame.left + frame.width, *y, 3);
    *y += (2 * hl) / 3;
}

// The page number and today's date are drawn right-aligned at the frame's top, one text line
// apart. They do not move any baseline.
void CCatalogPrinter::PrintPageNumber(IPrintSurface& dc, int page)
{
    const SPageFrame frame = PageFrame(dc);
    dc.SelectFont(FixedFont(12, frame.ppiY));
    const int right = frame.left + frame.width;
    DrawRightAligned(dc, right, frame.top, wxString::Format("%s %d", get_string(kPageString), page));
    DrawRightAligned(dc, right, frame.top + dc.GetTextHeight(), PrintedToday());
}

// Ids 1 to 12 map to the row's own fields, and 50 to 54 map to its user fields 0 to 4. Any other
// id yields an empty cell.
wxString CCatalogPrinter::CDCell(int fieldId, const CCDInfo& row) const
{
    switch (fieldId)
    {
    case 1:
        return CMisc::Long2Time(row.m_lGesamtlaenge);
    case 2:
        return wxString::Format("%d", row.m_nAnzahlLieder);
    case 3:
        return wxString::Format("%s (%d)", row.m_strCDSet, row.m_nNummerImSet);
    case 4:
        return get_string(row.m_bSampler ? kYes : kNo);
    case 5:
        return row.m_strArtist;
    case 6:
        return row.m_strTitel;
    case 7:
        return row.m_strKategorie;
    case 8:
        return PrintedDate(m_pCatalog, row.m_strDatum);
    case 9:
        return row.m_strKennzeichen;
    case 10:
        return row.m_strKommentar;
    case 11:
        return row.m_strArchivNummer;
    case 12:
        return row.m_strMedium;
    default:
        if (fieldId >= 50 && fieldId <= 54)
            return row.m_strFeld[fieldId - 50];
        return wxString();
    }
}

// Title (6) and archive number (11) come from the row itself and need no track. All other ids read
// the row's first track and are empty when it has none.
wxString CCatalogPrinter::TrackCell(int fieldId, const CCDInfo& row) const
{
    const CTrackInfo* track = row.GetTrack(0);
    if (fieldId == 6)
        return row.m_strTitel;
    if (fieldId == 11)
        return row.m_strArchivNummer;
    if (!track)
        return wxString();
    switch (fieldId)
    {
    case 100:
        return track->m_strArtist;
    case 101:
        return track->m_strTitel;
    case 102:
        return CMisc::Long2Time(track->m_lLaenge);
    case 103:
        return wxString::Format("%d", track->m_nNummer);
    case 104:
        return wxString::Format("%d", track->m_nBpm);
    case 105:
        return track->m_strKennzeichen;
    case 106:
        return track->m_strKommentar;
    default:
        if (fieldId >= 150 && fieldId <= 154)
            return track->m_strFeld[fieldId - 150];
        return wxString();
    }
}

// The cells follow the order of the CD column table. *y advances one line even when every cell is
// empty.
void CCatalogPrinter::PrintCDRow(IPrintSurface& dc, const CCDInfo& row, const std::vector<int>& columnEnds, int left,
                                 int* y, int lineHeight)
{
    std::vector<wxString> cells;
    for (int i = 0; i < m_Columns.m_nCount; ++i)
        cells.push_back(CDCell(m_Columns.m_nField[i], row));
    DrawCells(dc, cells, columnEnds, left, *y, kCellMargin);
    *y += lineHeight;
}

void CCatalogPrinter::PrintTrackRow(IPrintSurface& dc, const CCDInfo& row, const std::vector<int>& columnEnds,
                                    int left, int* y, int lineHeight)
{
    std::vector<wxString> cells;
    for (int i = 0; i < m_TrackColumns.m_nCount; ++i)
        cells.push_back(TrackCell(m_TrackColumns.m_nField[i], row));
    DrawCells(dc, cells, columnEnds, left, *y, kCellMargin);
    *y += lineHeight;
}

// The baseline advances before drawing, so each call's line sits one line below the previous
// baseline.
void CCatalogPrinter::PrintLabelLine(IPrintSurface& dc, int x, int* y, const int* lineHeight,
                                     const std::vector<int>& tabStops, const wxString& label, const wxString& value,
                                     int pageToDraw, int /*page*/, bool draw, int cutX)
{
    *y += *lineHeight;
    wxString text = OneLine(value);
    // Only the value is cut: its room runs from the first tab stop to cutX. For example, x 100,
    // first tab 400 and cutX 1500 leave 1000.
    if (cutX != 0)
        text = CutToWidth(dc, text, cutX - x - (tabStops.empty() ? 0 : tabStops.front()));
    // The page argument is not used. Here a pageToDraw of 0 or 1 draws, and a larger one only
    // advances *y.
    if (pageToDraw <= 1 && draw)
    {
        // At most the first three tab stops are passed to the tabbed drawing.
        std::vector<int> stops(tabStops.begin(), tabStops.begin() + std::min<size_t>(tabStops.size(), 3));
        DrawTabbedText(dc, x, *y, wxString::Format("%s:\t%s", label, text), stops, x);
    }
}

// Codes are printed one letter per line.
void CCatalogPrinter::PrintCodeLines(IPrintSurface& dc, const wxString& codes, int left, int* y, int lineHeight,
                                     const std::vector<int>& tabStops, bool draw)
{
    const size_t lines = std::max<size_t>(1, std::min(codes.length(), kCodeLines));
    for (size_t i = 0; i < lines; ++i)
    {
        *y += lineHeight;
        // Only the first line carries the label; later lines start with an empty label before the
        // tab.
        const wxString label = i == 0 ? get_string(kCodes) + ":" : wxString();
        wxString text;
        if (codes.empty())
            text = wxString::Format("%s\t<%s>", label, get_string(kNone));
        else
        {
            const wxUniChar letter = codes[i];
            wxString meaning;
            // Only the letters A to Z index the catalog's code texts. Any other character, or a
            // missing catalog, prints the letter with an empty meaning.
            const int index = static_cast<int>(letter.GetValue()) - 'A';
            if (m_pCatalog && index >= 0 && index < 26)
                meaning = m_pCatalog->m_Codes[index];
            text = wxString::Format("%s\t%s: %s", label, wxString(letter), OneLine(meaning));
        }
        if (draw)
            DrawTabbedText(dc, left, *y, text, tabStops, left);
    }
}

// One tab stop at 90 points aligns the values.
void CCatalogPrinter::PrintCDDetails(IPrintSurface& dc, const CCDInfo& row, int left, int* y, int lineHeight,
                                     int width, bool draw)
{
    const SPageFrame frame = PageFrame(dc);
    const std::vector<int> tabs{PointsToDevice(90, frame.ppiX)};
    *y -= lineHeight / 2;
    if (draw)
        dc.DrawLine(left, *y, left + width, *y, 2);
    *y += lineHeight;
    if (draw)
        DrawTabbedText(dc, left, *y,
                       wxString::Format("%s:\t%s", get_string(kSampler), get_string(row.m_bSampler ? kYes : kNo)),
                       tabs, left);
    // The set line appears only when the row names a set; its number is added only when it is
    // positive.
    if (!row.m_strCDSet.empty())
    {
        *y += lineHeight;
        wxString set = wxString::Format("%s:\t%s", get_string(kCDSet), OneLine(row.m_strCDSet));
        if (row.m_nNummerImSet > 0)
            set += wxString::Format(" (#%d)", row.m_nNummerImSet);
        if (draw)
            DrawTabbedText(dc, left, *y, set, tabs, left);
    }
    // Passing pageToDraw 0 and cutX 0 means that draw alone decides whether a line is drawn, and
    // no value is cut.
    auto line = [&](const wxString& label, const wxString& value) {
        PrintLabelLine(dc, left, y, &lineHeight, tabs, label, value, 0, 0, draw, 0);
    };
    line(row.GetArtistText(), row.m_strArtist);
    line(row.GetTitleText(), row.m_strTitel);
    if (!row.m_strArchivNummer.empty())
        line(get_string(kArchiveNumber), row.m_strArchivNummer);
    line(get_string(kTracks), wxString::Format("%d", row.m_nAnzahlLieder));
    line(get_string(kTotalLength), CMisc::Long2Time(row.m_lGesamtlaenge));
    line(get_string(kCategory), row.m_strKategorie);
    if (!row.m_strMedium.empty())
        line(get_string(kMedium), row.m_strMedium);
    // The date line appears only when the catalog names a date field.
    if (m_pCatalog && !m_pCatalog->m_strDateField.empty())
        line(m_pCatalog->m_strDateField, PrintedDate(m_pCatalog, row.m_strDatum));
    PrintCodeLines(dc, row.m_strKennzeichen, left, y, lineHeight, tabs, draw);
    if (!row.m_strKommentar.empty())
        line(get_string(kComment), row.m_strKommentar);
    // Non-empty user fields are labelled with the catalog's CD field names at the same index.
    // Without a catalog, the label is empty.
    for (size_t i = 0; i < row.m_strFeld.size(); ++i)
    {
        if (!row.m_strFeld[i].empty())
            line(m_pCatalog ? m_pCatalog->m_strCDFields[i] : wxString(), row.m_strFeld[i]);
    }
    *y += lineHeight;
}
