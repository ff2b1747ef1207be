#pragma once

// "Abspiel-Einstellungen": the two play options of a virtual CD's track,
// in seconds, and whether they go to every track of the list.

#include <wx/dialog.h>

class wxCheckBox;
class wxSpinCtrl;

class CVirtualCDTrackOptionsDlg : public wxDialog
{
public:
    enum
    {
        IDD = 418,
        IDC_OPTION2_EDIT = 1397,
        IDC_OPTION1_EDIT = 1398,
        IDC_APPLY_TO_ALL = 1400,
    };
    static constexpr int kMaxSeconds = 99;

    explicit CVirtualCDTrackOptionsDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxSpinCtrl* m_pOption1 = nullptr;
    wxSpinCtrl* m_pOption2 = nullptr;
    wxCheckBox* m_pApplyToAll = nullptr;
    int m_nOption1 = 0; // lead time
    int m_nOption2 = 0; // seconds before the end at which to stop
    bool m_bApplyToAll = false;
};
