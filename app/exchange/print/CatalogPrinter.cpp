/*
 * Prints catalog records as lists, details or CD sheets on an IPrintSurface, and keeps the CD and
 * track column tables in a registry key. The constructor loads both tables, falling back to
 * built-in defaults when no alignment list is stored, and SaveColumns writes them back as six
 * values. PrintCatalog lays out every page so that page numbers and the requested range hold, but
 * draws only pages in range. In preview it stops once it passes the page being shown. Margins and
 * fonts come from whichever configuration Config finds.
 */
#include "exchange/print/CatalogPrinter.h"

#include "AppServices.h"
#include "CD.h"
#include "CDInfo.h"
#include "Config.h"
#include "DataBase.h"
#include "FieldList.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "exchange/print/PrintProgress.h"
#include "exchange/print/PrintTexts.h"
#include "registry/Registry.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace
{
using namespace print_text;
const char* const kPrintKey = "SOFTWARE\\Korvel\\Melvora 2001\\Print";
const char* const kDefaultFontName = "Times New Roman";

// The values of the print key in the order they are written.
const char* const kPrintColumns = "PrintColumns";
const char* const kColumnWidth = "ColumnWidth";
const char* const kColumnFormat = "ColumnFormat";
const char* const kPrintTrackColumns = "PrintTrackColumns";
const char* const kColumnTrackWidth = "ColumnTrackWidth";
const char* const kColumnTrackFormat = "ColumnTrackFormat";
// A stored text longer than this (with its end byte) is not read.
constexpr size_t kValueBuffer = 100;

constexpr unsigned kEndOfList = 48;
constexpr unsigned kRecordsPrinted = 58;

// The numbers of a value; a missing value or one too long for the buffer is empty.
std::vector<int> ReadColumnValue(const reg::CRegistryKey& key, const wxString& name)
{
    // The length test counts the UTF-8 bytes plus one end byte against kValueBuffer: a 99-byte
    // text is read, while a 100-byte text is treated like a missing value.
    const std::optional<wxString> text = key.QueryString(name);
    if (!text || std::strlen(text->utf8_str()) + 1 > kValueBuffer)
        return {};
    return ParseColumnValue(*text);
}

void Fill(std::array<int, kMaxPrintColumns>& target, const std::vector<int>& values)
{
    // Copying starts at the first entry, and entries past the values keep what they held before.
    std::copy(values.begin(), values.end(), target.begin());
}

struct SDefaultColumn
{
    int field;
    int width;
};
// Five CD columns and three track columns, each given as a field code and a width, used when no
// alignment list is stored.
constexpr SDefaultColumn kDefaultCDColumns[] = {{5, 35}, {6, 35}, {2, 10}, {1, 10}, {8, 10}};
constexpr SDefaultColumn kDefaultTrackColumns[] = {{101, 200}, {100, 200}, {102, 100}};

template <size_t N> void SetDefaults(CPrintColumnTable& table, const SDefaultColumn (&columns)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        table.m_nField[i] = columns[i].field;
        table.m_nWidth[i] = columns[i].width;
    }
    // m_nCount becomes the array length, 5 for the CD table and 3 for the track table. Entries
    // from N onwards are left untouched.
    table.m_nCount = static_cast<int>(N);
}

// The number of non-empty texts among the comment and the CD user fields.
int FilledTexts(const CCDInfo& row)
{
    int n = row.m_strKommentar.empty() ? 0 : 1;
    for (const wxString& field : row.m_strFeld)
        n += field.empty() ? 0 : 1;
    return n;
}
} // namespace

int PrintFindMode(int printType)
{
    // Each print type maps to the find mode its records come from. Types not listed, the short and
    // long CD lists among them, search with FindCDList.
    switch (printType)
    {
    case PrintCDSheets:
        return FindCDsWithTracks;
    case PrintTrackList:
        return FindTracks;
    case PrintLentCDs:
        return FindLentCDs;
    default:
        return FindCDList;
    }
}

