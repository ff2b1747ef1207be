/*
 * Edits one CCDArchiveEntry in a modal dialog whose public fields hold the data. SetEntry fills
 * those fields. wxDialog's transfer calls copy them into the controls when the dialog is shown and
 * back out on OK, and GetEntry reads them. TransferDataFromWindow rejects an empty source, so OK
 * only closes with one. Choosing a type switches which controls apply: a catalog file uses the
 * browse button, and servers use port, timeout and submitter.
 */
#include "CDArchiveNewDlg.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kTypeFileText = 493;
constexpr int kTypeInternetText = 494;
constexpr int kTypeFreedbText = 495;
constexpr unsigned kSourceMissingMessage = 47007;

// Gives the texts for the four types in EArchiveType order, so an item's index in the choice
// equals its type value. Both CDDB types share one text and differ only by their suffix. Any value
// after kArchiveCddbSockets gets the Http text.
wxString TypeText(int type)
{
    switch (type)
    {
    case kArchiveCatalogFile:
        return get_string(kTypeFileText);
    case kArchiveOwnInternet:
        return get_string(kTypeInternetText);
    case kArchiveCddbSockets:
        return get_string(kTypeFreedbText) + " (Sockets)";
    default:
        return get_string(kTypeFreedbText) + " (Http)";
    }
}
} // namespace

CCDArchiveNewDlg::CCDArchiveNewDlg(int mode, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, mode == 0 ? L"Neues CD-Archiv" : L"CD-Archiv ändern"), m_nMode(mode)
{
    m_type = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "type");
    // Appending in type order keeps the selection index and m_nType interchangeable.
    // TransferDataToWindow, TransferDataFromWindow and UpdateControls all rely on this.
    for (int type = kArchiveCatalogFile; type <= kArchiveCddbHttp; ++type)
        m_type->Append(TypeText(type));
    m_source =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1), 0, wxDefaultValidator, "source");
    m_browse = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // The spin limits bound what m_nPort and m_nTimeout can receive: 0 to 65535 for the port and 0
    // to 600 seconds for the timeout.
    m_port = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 65535, 0,
                            "port");
    m_timeout = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 600, 0,
                               "timeout");
    m_submitter = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "submitter");
    m_active =
        new wxCheckBox(this, wxID_ANY, "&Aktiv", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "active");
    m_automatic = new wxCheckBox(this, wxID_ANY, "A&utomatisch suchen", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "automatic");

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };
    label("&Typ:");
    grid->Add(m_type, 1, wxEXPAND);
    label("&Quelle:");
    auto* sourceRow = new wxBoxSizer(wxHORIZONTAL);
    sourceRow->Add(m_source, 1, wxEXPAND);
    sourceRow->Add(m_browse, 0, wxLEFT, 4);
    grid->Add(sourceRow, 1, wxEXPAND);
    label("&Port (0 = Standard):");
    grid->Add(m_port);
    label("&Zeitlimit in s (0 = Standard):");
    grid->Add(m_timeout);
    label(L"&E-Mail für Übertragungen:");
    grid->Add(m_submitter, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(m_active, 0, wxLEFT | wxRIGHT, 10);
    top->Add(m_automatic, 0, wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    // Only the user's choice fires wxEVT_CHOICE. SetSelection in TransferDataToWindow does not,
    // which is why that method calls UpdateControls itself.
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControls(); });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

CCDArchiveEntry CCDArchiveNewDlg::GetEntry() const
{
    CCDArchiveEntry entry;
    entry.m_nType = m_nType;
    entry.m_strSource = m_strSource;
    entry.m_bActive = m_bActive;
    entry.m_bAutomatic = m_bAutomatic;
    entry.m_nPort = m_nPort;
    entry.m_nTimeout = m_nTimeout;
    entry.m_strSubmitter = m_strSubmitter;
    return entry;
}

void CCDArchiveNewDlg::SetEntry(const CCDArchiveEntry& entry)
{
    m_nType = entry.m_nType;
    m_strSource = entry.m_strSource;
    m_bActive = entry.m_bActive;
    m_bAutomatic = entry.m_bAutomatic;
    m_nPort = entry.m_nPort;
    m_nTimeout = entry.m_nTimeout;
    m_strSubmitter = entry.m_strSubmitter;
}

bool CCDArchiveNewDlg::TransferDataToWindow()
{
    // A stored type outside 0 to 3, such as 7, is shown as CDDB over HTTP, the same type a new
    // entry starts with.
    m_type->SetSelection(m_nType >= kArchiveCatalogFile && m_nType <= kArchiveCddbHttp ? m_nType : kArchiveCddbHttp);
    m_source->ChangeValue(m_strSource);
    m_port->SetValue(m_nPort);
    m_timeout->SetValue(m_nTimeout);
    m_submitter->ChangeValue(m_strSubmitter);
    // A new archive is always active; only a change can switch it off.
    m_active->SetValue(m_nMode == 0 ? true : m_bActive);
    m_active->Enable(m_nMode != 0);
    m_automatic->SetValue(m_bAutomatic);
    UpdateControls();
    return true;
}

bool CCDArchiveNewDlg::TransferDataFromWindow()
{
    // The source is trimmed at both ends before the check, so a source of only spaces counts as
    // empty. Returning false keeps the dialog open with the focus on that field.
    wxString source = m_source->GetValue();
    source.Trim().Trim(false);
    if (source.empty())
    {
        ErrorResBox(this, kSourceMissingMessage);
        m_source->SetFocus();
        return false;
    }
    // No selection (wxNOT_FOUND) falls back to CDDB over HTTP.
    m_nType = m_type->GetSelection() == wxNOT_FOUND ? kArchiveCddbHttp : m_type->GetSelection();
    m_strSource = source;
    m_nPort = m_port->GetValue();
    m_nTimeout = m_timeout->GetValue();
    // Unlike the source, the trimmed submitter may stay empty; OK is not blocked by it.
    m_strSubmitter = m_submitter->GetValue().Trim().Trim(false);
    m_bActive = m_active->GetValue();
    m_bAutomatic = m_automatic->GetValue();
    return true;
}

void CCDArchiveNewDlg::UpdateControls()
{
    // Any selection other than the catalog file, including no selection, counts as a server.
    bool server = m_type->GetSelection() != kArchiveCatalogFile;
    m_browse->Enable(!server);
    m_port->Enable(server);
    m_timeout->Enable(server);
    m_submitter->Enable(server);
}

void CCDArchiveNewDlg::OnBrowse()
{
    // The file dialog starts from the current source text and accepts only existing files. Cancel
    // leaves the source unchanged.
    wxFileDialog dialog(this, "CD-Archiv-Datei", wxString(), m_source->GetValue(),
                        "Melvora-Kataloge (*.mvk)|*.mvk|Alle Dateien (*)|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        m_source->ChangeValue(dialog.GetPath());
}
