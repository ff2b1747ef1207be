#include "exchange/ArchiveWaitDlg.h"

#include "EventPump.h"
#include "exchange/ArchiveTask.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace
{
constexpr int kPulseMS = 100;
}

CArchiveWaitDlg::CArchiveWaitDlg(wxWindow* parent, const wxString& text)
    : wxDialog(parent, wxID_ANY, "CD-Archiv", wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALL, 10);
    m_pGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(320, -1));
    top->Add(m_pGauge, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &CArchiveWaitDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CArchiveWaitDlg::OnClose, this);
    Bind(wxEVT_TIMER, &CArchiveWaitDlg::OnPulse, this);
}

bool CArchiveWaitDlg::Run(std::function<void()> work)
{
    wxTimer pulse(this);
    // Showing may already run events, a close from outside among them.
    m_bRunning = true;
    Show();
    // Everything but this window stops taking input, as a modal dialog would,
    // without a modal loop of its own.
    wxWindowDisabler disabler(this);
    wxGUIEventLoop loop;
    m_pLoop = &loop;
    // A close of the program cancels the wait and comes after it.
    CEventPump pump(
        [this]
        {
            m_bCancelled = true;
            ExitWhenDone();
        });
    std::shared_ptr<CArchiveTask> task = CArchiveTask::Start(std::move(work),
                                                             [this]
                                                             {
                                                                 m_bFinished = true;
                                                                 ExitWhenDone();
                                                             });
    pulse.Start(kPulseMS);
    // A close from outside while the window was shown has cancelled it already.
    if (!m_bCancelled)
        loop.Run();
    pulse.Stop();
    m_pLoop = nullptr;
    m_bRunning = false;
    if (!m_bFinished)
        task->Abandon();
    Hide();
    return m_bFinished;
}

void CArchiveWaitDlg::ExitWhenDone()
{
    // Only our own loop ends here; a box opened inside it keeps its own.
    if ((m_bFinished || m_bCancelled) && m_pLoop && wxEventLoopBase::GetActive() == m_pLoop && m_pLoop->IsRunning())
        m_pLoop->Exit();
}

void CArchiveWaitDlg::OnCancel(wxCommandEvent&)
{
    m_bCancelled = true;
    ExitWhenDone();
}

void CArchiveWaitDlg::EndModal(int)
{
    m_bCancelled = true;
    ExitWhenDone();
}

void CArchiveWaitDlg::OnClose(wxCloseEvent&)
{
    m_bCancelled = true;
    ExitWhenDone();
}

void CArchiveWaitDlg::OnPulse(wxTimerEvent&)
{
    m_pGauge->Pulse();
    ExitWhenDone();
}

bool RunArchiveWork(wxWindow* parent, const wxString& text, std::function<void()> work)
{
    // Gone as soon as the wait ends, not at the loop's next idle time: a
    // close from outside waits while the window exists, and the player's
    // timers and paints keep the loop busy and put that idle time off.
    CArchiveWaitDlg dialog(parent, text);
    return dialog.Run(std::move(work));
}
