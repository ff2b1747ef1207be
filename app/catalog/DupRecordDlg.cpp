/*
 * Asks whether to overwrite a CD that is already in the database. The caller sets m_strArtist,
 * m_strTitle and m_strMatch before showing the dialog, and TransferDataToWindow shows them during
 * init. Each of the four answer buttons ends the modal loop with its own ID. Cancel and Escape end
 * it with wxID_CANCEL. The caller tells the answers apart by ShowModal's result, for example
 * ID_YES_ALL.
 */
#include "catalog/DupRecordDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDupRecordDlg::CDupRecordDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Doppelte CD gefunden")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Die folgende CD ist der Datenbank schon vorhanden."), 0, wxALL, 10);
    auto* grid = new wxFlexGridSizer(2, 4, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, "Interpret:"));
    // Long names are cut with an ellipsis instead of widening the dialog.
    grid->Add(new wxStaticText(this, ID_ARTIST, wxString(), wxDefaultPosition, wxSize(300, -1), wxST_ELLIPSIZE_END));
    grid->Add(new wxStaticText(this, wxID_ANY, "Titel:"));
    grid->Add(new wxStaticText(this, ID_TITLE, wxString(), wxDefaultPosition, wxSize(300, -1), wxST_ELLIPSIZE_END));
    top->Add(grid, 0, wxLEFT | wxRIGHT, 20);
    top->Add(new wxStaticText(this, ID_MATCH, wxString(), wxDefaultPosition, wxSize(400, -1), wxST_ELLIPSIZE_END), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Soll die CD überschrieben werden?"), 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> answers[] = {{ID_YES, "&Ja"},
                                                   {ID_YES_ALL, "Ja für &alle"},
                                                   {ID_NO, "&Nein"},
                                                   {ID_NO_ALL, "Nein &für alle"},
                                                   {wxID_CANCEL, "&Abbrechen"}};
    for (const auto& [id, label] : answers)
    {
        buttons->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxRIGHT, 6);
        // Cancel needs no handler; the standard dialog handling ends with wxID_CANCEL.
        if (id != wxID_CANCEL)
            Bind(wxEVT_BUTTON, &CDupRecordDlg::OnAnswer, this, id);
    }
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(top);
    // Escape gives the same result as the Cancel button.
    SetEscapeId(wxID_CANCEL);
    // Yes starts with the focus.
    FindWindow(ID_YES)->SetFocus();
}

bool CDupRecordDlg::TransferDataToWindow()
{
    static_cast<wxStaticText*>(FindWindow(ID_ARTIST))->SetLabelText(m_strArtist);
    static_cast<wxStaticText*>(FindWindow(ID_TITLE))->SetLabelText(m_strTitle);
    auto* match = static_cast<wxStaticText*>(FindWindow(ID_MATCH));
    match->SetLabelText(m_strMatch);
    // The match line is hidden when empty. Layout and Fit then resize the dialog to what is shown.
    match->Show(!m_strMatch.empty());
    Layout();
    Fit();
    // The base call still runs any validators' transfers.
    return wxDialog::TransferDataToWindow();
}

void CDupRecordDlg::OnAnswer(wxCommandEvent& event)
{
    // The button's ID is the modal result, so each answer reaches the caller unchanged.
    EndModal(event.GetId());
}
