/*
 * Edits one string in a modal dialog and writes it to the caller's target only on OK. Both forms
 * share one constructor, which picks the control's id, size and style. The OK button and, in the
 * multi-line form, Enter both lead to the virtual OnOK, so the multi-line conversion runs either
 * way.
 */
#include "CoverEnterStringDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

CCoverEnterStringDlg::CCoverEnterStringDlg(wxString* target, wxWindow* parent)
    : CCoverEnterStringDlg(target, parent, false)
{
}

CCoverEnterStringDlg::CCoverEnterStringDlg(wxString* target, wxWindow* parent, bool multiLine)
    : wxDialog(parent, wxID_ANY, "Text eingeben"), m_pTarget(target)
{
    // With a null target the edit starts empty and OK writes nowhere.
    m_strText = m_pTarget ? *m_pTarget : wxString();
    long style = multiLine ? (wxTE_MULTILINE | wxHSCROLL) : 0;
    int id = multiLine ? int(CCoverEnterMultiStringDlg::IDC_TEXT) : int(IDC_TEXT);
    m_pEdit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition,
                             ConvertDialogToPixels(multiLine ? wxSize(126, 68) : wxSize(126, 14)), style);
    // The control gets lines joined by line feed alone, so stored "a\r\nb" shows as "a\nb".
    m_pEdit->ChangeValue(multiLine ? CCoverEnterMultiStringDlg::ToEditText(m_strText) : m_strText);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pEdit, 1, wxEXPAND | wxALL, 7);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
    Centre();
    // The handler does not skip the event, so wxDialog's own OK handling does not run and OnOK
    // alone ends the dialog.
    Bind(wxEVT_BUTTON, &CCoverEnterStringDlg::OnOKButton, this, wxID_OK);
    // The keyboard goes to the text at once.
    m_pEdit->SetFocus();
    // Only single-line text is selected, so typing replaces it.
    if (!multiLine)
        m_pEdit->SelectAll();
}

void CCoverEnterStringDlg::OnOKButton(wxCommandEvent&)
{
    // A virtual call, so the multi-line form stores its own line breaks.
    OnOK();
}

void CCoverEnterStringDlg::OnOK()
{
    m_strText = m_pEdit->GetValue();
    if (m_pTarget)
        *m_pTarget = m_strText;
    SetReturnCode(wxID_OK); // also when shown without a modal loop
    EndDialog(wxID_OK);
}

CCoverEnterMultiStringDlg::CCoverEnterMultiStringDlg(wxString* target, wxWindow* parent)
    : CCoverEnterStringDlg(target, parent, true)
{
    m_pEdit->Bind(wxEVT_KEY_DOWN, &CCoverEnterMultiStringDlg::OnKeyDown, this);
}

wxString CCoverEnterMultiStringDlg::ToStoredText(const wxString& editText)
{
    wxString text = editText;
    text.Replace("\r\n", "\n");
    // Line breaks are first made single so an existing "\r\n" never becomes "\r\r\n"; "a\r\nb\nc"
    // gives "a\r\nb\r\nc".
    text.Replace("\n", "\r\n");
    return text;
}

wxString CCoverEnterMultiStringDlg::ToEditText(const wxString& stored)
{
    wxString text = stored;
    text.Replace("\r\n", "\n");
    return text;
}

void CCoverEnterMultiStringDlg::OnOK()
{
    m_strText = ToStoredText(m_pEdit->GetValue());
    if (m_pTarget)
        *m_pTarget = m_strText;
    SetReturnCode(wxID_OK); // also when shown without a modal loop
    EndDialog(wxID_OK);
}

void CCoverEnterMultiStringDlg::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER)
    {
        event.Skip();
        return;
    }
    // Enter is not skipped, so the control never adds its own break; Ctrl+Enter inserts one at the
    // caret.
    if (event.ControlDown())
        m_pEdit->WriteText("\n");
    else
        OnOK();
}
