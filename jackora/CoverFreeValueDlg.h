#pragma once

// "Freie Positionierung": the distance of a front text from the left or top
// edge in whole millimetres, 0 to 1200. A bad entry is told and the dialog
// stays open; the target changes only on a valid OK.

#include <wx/dialog.h>

#include <optional>

class wxTextCtrl;

class CCoverFreeValueDlg : public wxDialog
{
public:
    enum
    {
        IDD = 20139,
        IDC_VALUE = 21002
    };
    static constexpr int kMinValue = 0;
    static constexpr int kMaxValue = 1200;

    CCoverFreeValueDlg(int* target, wxWindow* parent);

    wxTextCtrl* GetEdit() const { return m_pEdit; }

    // The value of an entry, or none when it is no whole number in range;
    // message gets the text that tells why.
    static std::optional<int> ParseValue(const wxString& text, wxString* message);

private:
    void OnOK(wxCommandEvent& event);

    int* m_pTarget;
    int m_nValue = 0;
    wxTextCtrl* m_pEdit = nullptr;
};
