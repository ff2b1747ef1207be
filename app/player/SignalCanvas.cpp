/*
 * Shows a bitmap the size of the client area. The background callback draws into it whenever the
 * size changes, and painting copies it to the window. The same file adds two helpers: one sizes a
 * window so its client area has a given size, and one makes the 8×8 peak pattern bitmaps.
 */
#include "player/SignalCanvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

CSignalCanvas::CSignalCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             Background background, long style)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE), m_background(std::move(background))
{
    // The paint handler covers the whole area itself, so no background erase runs before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ClearPicture();
    Bind(wxEVT_PAINT, &CSignalCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &CSignalCanvas::OnSize, this);
}

void CSignalCanvas::ClearPicture()
{
    const wxSize size = GetClientSize();
    // Each side is at least 1 pixel, since a hidden or collapsed window can report a zero size.
    m_picture.Create(std::max(size.x, 1), std::max(size.y, 1), 24);
    {
        // The inner scope ends the memory DC before the refresh, so the bitmap is released before
        // OnPaint draws it.
        wxMemoryDC dc(m_picture);
        if (m_background)
            m_background(dc, size);
    }
    Refresh(false);
}

void CSignalCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0);
}

void CSignalCanvas::OnSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    // The picture is rebuilt only on a real size change; Skip lets the default size handling run
    // as well.
    if (size.x != m_picture.GetWidth() || size.y != m_picture.GetHeight())
        ClearPicture();
    event.Skip();
}

void SetClientAreaSize(wxWindow* window, const wxSize& client)
{
    // Adds the frame's extra size to the wanted client size. With an outer size of 300×200, a
    // client of 290×170 and a wanted 400×300, the result is 410×330.
    window->SetSize(client + (window->GetSize() - window->GetClientSize()));
}

wxBitmap PeakPatternBitmap(EPeakPattern pattern)
{
    wxImage image(8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            wxColour colour(0, 0, 0);
            // Even rows stay black and odd rows take the colour. Yellow alternates the red and
            // olive colours by column.
            if (y % 2 == 1)
            {
                switch (pattern)
                {
                case EPeakPattern::Green:
                    colour = wxColour(0, 128, 0);
                    break;
                case EPeakPattern::Red:
                    colour = wxColour(128, 0, 0);
                    break;
                case EPeakPattern::Yellow:
                    colour = x % 2 == 0 ? wxColour(128, 0, 0) : wxColour(128, 128, 0);
                    break;
                }
            }
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
        }
    }
    return wxBitmap(image);
}
