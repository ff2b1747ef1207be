// The sample visualizer plug-in: a small window with one bar per channel that
// follows the level of the sound.

#include "Levels.h"
#include "plugin_api.h"

#include <wx/choicdlg.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <array>

namespace
{
// Same order as kColours, so the index Configure's dialog returns picks the matching colour.
const char* const kColourNames[] = {"Green", "Amber", "Blue"};
const wxColour kColours[] = {wxColour(0, 200, 0), wxColour(255, 176, 0), wxColour(64, 128, 255)};

int g_colour = 0;
// Fed by WaveData, drawn by OnPaint and reset by Start, all on the host's GUI thread.
CLevels g_levels;

class CBarsPanel : public wxPanel
{
public:
    explicit CBarsPanel(wxWindow* parent) : wxPanel(parent)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CBarsPanel::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        const wxSize size = GetClientSize();
        const int gap = 6;
        // Three gaps and two bars share the width: for a client width of 108, each bar is (108 -
        // 18) / 2 = 45 pixels.
        const int barWidth = (size.x - 3 * gap) / 2;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kColours[g_colour]));
        const double levels[] = {g_levels.Left(), g_levels.Right()};
        for (int channel = 0; channel < 2; ++channel)
        {
            // A level scales the space between the top and bottom gaps: 0.5 in a client height of
            // 200 gives 0.5 * 188 = 94 pixels.
            const int height = static_cast<int>(levels[channel] * (size.y - 2 * gap));
            // Bars stand on the bottom gap. With 45-pixel bars the left one starts at x 6 and the
            // right one at 6 + 45 + 6 = 57.
            dc.DrawRectangle(gap + channel * (barWidth + gap), size.y - gap - height, barWidth, height);
        }
    }
};

// The window lives from start to stop; it has no close box, the menu entry
// switches it off.
wxFrame* g_frame = nullptr;

int Start(void* parentWindow)
{
    try
    {
        if (g_frame)
            return MODULORA_OK;
        auto* parent = static_cast<wxWindow*>(parentWindow);
        long style = wxCAPTION | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | (parent ? wxFRAME_FLOAT_ON_PARENT : 0);
        g_frame = new wxFrame(parent, wxID_ANY, "Level bars", wxDefaultPosition, wxSize(120, 220), style,
                              "modulora-levelbars");
        new CBarsPanel(g_frame);
        // The owner may take the window down with it before stop comes.
        g_frame->Bind(wxEVT_DESTROY,
                      [](wxWindowDestroyEvent& event)
                      {
                          // Only the frame's own destruction clears the pointer, since a child
                          // window's destroy event can reach this handler too.
                          if (event.GetEventObject() == g_frame)
                              g_frame = nullptr;
                          event.Skip();
                      });
        g_levels.Reset();
        g_frame->Show();
        return MODULORA_OK;
    }
    catch (...)
    {
        // No C++ exception may cross the C interface; the host switches the module off on this
        // result.
        return MODULORA_FAILED;
    }
}

int Stop()
{
    // Deleted now, not queued: the host may unload this library right after.
    delete g_frame;
    // Lets the next start build a new window. If the owner already destroyed the frame, the
    // pointer was null and the delete did nothing.
    g_frame = nullptr;
    return MODULORA_OK;
}

int WaveData(const unsigned char* data, int length)
{
    // Levels follow the data even when there is no window; Refresh only queues a later paint.
    g_levels.Feed(data, length);
    if (g_frame)
        g_frame->Refresh(false);
    return MODULORA_OK;
}

int Configure(void* parentWindow)
{
    try
    {
        wxArrayString names;
        for (const char* name : kColourNames)
            names.Add(name);
        wxSingleChoiceDialog dialog(static_cast<wxWindow*>(parentWindow), "Colour of the bars:", "Level bars", names);
        dialog.SetSelection(g_colour);
        if (dialog.ShowModal() == wxID_OK)
        {
            g_colour = dialog.GetSelection();
            if (g_frame)
                g_frame->Refresh(false);
        }
        return MODULORA_OK;
    }
    catch (...)
    {
        return MODULORA_FAILED;
    }
}

// 16 x 16: two green bars of different height on a transparent ground.
const ModuloraBitmap* ToolbarBitmap()
{
    constexpr int kSide = 16;
    // Static because the bitmap's rgba pointer must stay valid while the library is loaded.
    static std::array<unsigned char, kSide* kSide* 4> pixels = []
    {
        std::array<unsigned char, kSide * kSide * 4> rgba{};
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                // Left bar: columns 2 to 6 from row 4; right bar: columns 9 to 13 from row 8; both
                // reach down to row 15.
                const bool leftBar = x >= 2 && x <= 6 && y >= 4;
                const bool rightBar = x >= 9 && x <= 13 && y >= 8;
                if (!leftBar && !rightBar)
                    continue;
                unsigned char* pixel = &rgba[(y * kSide + x) * 4];
                pixel[0] = 0;
                pixel[1] = 180;
                pixel[2] = 0;
                pixel[3] = 255;
            }
        }
        return rgba;
    }();
    static const ModuloraBitmap bitmap{kSide, kSide, pixels.data()};
    return &bitmap;
}
} // namespace

// The host itself compares the returned api_version with its own.
MODULORA_EXPORT const ModuloraLibrary* modulora_plugin_library(unsigned /*hostApiVersion*/)
{
    static const ModuloraModule modules[] = {{
        "Level bars",
        "1.0",
        "Melvora 2001",
        "",
        "Shows the level of the left and the right channel as two bars.",
        ToolbarBitmap(),
        0,
        Start,
        Stop,
        WaveData,
        Configure,
    }};
    // Static like the module table, so the description stays valid while the library is loaded;
    // the count 1 matches the table's one entry.
    static const ModuloraLibrary library{MODULORA_API_VERSION, 1, modules};
    return &library;
}
