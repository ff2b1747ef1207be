/*
 * Lists the CD's stored programs and deletes the chosen one after a yes/no question. The Delete
 * button stays disabled until the list reports a selected row. A double click and the button both
 * lead to OnDelete. OnDelete closes the dialog with wxID_CANCEL whether or not a program was
 * deleted.
 */
#include "player/ProgramDeleteDlg.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "player/ProgramEditor.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

CProgramDeleteDlg::CProgramDeleteDlg(CCD* cd, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Programm löschen")), m_pCD(cd)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pList = new wxListBox(this, kList, wxDefaultPosition, wxSize(260, 150),
                            CProgramEditor::ProgramListEntries(*cd->GetPrograms()), wxLB_SINGLE);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("&Löschen")));
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxLEFT, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    // Stays disabled until the list's selection handler sees a row.
    FindWindow(wxID_OK)->Disable();

    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_nSelected = m_pList->GetSelection();
        FindWindow(wxID_OK)->Enable(m_nSelected >= 0);
    });
    m_pList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnDelete(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, wxID_OK);
}

void CProgramDeleteDlg::OnDelete()
{
    m_nSelected = m_pList->GetSelection();
    // When no program is selected, the index is -1; when GetProgram yields null the dialog simply
    // stays open.
    const CProgram* program = m_pCD->GetProgram(m_nSelected);
    if (!program)
        return;
    if (MessageResBox(72, wxYES_NO | wxICON_QUESTION, program->m_strName) == wxID_YES)
        m_pCD->GetPrograms()->Delete(m_nSelected);
    // CProgramDlg::OnDelete ignores the result and only refreshes its buttons, so the return code
    // carries no meaning.
    EndModal(wxID_CANCEL);
}
