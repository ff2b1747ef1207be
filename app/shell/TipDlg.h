#pragma once

// Tip of the day: one tip of the tips file at a time, a button for the next
// one and the choice whether tips show at start-up ("TipsAtStartUp").

#include "shell/TipFile.h"

#include <wx/dialog.h>

class wxPanel;

class CTipDlg : public wxDialog
{
public:
    static constexpr int kStartupCheck = 1001;
    static constexpr int kNextTip = 1002;
    static constexpr int kTipText = 1004;

    CTipDlg(wxWindow* parent, const wxString& programDir);

    // Start-up's call: shows the dialog when tips at start-up are on.
    static void ShowTipAtStartup(wxWindow* parent, const wxString& programDir);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    bool m_bStartup = true;
    CTipFile m_tips;

private:
    void OnNextTip(wxCommandEvent& event);
    void OnPaintHeader(wxPaintEvent& event);

    wxPanel* m_pHeader = nullptr;
};
