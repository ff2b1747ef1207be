#pragma once

// The library's modeless progress window: a line of text, a gauge and a
// Cancel button that sets a flag (and the catalog's abort flag, when given).

#include <wx/dialog.h>

class CDataBase;
class wxGauge;
class wxStaticText;

class CDataBaseProgressDlg : public wxDialog
{
public:
    CDataBaseProgressDlg(wxWindow* parent, const wxString& title, CDataBase* db = nullptr);

    void SetText(const wxString& text);
    void SetRange(int range);
    void SetPos(int pos);
    wxGauge* GetProgressCtrl() const { return m_pGauge; }
    bool IsCancelled() const { return m_bCancelled; }

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStaticText* m_pText = nullptr;
    wxGauge* m_pGauge = nullptr;
    CDataBase* m_pDataBase = nullptr;
    bool m_bCancelled = false;
};
