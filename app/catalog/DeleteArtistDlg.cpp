/*
 * Explains that an artist with CDs cannot be deleted and offers the other artists as a
 * replacement. OnInitDialog fills in the message with the name and fills the list from an artist
 * query ordered by sSortKey. Empty names and the artist itself are skipped. OK stays disabled
 * until an entry is chosen. OnOK goes through Confirm, which stores the choice in m_strReplacement
 * before the dialog ends.
 */
#include "catalog/DeleteArtistDlg.h"

#include "Artist.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kText = 1372;
constexpr int kList = 1368;
const char* const kTextFormat = "Der Interpret '%s' kann nicht gelöscht werden, da Sie noch CDs von ihm erfaßt haben.";
} // namespace

CDeleteArtistDlg::CDeleteArtistDlg(CDataBase* db, const wxString& artist, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Interpreten löschen"), m_pDataBase(db), m_strArtist(artist)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Shows the raw format text for sizing; the real text is set in OnInitDialog, followed by Fit.
    m_pText = new wxStaticText(this, kText, wxString::FromUTF8(kTextFormat));
    top->Add(m_pText, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pList = new wxChoice(this, kList, wxDefaultPosition, wxSize(300, -1));
    top->Add(m_pList, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    // Looked up after the button sizer exists, since the sizer creates the button.
    m_pOK = static_cast<wxButton*>(FindWindow(wxID_OK));
    FindWindow(wxID_CANCEL)->SetLabel("&Abbrechen");
    Bind(wxEVT_INIT_DIALOG, &CDeleteArtistDlg::OnInitDialog, this);
    Bind(wxEVT_CHOICE, &CDeleteArtistDlg::OnSelChange, this, kList);
    Bind(wxEVT_BUTTON, &CDeleteArtistDlg::OnOK, this, wxID_OK);
}

void CDeleteArtistDlg::OnInitDialog(wxInitDialogEvent&)
{
    // The name goes in as an argument, never as part of the format.
    m_pText->SetLabel(wxString::Format(wxString::FromUTF8(kTextFormat), m_strArtist));
    m_pText->Wrap(400);
    m_pList->Clear();
    CArtist artist(m_pDataBase);
    // QueryEnd is called only when QueryStart succeeded.
    if (artist.QueryStart(wxString(), "sSortKey"))
    {
        for (bool found = artist.QueryFindFirst(); found; found = artist.QueryFindNext())
        {
            if (!artist.m_szArtistName.empty() && artist.m_szArtistName != m_strArtist)
                m_pList->Append(artist.m_szArtistName);
        }
        artist.QueryEnd();
    }
    // The list was just cleared and has no selection, so OK starts disabled on each init.
    m_pOK->Disable();
    Fit();
}

void CDeleteArtistDlg::OnSelChange(wxCommandEvent&)
{
    m_pOK->Enable(m_pList->GetSelection() != wxNOT_FOUND);
}

bool CDeleteArtistDlg::Confirm()
{
    int selection = m_pList->GetSelection();
    // Returning false keeps the dialog open with nothing taken.
    if (selection == wxNOT_FOUND)
        return false;
    m_strReplacement = m_pList->GetString(static_cast<unsigned>(selection));
    return true;
}

void CDeleteArtistDlg::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
