#pragma once

// The catalog printer: prints the catalog lists (short and long CD list,
// track list, lent CDs) and the sheet of one CD, and keeps the column
// tables of the CD list and the track list, which live in the settings
// store under the print key. Every layout shares one page frame (margins
// and fonts of the settings object) on a print surface in device units.

#include "exchange/print/PrintColumns.h"
#include "exchange/print/PrintSurface.h"

#include <wx/string.h>

#include <array>
#include <functional>
#include <vector>

class CCD;
class CCDInfo;
class CConfig;
class CDataBase;
class CSelection;
class IPrintProgress;

// Print types, shared by the print dialog, the main view and the catalog window.
enum EPrintType : int
{
    PrintShortCDList = 0,
    PrintLongCDList = 1,
    PrintCDSheets = 2,
    PrintTrackList = 3,
    PrintLentCDs = 4
};
constexpr int kPrintTypeCount = 5;

// The page range and the page the framework asks for.
struct SPrintInfo
{
    int fromPage = 1;
    int toPage = 65535;
    // The page a framework-driven call draws (the preview's page).
    int currentPage = 1;
};

// The page frame in device units.
struct SPageFrame
{
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
    int ppiX = 0;
    int ppiY = 0;
    int resX = 0;
    int resY = 0;
    // The bottom-most baseline of a page.
    int Bottom() const { return top + height; }
};

// The search mode of the catalog for a print type.
int PrintFindMode(int printType);

// The right edge of each column of the track field list in percent of the
// list's width: a running share of the stored widths, at most maxColumns of
// them; the last edge is 100. Widths that add up to 0 give equal shares.
class CFieldList;
std::vector<int> GetTrackColumnPositions(const CFieldList& fields, int maxColumns = 10);

class CCatalogPrinter
{
public:
    static constexpr int kMaxSheetColumns = 10;

    // catalog gives the captions and code texts; title is the document's.
    explicit CCatalogPrinter(CDataBase* catalog, const wxString& title = wxString());
    CCatalogPrinter(const CCatalogPrinter&) = delete;
    CCatalogPrinter& operator=(const CCatalogPrinter&) = delete;

    // Both column tables from the settings store / into it.
    bool LoadColumns();
    void SaveColumns();

    // Prints the selection's records in a print type. Print mode (preview
    // false) runs the whole job on the surface with its own document and
    // pages, the pages of the range only; preview mode draws only the
    // framework's current page and clears *more when no page follows.
    // Returns the number of pages laid out.
    int PrintCatalog(IPrintSurface& dc, const SPrintInfo* info, int printType, CDataBase* catalog, bool preview,
                     bool* more);
    // The sheet of one CD from page on; pageToDraw -1 draws every page, else
    // only that one. With ownHeader the sheet draws its head line itself
    // (alone on its pages); without it, it goes on a page of the list and
    // ends and starts the pages it runs over. *more tells whether a page of
    // the sheet follows pageToDraw. Returns the number of pages it used.
    int PrintCDSheet(CCD* cd, IPrintSurface& dc, int page, bool ownHeader, int pageToDraw, bool* more);

    // Layout operations: each draws at the baseline *y and advances it;
    // with draw false they only advance it.
    void PrintPageHeader(IPrintSurface& dc, int* y, const std::vector<int>& columnEnds, int printType, bool draw);
    void PrintPageNumber(IPrintSurface& dc, int page);
    void PrintCDRow(IPrintSurface& dc, const CCDInfo& row, const std::vector<int>& columnEnds, int left, int* y,
                    int lineHeight);
    void PrintTrackRow(IPrintSurface& dc, const CCDInfo& row, const std::vector<int>& columnEnds, int left, int* y,
                       int lineHeight);
    void PrintCDDetails(IPrintSurface& dc, const CCDInfo& row, int left, int* y, int lineHeight, int width,
                        bool draw);
    void PrintLabelLine(IPrintSurface& dc, int x, int* y, const int* lineHeight, const std::vector<int>& tabStops,
                        const wxString& label, const wxString& value, int pageToDraw, int page, bool draw,
                        int cutX);
    void PrintSheetHeader(IPrintSurface& dc, int left, int width, int y, const SPrintFont& headFont,
                          const SPrintFont& bodyFont, int pageToDraw, int page);
    void PrintSheetTrackHeader(IPrintSurface& dc, int left, int* y, int width, int pageToDraw, int page,
                               const CDataBase* catalog);

    // The page frame of the settings on a surface.
    SPageFrame PageFrame(IPrintSurface& dc) const;
    // The body font of the settings at a device's resolution.
    SPrintFont BodyFont(int ppiY) const;
    SPrintFont FixedFont(int points, int ppiY, int weight = 400, bool italic = false) const;

    // The text cut to a width in the surface's selected font ("..." ends a
    // cut text; a width narrower than "..." gives the empty text).
    // ellipsisWidth, when known, is the width of "..." in that font.
    static wxString CutToWidth(IPrintSurface& dc, const wxString& text, int width, int ellipsisWidth = -1);
    // A stored date as printed: a whole day in the desktop's date format,
    // else in the catalog's form; today's date the same way.
    static wxString PrintedDate(const CDataBase* catalog, const wxString& stored);
    static wxString PrintedToday();
    // A value on one line: tabs and line breaks become blanks.
    static wxString OneLine(const wxString& value);

    void SetCatalog(CDataBase* catalog) { m_pCatalog = catalog; }
    void SetTitle(const wxString& title) { m_strTitle = title; }
    const wxString& GetTitle() const { return m_strTitle; }
    // The progress window of print-mode runs (null: none).
    void SetProgress(IPrintProgress* progress) { m_pProgress = progress; }
    // The settings of printing; null takes the application's.
    void SetConfig(const CConfig* config) { m_pConfig = config; }

    // The filter and sort of the next catalog list; not owned.
    CSelection* m_pSelection = nullptr;
    // Right edges of the sheet's track columns and their number.
    std::array<int, kMaxSheetColumns> m_nSheetColumnRight{};
    int m_nSheetColumns = 0;
    // Set by the progress window's Cancel.
    bool m_bCancel = false;
    CPrintColumnTable m_Columns;
    CPrintColumnTable m_TrackColumns;

private:
    struct SSheetLayout;
    const CConfig& Config() const;
    int LayoutCDSheet(CCD& cd, IPrintSurface& dc, int page, bool ownHeader,
                      const std::function<bool(int)>& pageDrawn, bool startsPages);
    wxString CDCell(int fieldId, const CCDInfo& row) const;
    wxString TrackCell(int fieldId, const CCDInfo& row) const;
    void DrawCells(IPrintSurface& dc, const std::vector<wxString>& cells, const std::vector<int>& columnEnds,
                   int left, int y, int cutMargin);
    // The right edges of the sheet's track columns that the field list fills.
    std::vector<int> SheetColumnEnds(int fieldCount) const;
    void DrawRightAligned(IPrintSurface& dc, int right, int y, const wxString& text);
    void DrawCentred(IPrintSurface& dc, int left, int width, int y, const wxString& text);
    // Code lines of a record: label "Codes:", a letter and its text per line.
    void PrintCodeLines(IPrintSurface& dc, const wxString& codes, int left, int* y, int lineHeight,
                        const std::vector<int>& tabStops, bool draw);

    CDataBase* m_pCatalog = nullptr;
    wxString m_strTitle;
    IPrintProgress* m_pProgress = nullptr;
    const CConfig* m_pConfig = nullptr;
};
