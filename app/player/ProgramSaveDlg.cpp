/*
 * Asks for the name under which the edited program is stored, plus whether it becomes the default.
 * Clicking a stored program copies its name into the field, so saving then replaces that program.
 * OK stays disabled while the name is empty. OK runs TakeFields, which asks before replacing a
 * stored program of the same name. The caller does the storing with m_strName and m_bDefault.
 */
#include "player/ProgramSaveDlg.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "player/ProgramEditor.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CProgramSaveDlg::CProgramSaveDlg(CCD* cd, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Programm speichern"), m_pCD(cd)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "&Gespeicherte Programme:"), 0, wxLEFT | wxTOP | wxRIGHT, 8);
    auto* list = new wxListBox(this, kList, wxDefaultPosition, wxSize(260, 150),
                               CProgramEditor::ProgramListEntries(*cd->GetPrograms()), wxLB_SINGLE);
    top->Add(list, 1, wxEXPAND | wxALL, 8);
    auto* name = new wxTextCtrl(this, kName);
    // The field accepts at most kNameLimit (50) characters.
    name->SetMaxLength(kNameLimit);
    top->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxCheckBox(this, kDefault, "Als &Standard speichern"), 0, wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Stays disabled until a text event reports a non-empty name.
    FindWindow(wxID_OK)->Disable();

    name->Bind(wxEVT_TEXT, [this, name](wxCommandEvent&) { FindWindow(wxID_OK)->Enable(!name->IsEmpty()); });
    list->Bind(wxEVT_LISTBOX, [this, name](wxCommandEvent& event) {
        // SetValue raises wxEVT_TEXT, so picking a program also enables OK.
        if (const CProgram* program = m_pCD->GetProgram(event.GetSelection()))
            name->SetValue(program->m_strName);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (TakeFields())
            EndModal(wxID_OK);
    }, wxID_OK);
}

bool CProgramSaveDlg::TakeFields()
{
    m_strName = static_cast<wxTextCtrl*>(FindWindow(kName))->GetValue();
    m_bDefault = static_cast<wxCheckBox*>(FindWindow(kDefault))->GetValue();
    m_nFound = m_pCD->GetPrograms()->Find(m_strName);
    // The question is asked only when Find reports an existing program (index 0 or above);
    // answering No keeps the dialog open.
    return m_nFound < 0 || MessageResBox(73, wxYES_NO | wxICON_QUESTION, m_strName) == wxID_YES;
}
