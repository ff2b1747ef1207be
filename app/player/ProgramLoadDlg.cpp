/*
 * Lets the user pick a stored program of the CD, which the caller reads from m_nSelected after OK.
 * Each selection change updates m_nSelected, the info text (message 404, shown only for the
 * default program) and the buttons. A double click accepts only when a row is selected. The
 * default button toggles the default and refills the list, restoring the selection.
 */
#include "player/ProgramLoadDlg.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "player/ProgramEditor.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CProgramLoadDlg::CProgramLoadDlg(CCD* cd, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Programm laden"), m_pCD(cd)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The list starts empty; FillList fills it, so OnMakeDefault can refill it after the default
    // changes.
    m_pList = new wxListBox(this, kList, wxDefaultPosition, wxSize(280, 150), 0, nullptr, wxLB_SINGLE);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    auto* info = new wxStaticText(this, kInfo, wxString(), wxDefaultPosition, wxSize(280, 50), wxST_NO_AUTORESIZE);
    top->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxButton(this, kMakeDefault, "Setze Programm zum Standard"), 0, wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    FillList();
    // With nothing selected yet, this leaves OK and the default button disabled.
    OnSelectionChanged();

    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (m_nSelected >= 0)
            EndModal(wxID_OK);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMakeDefault(); }, kMakeDefault);
}

void CProgramLoadDlg::FillList()
{
    m_pList->Set(CProgramEditor::ProgramListEntries(*m_pCD->GetPrograms()));
}

void CProgramLoadDlg::OnSelectionChanged()
{
    m_nSelected = m_pList->GetSelection();
    const bool isDefault = m_nSelected >= 0 && m_nSelected == m_pCD->GetPrograms()->GetDefault();
    FindWindow(kInfo)->SetLabel(isDefault ? get_string(404) : wxString());
    FindWindow(kMakeDefault)->Enable(m_nSelected >= 0);
    FindWindow(wxID_OK)->Enable(m_nSelected >= 0);
}

void CProgramLoadDlg::OnMakeDefault()
{
    CProgramList* programs = m_pCD->GetPrograms();
    const int selected = m_pList->GetSelection();
    // Choosing the current default clears the default (-1); any other selected program becomes the
    // default.
    programs->SetDefault(selected < 0 || selected == programs->GetDefault() ? -1 : selected);
    // Refilling moves the default marker. The selection is then set again and read back by
    // OnSelectionChanged.
    FillList();
    if (selected >= 0)
        m_pList->SetSelection(selected);
    OnSelectionChanged();
}
