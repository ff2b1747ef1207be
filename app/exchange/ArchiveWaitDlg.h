#pragma once

// The small window shown while archive work runs on a worker thread: what
// runs, a moving bar and Cancel. The other windows take no input meanwhile
// but keep painting; the caller goes on once the work ended or was cancelled.

#include <wx/dialog.h>

#include <functional>

class wxGauge;
class wxTimerEvent;

class CArchiveWaitDlg : public wxDialog
{
public:
    CArchiveWaitDlg(wxWindow* parent, const wxString& text);

    // Runs work on a worker thread and waits for it; false when the user
    // cancelled (the work then ends on its own and nothing more is done).
    bool Run(std::function<void()> work);

    // While the work runs the window stands for a modal dialog, so that the
    // program's close from outside ends it (as cancelled) like one.
    bool IsModal() const override { return m_bRunning; }
    void EndModal(int retCode) override;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPulse(wxTimerEvent& event);
    void ExitWhenDone();

    wxGauge* m_pGauge;
    class wxEventLoopBase* m_pLoop = nullptr;
    bool m_bRunning = false;
    bool m_bFinished = false;
    bool m_bCancelled = false;
};

// The same without a dialog of the caller's: the window lives while the work runs.
bool RunArchiveWork(wxWindow* parent, const wxString& text, std::function<void()> work);
