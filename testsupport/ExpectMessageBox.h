#pragma once

// Answers a message box through wx's testing hook and keeps what it showed.
//
// A box a test forbids is written as an optional expectation whose recorded
// message must stay empty:
//     wxTEST_DIALOG(Run(), CExpectMessageBox(&message).Optional());
//     EXPECT_TRUE(message.empty());

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <vector>

class CExpectMessageBox : public wxExpectModal<wxMessageDialog>
{
public:
    explicit CExpectMessageBox(wxString* message, int answer = wxID_OK, wxString* title = nullptr,
                               long* style = nullptr)
        : wxExpectModal<wxMessageDialog>(answer), m_message(message), m_title(title), m_style(style)
    {
    }

    // wx's own Optional() returns a copy of the base class, which no longer
    // records what the box showed; this one keeps the whole expectation.
    CExpectMessageBox Optional() const
    {
        CExpectMessageBox optional(*this);
        optional.m_isOptional = true;
        return optional;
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

// Answers every message box with answer while it lives and keeps their
// texts; other dialogs (GTK's print dialog, answered by its own helper) show
// as they would. For boxes that come up inside a dialog of wx's own.
class CAnswerMessageBoxes : public wxModalDialogHook
{
public:
    explicit CAnswerMessageBoxes(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~CAnswerMessageBoxes() override { Unregister(); }
    CAnswerMessageBoxes(const CAnswerMessageBoxes&) = delete;
    CAnswerMessageBoxes& operator=(const CAnswerMessageBoxes&) = delete;

    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        messages.push_back(box->GetMessage());
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};
