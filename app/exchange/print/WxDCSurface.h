#pragma once

// The print surface on a wxDC: a printer's DC, the preview's, or a memory
// bitmap. The layout's device units are the DC's logical units; whoever
// hands over the DC sets its user scale so that a page of the given
// resolution fills it. Fonts are sized in those units whatever the DC's own
// resolution is.

#include "exchange/print/PrintSurface.h"

#include <wx/font.h>

#include <map>
#include <tuple>

class wxDC;

class CWxDCSurface : public IPrintSurface
{
public:
    CWxDCSurface(wxDC& dc, wxSize resolution, wxSize pixelsPerInch);

    wxSize GetResolution() const override { return m_resolution; }
    wxSize GetPixelsPerInch() const override { return m_ppi; }
    SPrintFont SelectFont(const SPrintFont& font) override;
    int GetTextHeight() override;
    int GetTextWidth(const wxString& text) override;
    // The sum of the characters' own widths, each measured once per font,
    // with room for kerning: no text is measured whole for it.
    int GetTextWidthBound(const wxString& text) override;
    void DrawText(int x, int y, const wxString& text) override;
    void DrawLine(int x1, int y1, int x2, int y2, int penWidth) override;
    void DrawPicture(CPicture& picture, const wxRect& rect) override;
    // The DC's owner (the print framework) starts and ends pages and jobs.
    void StartDoc(const wxString&) override {}
    void StartPage() override {}
    void EndPage() override {}
    void EndDoc() override {}
    void AbortDoc() override {}

    // The user scale that makes a page of resolution fill a DC of size.
    static void ScaleToPage(wxDC& dc, wxSize resolution);

private:
    // A font of the layout with the metrics every line asks for, measured
    // once when the font is made.
    struct SMadeFont
    {
        wxFont font;
        int ascent = 0;
        int height = 0;
        // Widths of texts of up to three characters ("...", one character).
        std::map<wxString, int> shortWidths;
    };
    SMadeFont& MakeFont(const SPrintFont& font);

    wxDC& m_dc;
    wxSize m_resolution;
    wxSize m_ppi;
    SPrintFont m_font;
    SMadeFont* m_pSelected = nullptr;
    std::map<std::tuple<wxString, int, int, bool>, SMadeFont> m_fonts;
};
