/*
 * Measures a track's tempo from taps. Each click on "Takt", or Enter since it is the default
 * button, hands the current tick of m_clock to the CTempoTap, and the label then shows the text
 * that object returns. Unsteady taps turn the text red, and only Reset clears the taps and sets it
 * back to black.
 */
#include "catalog/CalcBPMDlg.h"

#include "ui/StaticColor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <chrono>

namespace
{
// Steady-clock milliseconds cut to 32 bits, so the value wraps after 2^32 ms, about 49.7 days.
uint32_t TickCount()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

CCalcBPMDlg::CCalcBPMDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Beats per minute ermitteln"), m_clock(TickCount)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "BPM ermitteln");
    wxWindow* area = box->GetStaticBox();
    box->Add(new wxStaticText(area, wxID_ANY,
                              wxString::FromUTF8("Klicken Sie im Takt des Liedes auf die Schaltfläche \"Takt\".\n"
                                                 "Wenn der Wert eine Weile gleich bleibt,\n"
                                                 "übernehmen Sie ihn mit OK.")),
             0, wxALL, 6);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(new wxStaticText(area, wxID_ANY, "Aktuell ermittelter Wert:"), 0, wxALIGN_CENTER_VERTICAL);
    // wxST_NO_AUTORESIZE keeps the 80-pixel width while the text changes.
    m_pValue = new CStaticColor(area, ID_VALUE, wxString(), wxDefaultPosition, wxSize(80, -1), wxST_NO_AUTORESIZE);
    m_pValue->SetTextColor(*wxBLACK);
    valueRow->Add(m_pValue, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    box->Add(valueRow, 0, wxALL, 6);
    auto* tapRow = new wxBoxSizer(wxHORIZONTAL);
    auto* tap = new wxButton(area, ID_TAP, "&Takt");
    tapRow->Add(tap);
    tapRow->Add(new wxButton(area, ID_RESET, wxString::FromUTF8("Zurück&setzen")), 0, wxLEFT, 8);
    box->Add(tapRow, 0, wxALL, 6);

    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    // Enter taps too.
    tap->SetDefault();
    // The first keystroke goes to the tap button.
    tap->SetFocus();

    Bind(wxEVT_BUTTON, &CCalcBPMDlg::OnTap, this, ID_TAP);
    Bind(wxEVT_BUTTON, &CCalcBPMDlg::OnReset, this, ID_RESET);
}

void CCalcBPMDlg::OnTap(wxCommandEvent&)
{
    m_Tap.Tap(m_clock());
    // Red is never cleared by a later steady tap; only OnReset restores black.
    if (m_Tap.IsUnsteady())
        m_pValue->SetTextColor(*wxRED);
    ShowValue();
}

void CCalcBPMDlg::OnReset(wxCommandEvent&)
{
    m_Tap.Reset();
    m_pValue->SetTextColor(*wxBLACK);
    ShowValue();
}

void CCalcBPMDlg::ShowValue()
{
    m_pValue->SetLabel(m_Tap.GetText());
    // Asks for a repaint after the text and color changed.
    m_pValue->Refresh();
}
