/*
 * Builds the level meter's floating mini frame and its scale panel, whose background painter draws
 * the fixed dB scale. Create sizes the frame to fit the panel, creates the panel and starts the
 * meter on it with the bar coordinates. Closing is reached from Destroy or the destructor and runs
 * only once. It calls the closed callback, saves the frame's position while a native window
 * exists, and stops the meter.
 */
#include "player/SignalWnd.h"

#include "MessageBoxes.h"
#include "player/CDSignal.h"
#include "ui/WindowPosition.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace
{
constexpr int kLevelMeterCaption = 400;
const char* const kLevelMeterPositionName = "SignalWndPos";
} // namespace

CControlFieldSignalPage::CControlFieldSignalPage(wxWindow* parent)
    : CSignalCanvas(parent, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight), &CControlFieldSignalPage::PaintScale)
{
}

void CControlFieldSignalPage::PaintScale(wxDC& dc, const wxSize& size)
{
    // The menu colour fills the cleared background and the rectangle, and it is also set as the
    // text background below.
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS)));
    // White marks, unless the desktop's menu colour is too light for them.
    const bool light = background.GetLuminance() > 0.6;
    const wxColour marks = light ? wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT) : *wxWHITE;
    dc.SetTextForeground(marks);
    dc.SetTextBackground(background);
    struct SLabel
    {
        const char* text;
        int x, y;
    };
    // Positions are pixels in the 75 by 115 panel. The dB labels run down the middle column from
    // -0 at y 2 to 80 at y 81, and L and R sit at the bottom.
    static const SLabel labels[] = {{"L", 13, 99}, {"R", 53, 99}, {"db", 31, 98}, {"-0", 31, 2},  {"2", 34, 14},
                                    {"4", 34, 25}, {"6", 34, 36}, {"8", 34, 45},  {"10", 31, 54}, {"20", 31, 63},
                                    {"40", 31, 72}, {"80", 31, 81}};
    for (const SLabel& label : labels)
        dc.DrawText(label.text, label.x, label.y);
    // "-oo" with its own narrow advances.
    dc.DrawText("-", 30, 89);
    dc.DrawText("o", 33, 89);
    dc.DrawText("o", 36, 89);
    dc.SetPen(wxPen(marks));
    // Each box repeats its first point at the end, so five points draw its four sides.
    const wxPoint left[] = {{11, 98}, {20, 98}, {20, 109}, {11, 109}, {11, 98}};
    const wxPoint right[] = {{51, 98}, {61, 98}, {61, 109}, {51, 109}, {51, 98}};
    dc.DrawLines(5, left);
    dc.DrawLines(5, right);
    // The pen, brush and font are reset to null, so the dc keeps none of this painter's tools
    // afterwards.
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
    dc.SetFont(wxNullFont);
}

CSignalWnd::CSignalWnd(CCDSignal* meter, std::function<void()> closed) : m_pMeter(meter), m_closed(std::move(closed))
{
}

CSignalWnd::~CSignalWnd()
{
    Closing();
}

bool CSignalWnd::Create(wxWindow* parent)
{
    if (!wxMiniFrame::Create(parent, wxID_ANY, get_string(kLevelMeterCaption), wxPoint(100, 100), wxSize(100, 200),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT))
        return false;
    // The frame is sized before the panel is made, so the panel, placed at 0,0 with its fixed
    // size, fills the client area exactly.
    SetClientAreaSize(this, wxSize(CControlFieldSignalPage::kWidth, CControlFieldSignalPage::kHeight));
    m_pPanel = new CControlFieldSignalPage(this);
    // The meter gets the panel to draw into, along with the x of each bar and their common base
    // line.
    if (m_pMeter)
        m_pMeter->Start(m_pPanel, kLeftBarX, kRightBarX, kBaseY);
    RestoreWindowPos(this, kLevelMeterPositionName, 0);
    Show();
    return true;
}

bool CSignalWnd::Destroy()
{
    Closing();
    return wxMiniFrame::Destroy();
}

void CSignalWnd::Closing()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (m_closed)
        m_closed();
    // Without a native handle, as after a failed Create, no position is saved.
    if (GetHandle())
        SaveWindowPos(this, kLevelMeterPositionName, 0);
    if (m_pMeter)
        m_pMeter->Stop();
    // Once closed, this window never reaches the meter again.
    m_pMeter = nullptr;
}
