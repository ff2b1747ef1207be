/*
 * The analyser's floating window. Create builds a mini frame holding a canvas whose paint callback
 * draws the scales through PaintScales. It then starts the analyser on that canvas, moves the
 * window to its saved place, and adds the mode check box and the sensitivity slider, whose level
 * is read from the global settings. The two handlers write straight into the analyser's public
 * fields. Closing runs once, from Destroy or the destructor: it stops the analyser, saves the
 * position and the slider level, clears the analyser pointer so the handlers do nothing
 * afterwards, and runs the closed callback.
 */
#include "player/FrequenzAnalyserWnd.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "player/FrequenzAnalyser.h"
#include "player/SignalCanvas.h"
#include "player/SignalProcessor.h"
#include "ui/WindowPosition.h"

#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/slider.h>

#include <algorithm>

namespace
{
constexpr int kAnalyserCaption = 419;
constexpr int kModeText = 420;
const char* const kAnalyserPositionName = "FrequenzAnalyserWndPos";
const char* const kLevelValue = "FrequenzerLevel";
constexpr int kDefaultLevel = 4;

// A tick from y 122 to 126, just under the black field that ends at y 119; the labels are drawn at
// y 126 below it.
void DrawTick(wxDC& dc, int x)
{
    dc.DrawLine(x, 122, x, 126);
}
} // namespace

void CFrequenzAnalyserWnd::PaintScales(wxDC& dc, const wxSize& size, bool spectrum, int quality, const int* bands)
{
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(menu));
    // Reaches one pixel past every edge so the whole client area takes the menu colour.
    dc.DrawRectangle(-1, -1, size.x + 2, size.y + 2);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    // The black field covers x 31 to 290 and y 1 to 119, which holds the spectrum columns from x
    // 31 to 284.
    dc.DrawRectangle(31, 1, 260, 119);

    const wxFont small(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS));
    dc.SetFont(small);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (spectrum)
    {
        // Each pixel column stands for two transform bins, so frequency grows by two bin widths
        // per x. A tick and a kHz label go at the first x whose frequency reaches the next whole
        // 1000 Hz. With a 100 Hz step, for example, labels "0", "1" and "2" fall at x 30, 40 and
        // 50.
        const double step = 2 * CFrequenzAnalyser::BinWidth(quality);
        double frequency = 0;
        int nextMark = 0;
        for (int x = 30; x <= 286; ++x, frequency += step)
        {
            if (static_cast<int>(frequency) >= nextMark)
            {
                DrawTick(dc, x);
                dc.DrawText(wxString::Format("%d", nextMark / 1000), x - 2, 126);
                nextMark += 1000;
            }
        }
    }
    else
    {
        // Only every second band centre is labelled, starting with index 1 at x 45 and moving 20
        // px each time. The loop stops at the table's 0 terminator or at kBands, so bands must
        // hold kBands entries. Centres below 10 kHz get one decimal (2500 gives "2.5"), higher
        // ones whole kHz (12000 gives "12").
        for (int b = 1, x = 45; b < CFrequenzAnalyser::kBands && bands[b] != 0; b += 2, x += 20)
        {
            DrawTick(dc, x);
            const wxString label = bands[b] < 10000 ? wxString::Format("%.1f", bands[b] * 0.001)
                                                    : wxString::Format("%d", bands[b] / 1000);
            dc.DrawText(label, x - 4, 126);
        }
    }
    struct SMark
    {
        const char* text;
        int y;
    };
    // Each level label is right-aligned to x 24, with a short tick from x 27 to 30 at the text's
    // middle, y + 5.
    static const SMark marks[] = {{"-5", 8}, {"-10", 29}, {"-20", 50}, {"-40", 71}, {"-80", 92}, {"-oo", 113}};
    for (const SMark& mark : marks)
    {
        const wxSize extent = dc.GetTextExtent(mark.text);
        dc.DrawText(mark.text, 24 - extent.x, mark.y);
        dc.DrawLine(27, mark.y + 5, 30, mark.y + 5);
    }
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_SWISS).Bold()));
    dc.DrawText(get_string(436), 125, 136);
    dc.DrawText(get_string(438), 304, 8);
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold()));
    dc.DrawRotatedText(get_string(437), 0, 100, 90);
    // Resets the DC's font, pen and brush so it keeps no reference to the fonts and brushes made
    // in this function.
    dc.SetFont(wxNullFont);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

