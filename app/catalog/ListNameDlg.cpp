/*
 * Asks for the name of a category or medium and checks it with a CCatalogListEditor before OK
 * closes the dialog. The constructor keeps OK enabled only while the field holds more than blanks.
 * TransferDataFromWindow asks the editor's CheckName and keeps the dialog open on a refusal.
 */
#include "catalog/ListNameDlg.h"

#include "MessageBoxes.h"
#include "catalog/CatalogListEditor.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CListNameDlg::CListNameDlg(wxWindow* parent, const wxString& caption, const wxString& label,
                           const CCatalogListEditor& list, const wxString& oldName, int maxLength)
    : wxDialog(parent, wxID_ANY, caption), m_List(list), m_strOldName(oldName), m_strName(oldName)
{
    m_pName = new wxTextCtrl(this, ID_NAME, oldName, wxDefaultPosition, wxSize(260, -1));
    if (maxLength > 0)
        m_pName->SetMaxLength(static_cast<unsigned long>(maxLength));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(m_pName, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    // No entry without a name.
    auto update = [this]() { FindWindow(wxID_OK)->Enable(!m_pName->GetValue().Strip(wxString::both).empty()); };
    m_pName->Bind(wxEVT_TEXT, [update](wxCommandEvent&) { update(); });
    // update runs once here, so a dialog opened with an empty old name starts with OK disabled.
    update();
    m_pName->SetFocus();
}

bool CListNameDlg::TransferDataFromWindow()
{
    const wxString name = m_pName->GetValue();
    // CheckName returns 0 to accept or a message id to refuse; only message 392 is shown with the
    // name in it.
    if (int refusal = m_List.CheckName(name, m_strOldName))
    {
        if (refusal == 392)
            ErrorResBox(this, static_cast<unsigned>(refusal), name);
        else
            ErrorResBox(this, static_cast<unsigned>(refusal));
        return false;
    }
    // The name is kept as typed, blanks included.
    m_strName = name;
    return true;
}
