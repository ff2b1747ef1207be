/*
 * Runs one catalog statistic picked from a list and shows its answer as text; for results that
 * name records, it hands the last result's selection to the show callback. Picking an entry
 * enables "Ausführen". Running stores the result in m_Last and enables "Anzeigen" only when that
 * result can be shown and a callback exists. Picking another entry clears the answer and turns
 * "Anzeigen" off again, so a result is never shown under a statistic it does not belong to. While
 * the dialog is modal, "Anzeigen" only sets a flag and ends it, and ShowModal calls the callback
 * once the modal loop has returned.
 */
#include "catalog/StatisticsDlg.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

CStatisticsDlg::CStatisticsDlg(CDataBase* db, const wxString& path, wxWindow* parent, ShowFunction show)
    : wxDialog(parent, wxID_ANY, "Statistiken"), m_Statistics(*db), m_Show(std::move(show))
{
    m_pList = new wxChoice(this, ID_LIST, wxDefaultPosition, wxSize(300, -1));
    // List position i is the index later passed to Run, and its text is the string at
    // kFirstEntryString + i.
    for (int i = 0; i < CCatalogStatistics::kCount; ++i)
        m_pList->Append(get_string(CCatalogStatistics::kFirstEntryString + i));
    m_pResult =
        new wxTextCtrl(this, ID_RESULT, wxString(), wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE | wxTE_READONLY);
    auto* pathText = new wxTextCtrl(this, ID_PATH, path, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(m_pList, 1, wxALIGN_CENTER_VERTICAL);
    line->Add(new wxButton(this, ID_RUN, wxString::FromUTF8("&Ausführen")), 0, wxLEFT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_SHOW, "An&zeigen..."));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Katalog:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(pathText, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(line, 0, wxEXPAND | wxALL, 10);
    top->Add(m_pResult, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

    // Nothing is chosen and no result exists yet, so both buttons start off.
    FindWindow(ID_RUN)->Disable();
    FindWindow(ID_SHOW)->Disable();
    m_pList->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { ChooseStatistic(e.GetSelection()); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RunStatistic(); }, ID_RUN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ShowRecords(); }, ID_SHOW);
}

bool CStatisticsDlg::CanShow() const
{
    // The button's enabled state is the only record of whether the last result can be shown.
    return FindWindow(ID_SHOW)->IsEnabled();
}

void CStatisticsDlg::ChooseStatistic(int index)
{
    // Also called directly, so the list is moved only when it differs; a call from the choice
    // event already matches.
    if (m_pList->GetSelection() != index)
        m_pList->SetSelection(index);
    // A new choice makes the old result stale: "Anzeigen" stays off and the answer stays empty
    // until the statistic is run again.
    FindWindow(ID_RUN)->Enable(index != wxNOT_FOUND);
    FindWindow(ID_SHOW)->Disable();
    m_pResult->Clear();
}

void CStatisticsDlg::RunStatistic()
{
    const int index = m_pList->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    {
        // Scoped so the busy cursor ends before the answer is put into the text control.
        wxBusyCursor wait;
        m_Last = m_Statistics.Run(index);
    }
    m_pResult->ChangeValue(m_Last.m_strText);
    // An empty std::function converts to false, so without a callback the button never comes on.
    FindWindow(ID_SHOW)->Enable(m_Last.m_bCanShow && m_Show);
}

int CStatisticsDlg::ShowModal()
{
    const int result = wxDialog::ShowModal();
    if (m_bShowPending)
    {
        // Cleared before the call, so a later ShowModal does not open the records again.
        m_bShowPending = false;
        m_Show(m_Last.m_Selection, m_Last.m_nListMode);
    }
    return result;
}

void CStatisticsDlg::ShowRecords()
{
    if (!m_Last.m_bCanShow || !m_Show)
        return;
    if (IsModal())
    {
        // The caller of ShowModal sees wxID_CANCEL; the records are opened after the modal loop
        // ends.
        m_bShowPending = true;
        EndModal(wxID_CANCEL);
        return;
    }
    m_Show(m_Last.m_Selection, m_Last.m_nListMode);
}