std::vector<int> GetTrackColumnPositions(const CFieldList& fields, int maxColumns)
{
    // A negative maxColumns counts as zero, and the result never holds more entries than there are
    // fields.
    const int count = std::min(fields.GetSize(), std::max(maxColumns, 0));
    std::vector<int> positions;
    if (count <= 0)
        return positions;
    // Integer shares of the columns kept, so that the last edge is exactly 100.
    long long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::max(fields.GetColumnSize(i, 0), 0);
    long long running = 0;
    for (int i = 0; i < count; ++i)
    {
        running += std::max(fields.GetColumnSize(i, 0), 0);
        // Each position is the running share of the widths in percent, truncated. Widths 30, 50
        // and 20 give 30, 80 and 100. When every width is zero or negative, four columns fall back
        // to even shares: 25, 50, 75 and 100.
        positions.push_back(sum > 0 ? static_cast<int>(running * 100 / sum) : (i + 1) * 100 / count);
    }
    return positions;
}

CCatalogPrinter::CCatalogPrinter(CDataBase* catalog, const wxString& title) : m_pCatalog(catalog), m_strTitle(title)
{
    m_bCancel = false;
    m_Columns.Clear();
    m_TrackColumns.Clear();
    LoadColumns();
}

const CConfig& CCatalogPrinter::Config() const
{
    // An explicitly set configuration is used first, then the application's, and failing both a
    // default-constructed one that lives as long as the program.
    if (m_pConfig)
        return *m_pConfig;
    if (IAppServices* services = GetAppServices())
        return services->GetConfig();
    static const CConfig defaults;
    return defaults;
}

bool CCatalogPrinter::LoadColumns()
{
    reg::CRegistryKey key;
    // When the key cannot be opened, false is returned and the tables stay as Clear left them.
    if (!key.Create(kPrintKey))
        return false;
    // The alignment lists are kept in locals because each is used twice: to fill the table and to
    // set its column count.
    const std::vector<int> format = ReadColumnValue(key, kColumnFormat);
    const std::vector<int> trackFormat = ReadColumnValue(key, kColumnTrackFormat);
    Fill(m_Columns.m_nField, ReadColumnValue(key, kPrintColumns));
    Fill(m_Columns.m_nWidth, ReadColumnValue(key, kColumnWidth));
    Fill(m_Columns.m_nFormat, format);
    Fill(m_TrackColumns.m_nField, ReadColumnValue(key, kPrintTrackColumns));
    Fill(m_TrackColumns.m_nWidth, ReadColumnValue(key, kColumnTrackWidth));
    Fill(m_TrackColumns.m_nFormat, trackFormat);
    // The alignment lists give the number of columns.
    m_Columns.m_nCount = static_cast<int>(format.size());
    m_TrackColumns.m_nCount = static_cast<int>(trackFormat.size());
    // An empty or unreadable alignment list replaces the whole table with the defaults, whatever
    // the field and width values held.
    if (m_Columns.m_nCount == 0)
        SetDefaults(m_Columns, kDefaultCDColumns);
    if (m_TrackColumns.m_nCount == 0)
        SetDefaults(m_TrackColumns, kDefaultTrackColumns);
    key.Close();
    return true;
}

void CCatalogPrinter::SaveColumns()
{
    reg::CRegistryKey key;
    if (!key.Create(kPrintKey))
        return;
    reg::CWriteBatch batch;
    // Every list is written with m_nCount entries, so LoadColumns reads back the same count from
    // the alignment values.
    key.SetString(kPrintColumns, ColumnValueText(m_Columns.m_nField, m_Columns.m_nCount));
    key.SetString(kColumnWidth, ColumnValueText(m_Columns.m_nWidth, m_Columns.m_nCount));
    key.SetString(kColumnFormat, ColumnValueText(m_Columns.m_nFormat, m_Columns.m_nCount));
    key.SetString(kPrintTrackColumns, ColumnValueText(m_TrackColumns.m_nField, m_TrackColumns.m_nCount));
    key.SetString(kColumnTrackWidth, ColumnValueText(m_TrackColumns.m_nWidth, m_TrackColumns.m_nCount));
    key.SetString(kColumnTrackFormat, ColumnValueText(m_TrackColumns.m_nFormat, m_TrackColumns.m_nCount));
}

