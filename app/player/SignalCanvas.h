#pragma once

// A drawing area that keeps its picture: the signal displays draw into it as
// each captured block arrives, and the screen shows it at the next paint, so
// a window that is covered and shown again keeps its bars and trace.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

class wxDC;

class CSignalCanvas : public wxWindow
{
public:
    // Draws the empty picture (background and scales).
    using Background = std::function<void(wxDC& dc, const wxSize& size)>;

    CSignalCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, Background background,
                  long style = 0);

    // The picture to draw into (select it into a wxMemoryDC); call Update
    // afterwards.
    wxBitmap& GetPicture() { return m_picture; }
    // Shows what was drawn.
    void ShowPicture() { Refresh(false); }
    // Back to the empty picture.
    void ClearPicture();

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    Background m_background;
    wxBitmap m_picture;
};

// The 8 by 8 patterns of the level bars: even rows black, odd rows green,
// red, or (yellow) alternating red and olive pixels.
enum class EPeakPattern
{
    Green,
    Yellow,
    Red
};
wxBitmap PeakPatternBitmap(EPeakPattern pattern);

// Sizes a window so that its client area has the given size, whatever its
// frame takes (a mini frame on GTK draws its own caption inside the window).
void SetClientAreaSize(wxWindow* window, const wxSize& client);
