/*
 * Edits one CD loan. The caller sets the public members, and DoModal copies them into the controls
 * and runs the dialog. On OK, TransferDataFromWindow checks the entries and writes back the name,
 * comment, both dates and their formatted texts. OK is enabled only while a borrower name is
 * present, and the return date picker follows its checkbox. "Rückgabe" asks for confirmation and
 * ends with kReturned, leaving the members as they were.
 */
#include "catalog/VerleihInfo.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Warning text that gets the return date and the lending date.
constexpr unsigned kReturnBeforeLending = 39604;
} // namespace

CVerleihInfo::CVerleihInfo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Informationen zur ausgeliehenen CD"))
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    // Each row is a label on the left and an expanding control on the right.
    auto row = [this, grid](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
    };
    m_pArtist = new wxTextCtrl(this, ID_ARTIST, wxString(), wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
    m_pTitle = new wxTextCtrl(this, ID_TITLE, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_pLentTo = new wxTextCtrl(this, ID_LENT_TO);
    m_pLentOn = new wxDatePickerCtrl(this, ID_LENT_ON, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_pReturnActive = new wxCheckBox(this, ID_RETURN_ACTIVE, wxString::FromUTF8("R&ückgabetermin aktivieren:"));
    m_pReturnDate = new wxDatePickerCtrl(this, ID_RETURN_DATE, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                         wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_pComment = new wxTextCtrl(this, ID_COMMENT, wxString(), wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    row("Interpret:", m_pArtist);
    row("Titel:", m_pTitle);
    row("&Verliehen an:", m_pLentTo);
    row("Verliehen &am:", m_pLentOn);
    // The checkbox fills the left cell and a spacer fills the right, so the return date row comes
    // below it.
    grid->Add(m_pReturnActive, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    row(wxString::FromUTF8("Rückgabe&termin:"), m_pReturnDate);
    row("&Kommentar:", m_pComment);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_pReturn = new wxButton(this, ID_RETURN, wxString::FromUTF8("&Rückgabe"));
    buttons->Add(m_pReturn);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxLEFT, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    m_pLentTo->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_pReturnActive->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    Bind(wxEVT_BUTTON, &CVerleihInfo::OnReturn, this, ID_RETURN);
}

int CVerleihInfo::DoModal(int returnButton)
{
    LoadControls(returnButton);
    return ShowModal();
}

void CVerleihInfo::LoadControls(int returnButton)
{
    // Invalid dates are replaced by today, so both pickers always get a valid value.
    const wxDateTime today = wxDateTime::Today();
    m_pArtist->ChangeValue(m_strArtist);
    m_pTitle->ChangeValue(m_strTitle);
    m_pLentTo->ChangeValue(m_strLentTo);
    m_pComment->ChangeValue(m_strComment);
    m_pLentOn->SetValue(m_LentOn.IsValid() ? m_LentOn : today);
    m_pReturnActive->SetValue(m_bReturnDateActive);
    // A stored return date with the checkbox off is still offered as today.
    m_pReturnDate->SetValue(m_bReturnDateActive && m_ReturnDate.IsValid() ? m_ReturnDate : today);
    m_pReturn->Enable(returnButton != 0);
    // ChangeValue sends no text event, so OK and the return picker are set here to match the
    // loaded values.
    UpdateButtons();
}

void CVerleihInfo::UpdateButtons()
{
    // A loan names whom the CD went to.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(!m_pLentTo->GetValue().empty());
    m_pReturnDate->Enable(m_pReturnActive->GetValue());
}

bool CVerleihInfo::TransferDataFromWindow()
{
    // Refused without a name even though OK is off then.
    if (m_pLentTo->GetValue().empty())
        return false;
    // GetDateOnly drops the time of day, so the check below compares whole days; the same day is
    // allowed.
    const wxDateTime lentOn = m_pLentOn->GetValue().GetDateOnly();
    const wxDateTime returnDate = m_pReturnDate->GetValue().GetDateOnly();
    // A CD cannot be due back before it went out.
    if (m_pReturnActive->GetValue() && returnDate < lentOn)
    {
        WarningResBox(kReturnBeforeLending, returnDate.FormatDate(), lentOn.FormatDate());
        m_pReturnDate->SetFocus();
        return false;
    }
    // Members change only after every check has passed. The return date is stored even with the
    // checkbox off, and m_bReturnDateActive records which case applies.
    m_LentOn = lentOn;
    m_ReturnDate = returnDate;
    m_strLentOnText = m_LentOn.FormatDate();
    m_strReturnDateText = m_ReturnDate.FormatDate();
    m_strLentTo = m_pLentTo->GetValue();
    m_strComment = m_pComment->GetValue();
    m_bReturnDateActive = m_pReturnActive->GetValue();
    return true;
}

void CVerleihInfo::OnReturn(wxCommandEvent&)
{
    // On No the dialog stays open.
    if (AskCDReturned(m_strArtist, m_strTitle))
        EndModal(kReturned);
}

bool AskCDReturned(const wxString& artist, const wxString& title)
{
    // Artist and title are passed to message 514.
    return MessageResBox(514, wxYES_NO | wxICON_QUESTION, artist, title) == wxID_YES;
}
