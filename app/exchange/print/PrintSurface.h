#pragma once

// The page that catalog prints are laid out on, in the printer's device
// units: text on a baseline with a transparent background, black lines of a
// pen width, pictures, and the document and page calls of a print job. The
// layout code knows nothing else, so the same pages go to a printer, into the
// preview, and into a recording that tests read.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class CPicture;

struct SPrintFont
{
    wxString face;
    // Device units: above 0 the cell height, below 0 the character height.
    int height = 0;
    int weight = 400;
    bool italic = false;

    bool operator==(const SPrintFont& other) const = default;
};

class IPrintSurface
{
public:
    virtual ~IPrintSurface() = default;

    // The printable area of a page and the pixels per inch of the device.
    virtual wxSize GetResolution() const = 0;
    virtual wxSize GetPixelsPerInch() const = 0;

    // Selects a font and returns the one selected before.
    virtual SPrintFont SelectFont(const SPrintFont& font) = 0;
    // The height of the selected font's text metrics (ascent + descent).
    virtual int GetTextHeight() = 0;
    virtual int GetTextWidth(const wxString& text) = 0;
    // A width the text surely does not exceed in the selected font, where
    // the surface knows one cheaper than measuring the text; else the width.
    virtual int GetTextWidthBound(const wxString& text) { return GetTextWidth(text); }

    // Text whose baseline is y.
    virtual void DrawText(int x, int y, const wxString& text) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, int penWidth) = 0;
    // The picture fitted into the rectangle with its proportions kept.
    virtual void DrawPicture(CPicture& picture, const wxRect& rect) = 0;

    virtual void StartDoc(const wxString& name) = 0;
    virtual void StartPage() = 0;
    virtual void EndPage() = 0;
    virtual void EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// Draws a line of text whose cells are separated by tab characters: each
// cell after a tab starts at the first tab stop (relative to origin) right
// of where the text stands; past the last stop it follows directly.
void DrawTabbedText(IPrintSurface& surface, int x, int y, const wxString& text, const std::vector<int>& tabStops,
                    int origin);

// A point size as device units with the device's pixels per inch, rounded
// the way a multiply-divide rounds.
int PointsToDevice(int points, int pixelsPerInch);
