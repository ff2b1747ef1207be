/*
 * A dialog for direct-recording settings: copy mode, drive spin-up with a wait time, and the
 * drive. The constructor builds the controls, fills the drive list from CACD and binds the
 * handlers. TransferDataToWindow copies the m_n* members into the controls, and OnOK checks the
 * wait time, reads the controls back into those members, ends the dialog and stores the drive in
 * "LastDAEDrive". FormatDriveDescription turns the driver's tab-separated drive text into one
 * display line.
 */
#include "RecordDirectOptionsDlg.h"

#include "ACD.h"
#include "Config.h"
#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace
{
constexpr unsigned kCannotInitDriver = 480;
// Indexed by the stored mode 0..2; kSpinUpIds works the same way for the spin-up choice.
constexpr int kCopyModeIds[] = {1357, 1358, 1359};
constexpr int kSpinUpIds[] = {1360, 1361, 1362};
constexpr int kWaitEditId = 1364;
constexpr int kWaitSpinId = 1363;
constexpr int kDriveListId = 1356;
// Drive indices 1 through 98 are queried at most.
constexpr int kMaxDrives = 98;

wxRadioButton* Radio(const wxWindow* dialog, int id)
{
    return dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
}

// The index of the checked radio among the three, or -1 if none is checked.
int CheckedIndex(const wxWindow* dialog, const int (&ids)[3])
{
    for (int i = 0; i < 3; ++i)
    {
        if (Radio(dialog, ids[i])->GetValue())
            return i;
    }
    return -1;
}
} // namespace

wxString CRecordDirectOptionsDlg::FormatDriveDescription(const wxString& description)
{
    // Example: "VENDOR \t01:02:00\tMODEL" gives first "VENDOR", second "01:02:00\tMODEL" and last
    // "MODEL". The result is "MODEL VENDOR (Host: 1, ID: 2, LUN: 0)".
    const int firstTab = description.Find('\t');
    const int lastTab = description.Find('\t', true);
    // Without its fields the description is shown as it stands.
    if (firstTab == wxNOT_FOUND)
        return description;
    wxString first = firstTab == wxNOT_FOUND ? description : description.Left(firstTab);
    wxString last = lastTab == wxNOT_FOUND ? wxString() : description.Mid(lastTab + 1);
    first.Trim();
    last.Trim();
    const wxString second = firstTab == wxNOT_FOUND ? wxString() : description.Mid(firstTab + 1);
    long host = 0, id = 0, lun = 0;
    // "hh:ii:ll": a SCSI address.
    if (!second.empty() && wxIsdigit(second[0]) && second.length() >= 8 && second.Mid(0, 2).ToLong(&host) &&
        second.Mid(3, 2).ToLong(&id) && second.Mid(6, 2).ToLong(&lun))
        return wxString::Format("%s %s (Host: %ld, ID: %ld, LUN: %ld)", last, first, host, id, lun);
    // When the second field is not an address, it is cut at its next tab. Example: "A\tB" gives "B
    // A (B)".
    return wxString::Format("%s %s (%s)", last, first, second.BeforeFirst('\t'));
}

