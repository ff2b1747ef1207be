#pragma once

// A print surface that keeps what is drawn, page by page: the pages of a
// print run can be read back (tests) or drawn again on another surface (the
// printer, once the run was laid out). Text is measured by another surface
// when one is given (the printer's), else by a fixed model: every character
// half as wide as the font is high.

#include "exchange/print/PrintSurface.h"

#include <memory>
#include <vector>

class CRecordingSurface : public IPrintSurface
{
public:
    struct SItem
    {
        enum EKind
        {
            Text,
            Line,
            Picture
        };
        EKind kind = Text;
        int x = 0;
        int y = 0;
        wxString text;
        SPrintFont font;
        int x2 = 0;
        int y2 = 0;
        int penWidth = 0;
        // The picture's rectangle and the picture itself (shared, so that
        // a replay can draw it).
        wxRect rect;
        std::shared_ptr<CPicture> picture;
    };
    struct SPage
    {
        std::vector<SItem> items;
        // Drawn between a StartPage and its EndPage (a preview draws without).
        bool started = false;
        bool ended = false;
    };

    // An A4 page at 300 pixels per inch without margins of the device.
    CRecordingSurface(wxSize resolution = wxSize(2480, 3508), wxSize pixelsPerInch = wxSize(300, 300));
    // Measures text and takes the page metrics from another surface.
    explicit CRecordingSurface(IPrintSurface& measure);

    wxSize GetResolution() const override;
    wxSize GetPixelsPerInch() const override;
    SPrintFont SelectFont(const SPrintFont& font) override;
    int GetTextHeight() override;
    int GetTextWidth(const wxString& text) override;
    void DrawText(int x, int y, const wxString& text) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void DrawPicture(CPicture& picture, const wxRect& rect) override;
    void StartDoc(const wxString& name) override;
    void StartPage() override;
    void EndPage() override;
    void EndDoc() override;
    void AbortDoc() override;

    // Pages in the order they were started; drawing outside a started page
    // (preview mode) goes to the last page, made when there is none.
    const std::vector<SPage>& GetPages() const { return m_pages; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    const wxString& GetDocName() const { return m_strDocName; }
    bool IsDocStarted() const { return m_bDocStarted; }
    bool IsDocEnded() const { return m_bDocEnded; }
    bool IsDocAborted() const { return m_bDocAborted; }

    // The text pieces of a page joined in drawing order, one line per
    // baseline (pieces on one baseline separated by " | ").
    wxString PageText(int page) const;
    // The first text piece of a page that contains the text; null for none.
    const SItem* FindText(int page, const wxString& text) const;
    // The lines of a page.
    std::vector<SItem> Lines(int page) const;

    // Measures no more (the measuring surface goes away).
    void DetachMeasure() { m_pMeasure = nullptr; }
    // Draws a recorded page on another surface (no page calls).
    void Replay(int page, IPrintSurface& target) const;

private:
    SPage& CurrentPage();

    IPrintSurface* m_pMeasure = nullptr;
    wxSize m_resolution;
    wxSize m_ppi;
    SPrintFont m_font;
    std::vector<SPage> m_pages;
    bool m_bInPage = false;
    wxString m_strDocName;
    bool m_bDocStarted = false;
    bool m_bDocEnded = false;
    bool m_bDocAborted = false;
};