CFrequenzAnalyserWnd::CFrequenzAnalyserWnd(CFrequenzAnalyser* analyser, std::function<void()> closed)
    : m_pAnalyser(analyser), m_closed(std::move(closed))
{
}

CFrequenzAnalyserWnd::~CFrequenzAnalyserWnd()
{
    // Closing checks m_bClosed, so a window already closed through Destroy does not stop the
    // analyser or run the callback a second time.
    Closing();
}

bool CFrequenzAnalyserWnd::Create(wxWindow* parent)
{
    if (!wxMiniFrame::Create(parent, wxID_ANY, get_string(kAnalyserCaption), wxPoint(100, 100), wxSize(350, 200),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT))
        return false;
    m_pCanvas = new CSignalCanvas(this, wxID_ANY, wxPoint(0, 0), GetClientSize(),
                                  [this](wxDC& dc, const wxSize& size)
                                  {
                                      // Without an analyser the scales show the extended spectrum,
                                      // matching the check box's default below. The band table is
                                      // rebuilt on every paint, so a changed sample-rate setting
                                      // shows up at the next repaint.
                                      const bool spectrum = !m_pAnalyser || m_pAnalyser->m_bSpectrum;
                                      const int quality = CSignalProcessor::Quality();
                                      const auto bands = CFrequenzAnalyser::BandTable(quality);
                                      PaintScales(dc, size, spectrum, quality, bands.data());
                                  });
    // The analyser starts before the slider exists; its sensitivity is set from the slider a few
    // steps later.
    if (m_pAnalyser)
        m_pAnalyser->Start(m_pCanvas);
    RestoreWindowPos(this, kAnalyserPositionName, 0);
    m_pModeCheck = new wxCheckBox(m_pCanvas, kModeCheckId, get_string(kModeText), wxPoint(85, 150), wxSize(145, 20));
    m_pModeCheck->SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
    m_pModeCheck->SetValue(!m_pAnalyser || m_pAnalyser->m_bSpectrum);
    const int level = CConfig::ReadGlobalRegistryKeyInt(kLevelValue, kDefaultLevel);
    // A stored level outside 1 to 10 is clamped to the slider's range; the default of 4 matches
    // the analyser's own default.
    m_pSlider = new wxSlider(m_pCanvas, kSensitivityId, std::clamp(level, 1, 10), 1, 10, wxPoint(300, 20),
                             wxSize(35, 95), wxSL_VERTICAL | wxSL_AUTOTICKS | wxSL_BOTH);
    m_pSlider->SetTickFreq(1);
    if (m_pAnalyser)
        m_pAnalyser->m_nSensitivity = m_pSlider->GetValue();
    m_pModeCheck->Bind(wxEVT_CHECKBOX, &CFrequenzAnalyserWnd::OnModeClicked, this);
    m_pSlider->Bind(wxEVT_SLIDER, &CFrequenzAnalyserWnd::OnSlider, this);
    Show();
    return true;
}

bool CFrequenzAnalyserWnd::Destroy()
{
    Closing();
    return wxMiniFrame::Destroy();
}

void CFrequenzAnalyserWnd::Closing()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    if (m_pAnalyser)
        m_pAnalyser->Stop();
    // With the pointer cleared, OnModeClicked and OnSlider do nothing from now on.
    m_pAnalyser = nullptr;
    // The position is only saved while the native window still exists.
    if (GetHandle())
        SaveWindowPos(this, kAnalyserPositionName, 0);
    if (m_pSlider)
        CConfig::WriteGlobalRegistryKeyInt(kLevelValue, m_pSlider->GetValue());
    if (m_closed)
        m_closed();
}

void CFrequenzAnalyserWnd::OnModeClicked(wxCommandEvent&)
{
    if (!m_pAnalyser)
        return;
    m_pAnalyser->m_bSpectrum = m_pModeCheck->GetValue();
    // Levels from the other layout would otherwise make the new bars start at old heights, so the
    // levels are zeroed and the canvas picture is cleared.
    m_pAnalyser->m_DisplayLevels.fill(0);
    m_pCanvas->ClearPicture();
}

void CFrequenzAnalyserWnd::OnSlider(wxCommandEvent&)
{
    if (m_pAnalyser)
        m_pAnalyser->m_nSensitivity = m_pSlider->GetValue();
}
