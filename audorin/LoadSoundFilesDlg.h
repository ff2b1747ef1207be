#pragma once

// The small modeless window shown while the files of a virtual CD are read:
// the file being read, a progress bar and a cancel button. The owner polls
// m_bCancelled and destroys the window.

#include <wx/dialog.h>

class wxGauge;
class wxStaticText;

class CLoadSoundFilesDlg : public wxDialog
{
public:
    enum
    {
        IDD = 19000,
        IDC_PROGRESS = 19100,
        IDC_FILENAME = 19101,
    };

    explicit CLoadSoundFilesDlg(wxWindow* parent = nullptr);
    bool Create(wxWindow* parent);

    // Shows m_strFileName in the file-name line.
    void TransferFileName();

    wxStaticText* m_FileNameStatic = nullptr;
    wxGauge* m_Progress = nullptr;
    wxString m_strFileName;
    bool m_bCancelled = false;

private:
    void OnCancel(wxCommandEvent& event);
};
