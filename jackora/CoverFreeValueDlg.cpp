/*
 * A number dialog. ParseValue checks the entry and gives the reason for a refusal. OnOK either
 * shows that reason and keeps the dialog open, or writes the value to the caller's int and ends
 * the dialog.
 */
#include "CoverFreeValueDlg.h"

#include "JackoraStrings.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <climits>

CCoverFreeValueDlg::CCoverFreeValueDlg(int* target, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Freie Positionierung"), m_pTarget(target)
{
    // A null target starts the entry at 0.
    m_nValue = m_pTarget ? *m_pTarget : 0;
    auto* label = new wxStaticText(this, 21001, "&Abstand vom linken bzw. oberen Rand:");
    // The digits filter keeps signs and letters from being typed, but ParseValue still checks what
    // arrives, such as an empty entry.
    m_pEdit = new wxTextCtrl(this, IDC_VALUE, wxString::Format("%d", m_nValue), wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(40, 14)), 0, wxTextValidator(wxFILTER_DIGITS));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(new wxStaticText(this, 21003, "mm"), 0, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(label, 0, wxALL, 7);
    top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 7);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
    Centre();
    // The event is not skipped, so wxDialog's own OK handling cannot end the dialog after a failed
    // check.
    Bind(wxEVT_BUTTON, &CCoverFreeValueDlg::OnOK, this, wxID_OK);
    m_pEdit->SetFocus();
    m_pEdit->SelectAll();
}

std::optional<int> CCoverFreeValueDlg::ParseValue(const wxString& text, wxString* message)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    long value = 0;
    // The int range is checked before the dialog's range so the cast below keeps the value. " 42 "
    // gives 42, while "1500" gives the range message with 0 and 1200.
    if (trimmed.empty() || !trimmed.ToLong(&value) || value < INT_MIN || value > INT_MAX)
    {
        if (message)
            *message = JackoraText(IDS_JK_ENTER_INTEGER);
        return std::nullopt;
    }
    if (value < kMinValue || value > kMaxValue)
    {
        if (message)
            *message = wxString::Format(JackoraText(IDS_JK_ENTER_INTEGER_RANGE), kMinValue, kMaxValue);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void CCoverFreeValueDlg::OnOK(wxCommandEvent&)
{
    wxString message;
    std::optional<int> value = ParseValue(m_pEdit->GetValue(), &message);
    if (!value)
    {
        wxMessageDialog box(this, message, GetTitle(), wxOK | wxICON_EXCLAMATION);
        box.ShowModal();
        // Focus and selection return to the entry so the bad value can be typed over.
        m_pEdit->SetFocus();
        m_pEdit->SelectAll();
        return;
    }
    m_nValue = *value;
    if (m_pTarget)
        *m_pTarget = m_nValue;
    SetReturnCode(wxID_OK); // also when shown without a modal loop
    EndDialog(wxID_OK);
}
