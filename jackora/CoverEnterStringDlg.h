#pragma once

// "Text eingeben": edits one text in place (spine texts, a column's free
// text, a text box's free text); the target changes only on OK. The
// multi-line form takes Enter for OK and Ctrl+Enter for a new line, and gives
// its lines back separated by carriage return and line feed.

#include <wx/dialog.h>

class wxTextCtrl;

class CCoverEnterStringDlg : public wxDialog
{
public:
    enum
    {
        IDD = 20134,
        IDC_TEXT = 21000
    };

    CCoverEnterStringDlg(wxString* target, wxWindow* parent);

    wxTextCtrl* GetEdit() const { return m_pEdit; }

protected:
    CCoverEnterStringDlg(wxString* target, wxWindow* parent, bool multiLine);
    virtual void OnOK();

    wxString m_strText;
    wxString* m_pTarget;
    wxTextCtrl* m_pEdit = nullptr;

private:
    void OnOKButton(wxCommandEvent& event);
};

class CCoverEnterMultiStringDlg : public CCoverEnterStringDlg
{
public:
    enum
    {
        IDD = 20145,
        IDC_TEXT = 21020
    };

    CCoverEnterMultiStringDlg(wxString* target, wxWindow* parent);

    // The edit's text (lines joined by "\n") in the stored form, and back.
    static wxString ToStoredText(const wxString& editText);
    static wxString ToEditText(const wxString& stored);

private:
    void OnOK() override;
    void OnKeyDown(wxKeyEvent& event);
};
