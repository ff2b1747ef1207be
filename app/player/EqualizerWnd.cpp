/*
 * Builds the oscilloscope's mini frame and the panel inside it. The panel owns the drawing canvas,
 * the lines check box and the help button, and it stores the lines choice in the global settings.
 * The frame notes in the settings that it is open, restores and saves its position, and on Destroy
 * or on deletion runs Closing to stop the oscilloscope. Both classes hold a pointer to the
 * CEqualizer. DetachOscilloscope clears it when the oscilloscope is deleted first, so neither
 * class calls Stop on it afterwards.
 */
#include "player/EqualizerWnd.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "player/Equalizer.h"
#include "player/SignalCanvas.h"
#include "ui/WindowPosition.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/settings.h>

namespace
{
constexpr int kOscilloscopeCaption = 158;
const char* const kOscilloscopePositionName = "EqualizerWndPos";
const char* const kShowLinesValue = "CDSignalShowLines";
const char* const kOpenValue = "ShowCDSignalWnd";
// The panel and its drawing area, in pixels of the dialog's 197 by 114 units.
const wxSize kDialogSize(296, 185);
const wxPoint kAreaPos(11, 10);
constexpr int kAreaHeight = 128;
// The trace wants 330 pixels; a narrower panel keeps a margin of 20.
constexpr int kAreaWidth = 330;
constexpr int kAreaMargin = 20;

void DrawEmptyArea(wxDC& dc, const wxSize& size)
{
    // Fills the area with the menu colour, then draws an etched frame: a shadow rectangle at 0,0
    // and a highlight rectangle one pixel further in.
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU)));
    dc.Clear();
    // The etched frame.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawRectangle(0, 0, size.x - 1, size.y - 1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawRectangle(1, 1, size.x - 1, size.y - 1);
}
} // namespace

CEqualizerDlg::CEqualizerDlg(wxWindow* parent, CEqualizer* oscilloscope)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), kDialogSize), m_pEqualizer(oscilloscope)
{
    // Stored as an int; any nonzero value means lines.
    m_bShowLines = CConfig::ReadGlobalRegistryKeyInt(kShowLinesValue, 0) != 0;
    int width = kAreaWidth;
    // With the 296-pixel panel, 11 + 330 exceeds 296, so the canvas becomes 276 pixels wide.
    if (kAreaPos.x + width > kDialogSize.x)
        width = kDialogSize.x - kAreaMargin;
    m_pDrawingArea =
        new CSignalCanvas(this, kDrawingAreaId, kAreaPos, wxSize(width, kAreaHeight), &DrawEmptyArea);
    m_pLinesCheck = new wxCheckBox(this, kLinesCheckId, "Darstellung durch &Linien", wxPoint(11, 150));
    m_pLinesCheck->SetValue(m_bShowLines);
    auto* help = new wxButton(this, wxID_HELP, "&?", wxPoint(kDialogSize.x - 60, 146), wxSize(50, -1));
    m_pLinesCheck->Bind(wxEVT_CHECKBOX, &CEqualizerDlg::OnLinesClicked, this);
    help->Bind(wxEVT_BUTTON, &CEqualizerDlg::OnHelp, this);
}

CEqualizerDlg::~CEqualizerDlg()
{
    // Stop returns early once the open flag is cleared, so a second call after the frame's Closing
    // does nothing.
    if (m_pEqualizer)
        m_pEqualizer->Stop();
}

void CEqualizerDlg::OnLinesClicked(wxCommandEvent&)
{
    m_bShowLines = m_pLinesCheck->GetValue();
    // The picture is cleared so that a trace drawn in the other style does not stay on screen.
    m_pDrawingArea->ClearPicture();
    CConfig::WriteGlobalRegistryKeyInt(kShowLinesValue, m_bShowLines ? 1 : 0);
}

void CEqualizerDlg::OnHelp(wxCommandEvent&)
{
    // There are no help files.
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
}

CEqualizerWnd::CEqualizerWnd(CEqualizer* oscilloscope) : m_pEqualizer(oscilloscope)
{
}

bool CEqualizerWnd::Create(wxWindow* parent)
{
    if (!wxMiniFrame::Create(parent, wxID_ANY, get_string(kOscilloscopeCaption), wxPoint(100, 100), wxSize(100, 200),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT))
        return false;
    m_pDialog = new CEqualizerDlg(this, m_pEqualizer);
    SetClientAreaSize(this, m_pDialog->GetSize());
    // The open flag is written only after the panel exists, so a failed creation leaves it
    // unchanged.
    CConfig::WriteGlobalRegistryKeyInt(kOpenValue, 1);
    RestoreWindowPos(this, kOscilloscopePositionName, 0);
    Show();
    return true;
}

CEqualizerWnd::~CEqualizerWnd()
{
    Closing();
}

bool CEqualizerWnd::Destroy()
{
    // Closing runs before wxWidgets' delayed deletion, so the oscilloscope stops at once.
    Closing();
    return wxMiniFrame::Destroy();
}

void CEqualizerWnd::Closing()
{
    // The position is saved only while a native window exists, and only once, because both Destroy
    // and the destructor call Closing.
    if (GetHandle() && !m_bPositionSaved)
    {
        SaveWindowPos(this, kOscilloscopePositionName, 0);
        m_bPositionSaved = true;
    }
    // The oscilloscope stops at once, not when the window is finally deleted.
    if (m_pDialog)
    {
        if (m_pEqualizer)
            m_pEqualizer->Stop();
        // The panel is detached so that its own destructor does not call Stop again.
        m_pDialog->DetachOscilloscope();
    }
    m_pEqualizer = nullptr;
}

void CEqualizerWnd::DetachOscilloscope()
{
    m_pEqualizer = nullptr;
    if (m_pDialog)
        m_pDialog->DetachOscilloscope();
}
