#pragma once

// The small window shown while the files of a virtual CD are read: the file
// being read, a progress bar and a cancel button. Shown modeless, the owner
// polls m_bCancelled and destroys the window; RunWhile makes it modal for
// work that runs off the GUI thread.

#include <wx/dialog.h>

#include <functional>

class wxEventLoopBase;
class wxGauge;
class wxStaticText;

class CLoadSoundFilesDlg : public wxDialog
{
public:
    enum
    {
        IDD = 19000,
        IDC_PROGRESS = 19100,
        IDC_FILENAME = 19101,
    };

    explicit CLoadSoundFilesDlg(wxWindow* parent = nullptr);
    bool Create(wxWindow* parent);

    // Shows m_strFileName in the file-name line.
    void TransferFileName();

    // Keeps every other window from taking input (they still paint) and
    // runs a loop of its own, calling step every little while, until step
    // answers false. A close of the program ends the wait through step: it
    // sets m_bStopped, as a stop of the running event pumps does.
    void RunWhile(const std::function<bool()>& step);

    // While RunWhile runs the window stands for a modal dialog: boxes open
    // over it, and the program's close ends it like one.
    bool IsModal() const override { return m_pLoop != nullptr; }
    void EndModal(int retCode) override;

    wxStaticText* m_FileNameStatic = nullptr;
    wxGauge* m_Progress = nullptr;
    wxString m_strFileName;
    bool m_bCancelled = false;
    bool m_bStopped = false;

private:
    void OnCancel(wxCommandEvent& event);

    wxEventLoopBase* m_pLoop = nullptr;
};
