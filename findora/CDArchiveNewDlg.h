#pragma once

// The dialog that makes a new archive entry (mode 0) or changes one (mode 1).
// The caller sets the fields before ShowModal for a change and reads them
// after wxID_OK.

#include "CDArchiveEntry.h"

#include <wx/dialog.h>

class wxChoice;
class wxTextCtrl;
class wxCheckBox;
class wxSpinCtrl;
class wxButton;

class CCDArchiveNewDlg : public wxDialog
{
public:
    explicit CCDArchiveNewDlg(int mode, wxWindow* parent = nullptr);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The entry the fields make, and the fields from an entry.
    CCDArchiveEntry GetEntry() const;
    void SetEntry(const CCDArchiveEntry& entry);

    int m_nMode;
    int m_nType = kArchiveCddbHttp;
    wxString m_strSource;
    bool m_bActive = true;
    bool m_bAutomatic = true;
    int m_nPort = 0;
    int m_nTimeout = 0;
    wxString m_strSubmitter;

private:
    void UpdateControls();
    void OnBrowse();

    wxChoice* m_type;
    wxTextCtrl* m_source;
    wxButton* m_browse;
    wxSpinCtrl* m_port;
    wxSpinCtrl* m_timeout;
    wxTextCtrl* m_submitter;
    wxCheckBox* m_active;
    wxCheckBox* m_automatic;
};
