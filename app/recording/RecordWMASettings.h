#pragma once

// The Windows Media Audio profile a WMA target is written with.

#include <wx/dialog.h>

class wxListBox;

class CRecordWMASettings : public wxDialog
{
public:
    explicit CRecordWMASettings(wxWindow* parent);

    // Set before ShowModal, read after OK: the profile's index, -1 none.
    int m_nIndex = -1;

    wxListBox* GetFormatList() const { return m_pFormats; }

    bool TransferDataToWindow() override;

private:
    void OnOK(wxCommandEvent& event);

    wxListBox* m_pFormats = nullptr;
};
