#pragma once

// What the cover drawing needs of a device: one interface in the layout's
// units (0.1 mm, y upwards, (0, 0) at the page's top-left corner), so that
// screen, print preview and print share one renderer. CCoverDCCanvas draws
// on a wxDC; tests record what would be drawn.

#include "CoverGeometry.h"
#include "CoverTextStyle.h"

#include <wx/gdicmn.h>

class CCoverPicture;

class ICoverCanvas
{
public:
    virtual ~ICoverCanvas() = default;

    // Printing and print preview take the printer's margins off every x and y.
    virtual bool IsPrinting() const = 0;
    // Width and height of a one-line text in the font.
    virtual wxSize GetTextExtent(const SCoverLogFont& font, const wxString& text) = 0;
    // The font's line height (ascent and descent).
    virtual int GetLineHeight(const SCoverLogFont& font) = 0;
    // The style's text once, its top-left corner at the style's (x, y), in
    // its colours; the background is filled when the style is opaque. The
    // font's escapement turns the text: -900 runs it upwards, 900 downwards.
    virtual void DrawText(const CCoverTextStyle& style) = 0;
    // A filled shape with a thin outline.
    virtual void DrawRectangle(const SCoverRect& rect, COLORREF frame, COLORREF fill) = 0;
    virtual void DrawEllipse(const SCoverRect& rect, COLORREF frame, COLORREF fill) = 0;
    // The holder's picture stretched into the rectangle.
    virtual void DrawPicture(CCoverPicture& picture, const SCoverRect& rect) = 0;
};
