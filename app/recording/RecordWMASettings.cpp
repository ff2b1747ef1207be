/*
 * Lets the user pick one of the WMA engine's available format profiles in a list, keeping the
 * choice as an index into it. The dialog shows the stored index when it opens and takes the
 * selection back when OK is pressed.
 */
#include "RecordWMASettings.h"

#include "WmaEngine.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CRecordWMASettings::CRecordWMASettings(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Optionen für Windows Media Audio"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Optionen");
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "&Format:"), 0, wxALL, 4);
    wxArrayString profiles;
    CWMAEngine::GetAvailableFormatList(profiles);
    m_pFormats = new wxListBox(box->GetStaticBox(), 1317, wxDefaultPosition, wxSize(420, 200), profiles);
    box->Add(m_pFormats, 1, wxEXPAND | wxALL, 4);
    top->Add(box, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CRecordWMASettings::OnOK, this, wxID_OK);
}

bool CRecordWMASettings::TransferDataToWindow()
{
    // An index outside the list, such as -1, leaves the list without a selection.
    if (m_nIndex >= 0 && m_nIndex < static_cast<int>(m_pFormats->GetCount()))
        m_pFormats->SetSelection(m_nIndex);
    return true;
}

void CRecordWMASettings::OnOK(wxCommandEvent& event)
{
    // With no selection m_nIndex becomes wxNOT_FOUND; Skip lets the dialog's default OK handling
    // end it.
    m_nIndex = m_pFormats->GetSelection();
    event.Skip();
}
