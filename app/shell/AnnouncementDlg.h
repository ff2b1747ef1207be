#pragma once

// The maker's announcement: a read-only text with a close button.

#include <wx/dialog.h>

class CAnnouncementDlg : public wxDialog
{
public:
    static constexpr int kTextControl = 1224;

    explicit CAnnouncementDlg(wxWindow* parent);

    bool TransferDataToWindow() override;

    wxString m_strText;
};