SPageFrame CCatalogPrinter::PageFrame(IPrintSurface& dc) const
{
    const CConfig& config = Config();
    SPageFrame frame;
    const wxSize ppi = dc.GetPixelsPerInch();
    const wxSize resolution = dc.GetResolution();
    frame.ppiX = ppi.x;
    frame.ppiY = ppi.y;
    frame.resX = resolution.x;
    frame.resY = resolution.y;
    // The pixels per inch across convert the margins of both axes.
    const int px = ppi.x;
    frame.left = Millimetres(config.m_LeftMargin, px);
    // The printable width is the resolution less both side margins. frame.top lies 5 mm below the
    // top margin, and the height loses a further 8 mm on top of the top and bottom margins.
    frame.width = resolution.x - Millimetres(config.m_RightMargin, px) - Millimetres(config.m_LeftMargin, px);
    frame.top = Millimetres(config.m_TopMargin + 5, px);
    frame.height = resolution.y - Millimetres(config.m_TopMargin, px) - Millimetres(config.m_BottomMargin, px) -
                   Millimetres(8, px);
    return frame;
}

SPrintFont CCatalogPrinter::FixedFont(int points, int ppiY, int weight, bool italic) const
{
    const wxString& face = Config().m_PrintFontName;
    // The configured face is used, or kDefaultFontName when none is set, and the height is passed
    // negated.
    return SPrintFont{face.empty() ? wxString(kDefaultFontName) : face, -PointsToDevice(points, ppiY), weight,
                      italic};
}

SPrintFont CCatalogPrinter::BodyFont(int ppiY) const
{
    const CConfig& config = Config();
    SPrintFont font = FixedFont(config.m_PrintFontSize, ppiY);
    // The body font keeps the positive device height in place of FixedFont's negated one.
    font.height = PointsToDevice(config.m_PrintFontSize, ppiY);
    return font;
}

