#pragma once

// "Laufwerk wählen": every CD drive of the device list with the artist and
// title of the disc in it, as far as the catalog knows that disc. The discs
// are read off the GUI thread; the rows fill in as they are read.

#include <wx/dialog.h>

#include <atomic>
#include <thread>
#include <vector>

class CDataBase;
class wxButton;
class wxListCtrl;
class wxThreadEvent;

class CChooseDriveDlg : public wxDialog
{
public:
    static constexpr int kListId = 1133;

    CChooseDriveDlg(CDataBase* catalog, wxWindow* parent);
    ~CChooseDriveDlg() override;

    // After OK: the 0-based index of the selected drive, -1 for none.
    int GetChosenDrive() const { return m_nDrive; }
    // The row selected now (-1: none).
    int GetSelectedDrive() const;
    wxListCtrl* GetList() const { return m_pList; }
    // The discs are still being read.
    bool IsReading() const { return m_nPending > 0; }

    // The identity of the disc in a drive; empty without a readable disc.
    static wxString ReadDiscIdentity(const wxString& device);

private:
    void StartReading(const std::vector<wxString>& devices);
    void OnDiscRead(wxThreadEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnActivated(wxCommandEvent& event);

    wxListCtrl* m_pList = nullptr;
    wxButton* m_pOK = nullptr;
    int m_nDrive = -1;
    CDataBase* m_pDataBase;
    std::thread m_Reader;
    std::atomic<bool> m_bCancel{false};
    int m_nPending = 0;
};
