/*
 * Three labelled text fields for a quick search, copied from and to the public members by the wx
 * transfer calls when the dialog opens and when OK is pressed.
 */
#include "catalog/QuickSearchDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
wxTextCtrl* Edit(wxWindow* dialog, int id)
{
    // The cast holds only for the ids of the three text controls that the constructor creates.
    return static_cast<wxTextCtrl*>(dialog->FindWindow(id));
}
} // namespace

CQuickSearchDlg::CQuickSearchDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Schnellsuche")
{
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    // Column 1 grows, so the fields stretch with the dialog while the labels keep their width.
    grid->AddGrowableCol(1);
    const std::pair<int, const char*> fields[] = {
        {ID_ARTIST, "Interpret / Titel 1:"}, {ID_TITLE, "CD-Titel / Titel 2:"}, {ID_TRACK, "Liedname:"}};
    for (const auto& [id, text] : fields)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(260, -1)), 1, wxEXPAND);
    }
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    ok->SetDefault();
}

bool CQuickSearchDlg::TransferDataToWindow()
{
    // wx calls this when the dialog opens, so the members must be set before ShowModal.
    Edit(this, ID_ARTIST)->ChangeValue(m_strArtist);
    Edit(this, ID_TITLE)->ChangeValue(m_strTitle);
    Edit(this, ID_TRACK)->ChangeValue(m_strTrackName);
    Edit(this, ID_ARTIST)->SetFocus();
    return true;
}

bool CQuickSearchDlg::TransferDataFromWindow()
{
    // The texts are taken as typed, without trimming, and nothing is refused.
    m_strArtist = Edit(this, ID_ARTIST)->GetValue();
    m_strTitle = Edit(this, ID_TITLE)->GetValue();
    m_strTrackName = Edit(this, ID_TRACK)->GetValue();
    return true;
}