int CCatalogPrinter::PrintCatalog(IPrintSurface& dc, const SPrintInfo* info, int printType, CDataBase* catalog,
                                  bool preview, bool* more)
{
    const SPrintInfo range = info ? *info : SPrintInfo();
    m_bCancel = false;
    std::unique_ptr<wxBusyCursor> busy;
    if (wxTheApp)
        busy = std::make_unique<wxBusyCursor>();
    // A preview never reports progress and never starts, ends or aborts a document.
    IPrintProgress* progress = preview ? nullptr : m_pProgress;
    if (progress)
        progress->Begin(this, catalog, m_strTitle);

    if (!preview)
        dc.StartDoc(wxString::Format("%s - %s", kProductName, m_strTitle));

    const SPageFrame frame = PageFrame(dc);
    int y = frame.top;
    std::vector<int> ends;
    if (printType == PrintShortCDList || printType == PrintLentCDs)
        ends = m_Columns.ColumnEnds(frame.width);
    else if (printType == PrintTrackList)
        ends = m_TrackColumns.ColumnEnds(frame.width);
    const SPrintFont body = BodyFont(frame.ppiY);
    const SPrintFont previousFont = dc.SelectFont(body);
    const wxString pageText = get_string(kPageString);
    if (progress)
        progress->SetPage(wxString::Format("%s 1", pageText));

    // A page is drawn when it lies between fromPage and toPage and not before currentPage. Other
    // pages are still laid out, so y and the page number advance. With range 1 to 5 and
    // currentPage 3, only pages 3, 4 and 5 are drawn.
    auto drawn = [&](int page) { return range.fromPage <= page && page <= range.toPage && page >= range.currentPage; };
    int page = 1;
    if (drawn(page) && !preview)
        dc.StartPage();
    PrintPageHeader(dc, &y, ends, printType, drawn(page));
    if (drawn(page))
        PrintPageNumber(dc, page);
    // The body font is selected again after the header, so that lh is measured with it.
    dc.SelectFont(body);
    // Lines are spaced at a quarter more than the text height: a text height of 40 gives lh 50.
    int lh = dc.GetTextHeight() * 5 / 4;

    CCDInfo row;
    int found = 0;
    if (catalog)
    {
        // A print applies the selection and the find mode of its print type. A preview instead
        // calls FindFirst with FindRestart, applies no selection and has no progress bar.
        if (!preview)
        {
            if (m_pSelection)
                catalog->Select(*m_pSelection);
            catalog->SetProgressCtrl(progress ? progress->GetProgressBar() : nullptr, progress ? 1 : 0);
            found = catalog->FindFirst(&row, PrintFindMode(printType));
        }
        else
        {
            catalog->SetProgressCtrl(nullptr, 0);
            found = catalog->FindFirst(&row, FindRestart);
        }
    }
    long records = 0;
    bool leftForPage = false;
    while (found > 0 && !m_bCancel)
    {
        bool newPage = false;
        switch (printType)
        {
        case PrintLongCDList:
        {
            // The space needed is the length of m_strKennzeichen capped at 26, plus the filled
            // texts, plus 8 lines; 3 characters and 2 filled texts need 13 lines. The record moves
            // to a new page when those lines would run more than one line past the bottom.
            const int lines = static_cast<int>(std::min<size_t>(row.m_strKennzeichen.length(), 26)) +
                              FilledTexts(row) + 8;
            newPage = y + lines * lh > frame.Bottom() + lh;
            break;
        }
        case PrintCDSheets:
            // Each CD sheet after the first starts on a new page.
            newPage = records > 0;
            break;
        default:
            newPage = y > frame.Bottom();
            break;
        }
        if (newPage)
        {
            if (drawn(page) && !preview)
                dc.EndPage();
            y = frame.top;
            ++page;
            // In preview the loop stops once it passes the page being shown. leftForPage then
            // suppresses the end-of-list block and leaves *more unset.
            if (preview && page > range.currentPage)
            {
                leftForPage = true;
                break;
            }
            if (drawn(page) && !preview)
                dc.StartPage();
            PrintPageHeader(dc, &y, ends, printType, drawn(page));
            if (drawn(page))
            {
                PrintPageNumber(dc, page);
                if (progress)
                    progress->SetPage(wxString::Format("%s %d", pageText, page));
            }
            dc.SelectFont(body);
        }
        switch (printType)
        {
        case PrintShortCDList:
        case PrintLentCDs:
            if (drawn(page))
                PrintCDRow(dc, row, ends, frame.left, &y, lh);
            else
                y += lh;
            break;
        case PrintLongCDList:
            PrintCDDetails(dc, row, frame.left, &y, lh, frame.width, drawn(page));
            break;
        case PrintCDSheets:
        {
            // Every sheet is laid out, so that its continuation pages count
            // in the page numbers and the range.
            CCD cd(catalog);
            if (cd.GetRecordFromID(row.m_lIDCD))
            {
                const int first = page;
                // The page count LayoutCDSheet returns is added less one, because the sheet's
                // first page was already counted. A sheet page is drawn only when it is in range
                // and, in preview, only when it is the page being shown.
                page += LayoutCDSheet(cd, dc, first, false, [&](int p) { return drawn(p) && !(preview && p != range.currentPage); },
                                      !preview) - 1;
            }
            dc.SelectFont(body);
            break;
        }
        case PrintTrackList:
            if (drawn(page))
                PrintTrackRow(dc, row, ends, frame.left, &y, lh);
            else
                y += lh;
            break;
        default:
            break;
        }
        ++records;
        found = catalog->FindNext(&row, 1);
    }

    if (printType != PrintCDSheets && !leftForPage && drawn(page) && (!preview || page == range.currentPage))
    {
        y -= lh / 2;
        dc.DrawLine(frame.left, y, frame.left + frame.width, y, 3);
        y += PointsToDevice(2, frame.ppiY);
        dc.DrawLine(frame.left, y, frame.left + frame.width, y, 3);
        y += (2 * lh) / 3;
        dc.DrawText(frame.left, y, get_string(kEndOfList));
        const long total = catalog ? catalog->GetCount() : 0;
        DrawRightAligned(dc, frame.left + frame.width, y,
                         wxString::Format(get_string(kRecordsPrinted), records, total));
    }

    if (!preview)
    {
        // A cancelled print is aborted, and so is one that found no records, after a message. Only
        // a print with records ends its document.
        if (m_bCancel)
            dc.AbortDoc();
        else if (records > 0)
        {
            if (drawn(page))
                dc.EndPage();
            dc.EndDoc();
        }
        else
        {
            MessageResBox(kNoRecords, wxOK | wxICON_EXCLAMATION);
            dc.AbortDoc();
        }
    }
    // A sheet may reach beyond the page asked for: more pages follow then.
    if (!leftForPage && more)
        *more = preview && page > range.currentPage;
    if (progress)
        progress->End();
    dc.SelectFont(previousFont);
    // The result is the last page reached, counting pages that were laid out but not drawn.
    return page;
}
