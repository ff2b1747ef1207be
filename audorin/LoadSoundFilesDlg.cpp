#include "LoadSoundFilesDlg.h"

#include "EventPump.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/scopeguard.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace
{
// Often enough for the progress to look smooth and a cancel to feel immediate.
constexpr int kStepMS = 50;
} // namespace

CLoadSoundFilesDlg::CLoadSoundFilesDlg(wxWindow*)
{
}

bool CLoadSoundFilesDlg::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, IDD, "Melvora", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Datei-Informationen werden eingelesen..."), 0, wxALL | wxEXPAND, 10);
    m_FileNameStatic =
        new wxStaticText(this, IDC_FILENAME, "<filename>", wxDefaultPosition, wxSize(340, -1), wxST_ELLIPSIZE_MIDDLE);
    sizer->Add(m_FileNameStatic, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    m_Progress = new wxGauge(this, IDC_PROGRESS, 1, wxDefaultPosition, wxSize(340, -1));
    sizer->Add(m_Progress, 0, wxALL | wxEXPAND, 10);
    sizer->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &CLoadSoundFilesDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_bCancelled = true; });
    CentreOnScreen();
    Show();
    return true;
}

void CLoadSoundFilesDlg::TransferFileName()
{
    if (m_FileNameStatic)
        m_FileNameStatic->SetLabel(m_strFileName);
}

void CLoadSoundFilesDlg::OnCancel(wxCommandEvent&)
{
    // Only the flag: the owner is in the middle of its loop and destroys the
    // window itself.
    m_bCancelled = true;
}

void CLoadSoundFilesDlg::RunWhile(const std::function<bool()>& step)
{
    wxGUIEventLoop loop;
    // A close of the program that comes meanwhile stops the work and waits
    // until this returns.
    CEventPump pump([this] { m_bStopped = true; });
    wxWindowDisabler disabler(this);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   // Events posted to the program (a close among them) are
                   // taken at every step: a loop kept busy by paints and
                   // timers may not go idle, where wx takes them, before
                   // the work ends.
                   if (wxTheApp)
                       wxTheApp->ProcessPendingEvents();
                   // Only our own loop ends here; a box opened inside it
                   // keeps its own, and the next step ends ours.
                   if (!step() && wxEventLoopBase::GetActive() == &loop && loop.IsRunning())
                       loop.Exit();
               });
    m_pLoop = &loop;
    // A handler that throws ends the loop, and the throw comes out of Run.
    wxON_BLOCK_EXIT_SET(m_pLoop, nullptr);
    Raise();
    timer.Start(kStepMS);
    loop.Run();
    timer.Stop();
}

void CLoadSoundFilesDlg::EndModal(int)
{
    // Only the program's close ends the wait from outside.
    m_bStopped = true;
}
