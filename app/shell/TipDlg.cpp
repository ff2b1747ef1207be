/*
 * Builds the tip-of-the-day dialog and shows it at start-up when the global value "TipsAtStartUp"
 * allows it. The dialog owns a CTipFile that reads from the file chosen by CTipFile::PathFor. The
 * text control and the check box are found again by their ids, which carries the tip and the
 * choice into and out of the dialog. The header panel paints its own bulb and heading. The read
 * position stays in the CTipFile and is stored only when the dialog is destroyed.
 */
#include "shell/TipDlg.h"

#include "Config.h"
#include "FirstShow.h"
#include "MessageBoxes.h"
#include "res/StringTable.h"
#include "ui/ModalDialogs.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kDidYouKnow = 602;
}

// The check box starts from the stored value, or from 1 when none is stored. The tips file opens
// while m_tips is built, so its first tip is already in m_tips.m_strTip before any control exists.
CTipDlg::CTipDlg(wxWindow* parent, const wxString& programDir)
    : wxDialog(parent, wxID_ANY, "Tips & Tricks"), m_bStartup(CConfig::ReadGlobalRegistryKeyInt("TipsAtStartUp", 1) != 0),
      m_tips(CTipFile::PathFor(programDir, CStringTable::IsGermanLocale()))
{
    m_pHeader = new wxPanel(this, 1000, wxDefaultPosition, FromDIP(wxSize(420, 60)));
    m_pHeader->SetBackgroundColour(*wxWHITE);
    m_pHeader->Bind(wxEVT_PAINT, &CTipDlg::OnPaintHeader, this);
    auto* text = new wxTextCtrl(this, kTipText, wxString(), wxDefaultPosition, FromDIP(wxSize(420, 110)),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL | wxBORDER_NONE);
    text->SetBackgroundColour(*wxWHITE);
    auto* check = new wxCheckBox(this, kStartupCheck, "&Immer beim Starten zeigen");
    auto* next = new wxButton(this, kNextTip, wxString::FromUTF8("&Nächster Tip"));
    auto* close = new wxButton(this, wxID_OK, wxString::FromUTF8("&Schließen"));
    RaiseWhenShown(*this);
    close->SetDefault();
    // When the file is not open there is only the not-found text to show, so the next button stays
    // disabled.
    next->Enable(m_tips.IsOpen());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(check, 1, wxALIGN_CENTER_VERTICAL);
    buttons->Add(next, 0, wxRIGHT, FromDIP(8));
    buttons->Add(close);
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The header and the text stretch to the dialog's width with 10 DIP margins; only the text
    // (proportion 1) takes any extra height.
    top->Add(m_pHeader, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    top->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(top);
    CentreOnParentFrame(this);

    Bind(wxEVT_BUTTON, &CTipDlg::OnNextTip, this, kNextTip);
}

// The setting is read again here, so with tips turned off no dialog and no CTipFile is created.
void CTipDlg::ShowTipAtStartup(wxWindow* parent, const wxString& programDir)
{
    if (CConfig::ReadGlobalRegistryKeyInt("TipsAtStartUp", 1) == 0)
        return;
    // The dialog lives on the stack, so its CTipFile is destroyed when this function returns, and
    // that stores where the tips stopped.
    CTipDlg dialog(parent, programDir);
    dialog.ShowModal();
}

bool CTipDlg::TransferDataToWindow()
{
    // Fills the controls from m_bStartup and the current tip; ChangeValue sets the text without
    // sending a text-changed event.
    if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kStartupCheck)))
        check->SetValue(m_bStartup);
    if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(kTipText)))
        text->ChangeValue(m_tips.m_strTip);
    return true;
}

// Runs only when the dialog is closed with its button ("&Schließen"):
// Escape and the window's close keep nothing.
bool CTipDlg::TransferDataFromWindow()
{
    if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kStartupCheck)))
        m_bStartup = check->GetValue();
    // Written as 1 or 0, the form that the constructor and ShowTipAtStartup read back.
    CConfig::WriteGlobalRegistryKeyInt("TipsAtStartUp", m_bStartup ? 1 : 0);
    return true;
}

void CTipDlg::OnNextTip(wxCommandEvent&)
{
    m_tips.NextTip();
    if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(kTipText)))
        text->ChangeValue(m_tips.m_strTip);
}

void CTipDlg::OnPaintHeader(wxPaintEvent&)
{
    wxPaintDC dc(m_pHeader);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The bulb is 40 by 48 DIP. The text is drawn 10 DIP to its right and centred on the bulb's
    // height: a 48-pixel bulb with 20-pixel text gives y = 14.
    const wxBitmap bulb = wxArtProvider::GetBitmap(wxART_TIP, wxART_MESSAGE_BOX, FromDIP(wxSize(40, 48)));
    dc.DrawBitmap(bulb, 0, 0, true);
    wxFont font = GetFont();
    font.SetPointSize(font.GetPointSize() + 4);
    font.MakeBold();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    const wxString text = get_string(kDidYouKnow);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, bulb.GetWidth() + FromDIP(10), (bulb.GetHeight() - extent.GetHeight()) / 2);
}
