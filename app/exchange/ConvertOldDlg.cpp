/*
 * Lays out the notice shown before an old-format catalog is converted: an information icon beside
 * two wrapped paragraphs, with OK and Cancel below. The dialog only shows text; OK and Cancel end
 * it with wxID_OK and wxID_CANCEL through the standard button handling, and wxStdDialogButtonSizer
 * places them in the platform's order.
 */
#include "exchange/ConvertOldDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CConvertOldDlg::CConvertOldDlg(wxWindow* parent) : wxDialog(parent, 317, "Datenbank konvertieren")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, 256, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0, wxRIGHT,
             12);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    auto* first = new wxStaticText(
        this, wxID_ANY,
        L"Sie haben eine Datenbank ausgewählt, die mit einer früheren Version von Melvora erstellt wurde. Sie können "
        "die Datenbank nun in das neue Format von Quillon 97 konvertieren. Dieser Vorgang kann mehrere Minuten "
        "dauern.");
    auto* second = new wxStaticText(
        this, wxID_ANY,
        L"Wenn Sie die Datenbank jetzt konvertieren möchten, klicken Sie auf OK. Sie werden anschließend aufgefordert, "
        "einen Dateinamen anzugeben, in den die Datenbank konvertiert werden soll.");
    // Both texts wrap at 400 pixels, so SetSizerAndFit sizes the dialog to that width and does not
    // stretch it to one long line.
    first->Wrap(400);
    second->Wrap(400);
    texts->Add(first, 0, wxBOTTOM, 8);
    texts->Add(second, 0);
    row->Add(texts, 1);
    top->Add(row, 0, wxALL, 12);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, "OK"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
}
