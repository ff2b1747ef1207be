#pragma once

// The advanced options of digital extraction: copy mode, spinning the drive
// up before tracks with a wait, and the drive, listed from the extraction
// engine. OK stores the drive as "LastDAEDrive".

#include <wx/dialog.h>

class wxChoice;
class wxSpinButton;
class wxTextCtrl;

class CRecordDirectOptionsDlg : public wxDialog
{
public:
    CRecordDirectOptionsDlg(int initialDrive, wxWindow* parent);

    // The engine's "F\tS\tL" description as the drive list shows it.
    static wxString FormatDriveDescription(const wxString& description);

    // Set before ShowModal, read after OK.
    int m_nDrive = -1;
    int m_nCopyMode = -1;
    int m_nSpinUp = -1;
    int m_nWaitSeconds = 0;

    wxChoice* GetDriveList() const { return m_pDrives; }

    bool TransferDataToWindow() override;

private:
    void FillDrives(int initialDrive);
    void UpdateEnabling();
    void OnOK(wxCommandEvent& event);

    wxChoice* m_pDrives = nullptr;
    wxTextCtrl* m_pWait = nullptr;
    wxSpinButton* m_pWaitSpin = nullptr;
};