CRecordDirectOptionsDlg::CRecordDirectOptionsDlg(int initialDrive, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Erweiterte Einstellungen für direkte Aufnahme"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* mode = new wxStaticBoxSizer(wxVERTICAL, this, "Kopiermodus");
    const char* modeLabels[] = {"&Normal", "&Sektorsynchronisation", "&Burst-Copy"};
    for (int i = 0; i < 3; ++i)
        mode->Add(new wxRadioButton(mode->GetStaticBox(), kCopyModeIds[i], modeLabels[i], wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                  0, wxALL, 3);
    top->Add(mode, 0, wxEXPAND | wxALL, 8);

    auto* spin = new wxStaticBoxSizer(wxVERTICAL, this, "Laufwerk hochfahren");
    const char* spinLabels[] = {"N&ie", "Nur vor &erstem Lied", "&Vor jedem Lied"};
    for (int i = 0; i < 3; ++i)
        spin->Add(new wxRadioButton(spin->GetStaticBox(), kSpinUpIds[i], spinLabels[i], wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                  0, wxALL, 3);
    auto* wait = new wxBoxSizer(wxHORIZONTAL);
    wait->Add(new wxStaticText(spin->GetStaticBox(), wxID_ANY, "&Wartezeit:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pWait = new wxTextCtrl(spin->GetStaticBox(), kWaitEditId, "0", wxDefaultPosition, wxSize(40, -1));
    m_pWaitSpin = new wxSpinButton(spin->GetStaticBox(), kWaitSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The range 0..9 matches the check in OnOK.
    m_pWaitSpin->SetRange(0, 9);
    wait->Add(m_pWait, 0, wxALIGN_CENTER_VERTICAL);
    wait->Add(m_pWaitSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wait->Add(new wxStaticText(spin->GetStaticBox(), wxID_ANY, "Sek."), 0, wxALIGN_CENTER_VERTICAL);
    spin->Add(wait, 0, wxALL, 3);
    top->Add(spin, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* drive = new wxBoxSizer(wxHORIZONTAL);
    drive->Add(new wxStaticText(this, wxID_ANY, "&Laufwerk:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_pDrives = new wxChoice(this, kDriveListId, wxDefaultPosition, wxSize(320, -1));
    drive->Add(m_pDrives, 1);
    top->Add(drive, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    FillDrives(initialDrive);
    // This is -1 when the list is empty or initialDrive was out of range, because then nothing is
    // selected.
    m_nDrive = m_pDrives->GetSelection();
    // Any radio change in the dialog refreshes which wait controls are enabled.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateEnabling(); });
    // ChangeValue updates the text without sending a text event.
    m_pWaitSpin->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) { m_pWait->ChangeValue(wxString::Format("%d", event.GetPosition())); });
    Bind(wxEVT_BUTTON, &CRecordDirectOptionsDlg::OnOK, this, wxID_OK);
}

void CRecordDirectOptionsDlg::FillDrives(int initialDrive)
{
    CACD control(nullptr, 1);
    // If the driver fails to start, its error code is shown and the list stays empty.
    if (const short result = control.Init())
    {
        ErrorResBox(this, kCannotInitDriver, static_cast<int>(result));
        return;
    }
    // Listing stops at the first empty description. List position i holds drive index i + 1.
    for (short index = 1; index <= kMaxDrives; ++index)
    {
        const wxString description = control.GetDriveDescription(index);
        if (description.empty())
            break;
        m_pDrives->Append(FormatDriveDescription(description));
    }
    if (initialDrive >= 0 && initialDrive < static_cast<int>(m_pDrives->GetCount()))
        m_pDrives->SetSelection(initialDrive);
}

bool CRecordDirectOptionsDlg::TransferDataToWindow()
{
    // Values out of range leave the radios as they were created.
    if (m_nCopyMode >= 0 && m_nCopyMode < 3)
        Radio(this, kCopyModeIds[m_nCopyMode])->SetValue(true);
    if (m_nSpinUp >= 0 && m_nSpinUp < 3)
        Radio(this, kSpinUpIds[m_nSpinUp])->SetValue(true);
    m_pWait->ChangeValue(wxString::Format("%d", m_nWaitSeconds));
    // The text shows the raw value, but the spin button is clamped to its 0..9 range.
    m_pWaitSpin->SetValue(std::clamp(m_nWaitSeconds, 0, 9));
    UpdateEnabling();
    return true;
}

void CRecordDirectOptionsDlg::UpdateEnabling()
{
    // The wait controls are enabled unless the first spin-up choice is checked.
    const bool spinUp = !Radio(this, kSpinUpIds[0])->GetValue();
    m_pWait->Enable(spinUp);
    m_pWaitSpin->Enable(spinUp);
}

void CRecordDirectOptionsDlg::OnOK(wxCommandEvent&)
{
    long seconds = -1;
    // Blanks are trimmed on both sides, so " 5 " passes; "10" or "x" shows the message and keeps
    // the dialog open with nothing stored.
    if (!m_pWait->GetValue().Trim().Trim(false).ToLong(&seconds) || seconds < 0 || seconds > 9)
    {
        wxMessageBox(wxString::FromUTF8("Bitte geben Sie eine ganze Zahl zwischen 0 und 9 ein."),
                     melmisc_detail::AppTitle(), wxOK | wxICON_EXCLAMATION, this);
        m_pWait->SetFocus();
        return;
    }
    m_nWaitSeconds = static_cast<int>(seconds);
    m_nCopyMode = CheckedIndex(this, kCopyModeIds);
    m_nSpinUp = CheckedIndex(this, kSpinUpIds);
    m_nDrive = m_pDrives->GetSelection();
    // The dialog ends here without skipping the event, so the dialog's default OK handling does
    // not run.
    EndDialog(wxID_OK);
    // The selection is stored as it is, including -1 when no drive is selected.
    CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", m_nDrive);
}
