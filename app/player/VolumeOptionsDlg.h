#pragma once

// "Einstellungen" of the volume window: the duration of a fade (1 to 99
// seconds) and the delay (0 to 99 seconds), each an edit field with a spin
// button. OK refuses values out of range with the framework's message and
// stores both as global settings values.

#include <wx/dialog.h>

class wxSpinEvent;

class CVolumeOptionsDlg : public wxDialog
{
public:
    enum
    {
        IDD = 327,
        IDC_DURATION = 1208,
        IDC_DELAY = 1209,
        IDC_DURATION_SPIN = 1210,
        IDC_DELAY_SPIN = 1211,
    };

    explicit CVolumeOptionsDlg(wxWindow* parent);

    // Each field a whole number in its range, else message 61715 and the
    // field gets the focus.
    bool Validate() override;
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int m_nDuration = 1;
    int m_nDelay = 0;

private:
    void OnSpin(wxSpinEvent& event);
};
