#pragma once

// Answers a message box through wx's testing hook and keeps what it showed.

#include <wx/msgdlg.h>
#include <wx/testing.h>

class CExpectMessageBox : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CExpectMessageBox(wxString* message, int answer = wxID_OK, wxString* title = nullptr,
                               long* style = nullptr)
        : wxExpectModal<wxMessageDialog>(answer), m_message(message), m_title(title), m_style(style)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (m_message)
            *m_message = dialog->GetMessage();
        if (m_title)
            *m_title = dialog->GetTitle();
        if (m_style)
            *m_style = dialog->GetMessageDialogStyle();
        return wxExpectModal<wxMessageDialog>::OnInvoked(dialog);
    }

private:
    wxString* m_message;
    wxString* m_title;
    long* m_style;
};
