#pragma once

// The indexes of the CD in the player: plays from one, adds, changes and
// deletes them; OK hands the edited list back to the CD record and writes
// it to the catalog. Modeless.

#include <wx/dialog.h>

#include <functional>
#include <vector>

class CCD;
class CGridListCtrl;
class CPlayer;
class CVirtualCD;

struct tagIndex
{
    wxString m_strName;
    long m_nPosition = 0; // ms from the first track's start
};

class CIndexDlg : public wxDialog
{
public:
    enum
    {
        kDelete = 1003,
        kGrid = 1029,
        kNew = 1165,
        kRecall = 1166,
        kChange = 1238,
    };

    CIndexDlg() = default;
    ~CIndexDlg() override;

    // Creates the window on the CD and the player; onClosed runs when it is destroyed.
    bool Create(wxWindow* parent, CCD& cd, CVirtualCD& virtualCD, CPlayer& player, std::function<void()> onClosed);
    void ForgetOwner() { m_OnClosed = nullptr; }

    void Recall();
    void Delete();
    // Adds or changes (row >= 0) an entry, as the entry dialog gave it.
    void AddIndex(const wxString& name, long positionMS);
    void ChangeIndex(long row, const wxString& name, long positionMS);
    // OK's work: the working list into the record and the catalog.
    void StoreIndexes();

    const std::vector<tagIndex>& GetWorkingList() const { return m_Indexes; }
    CGridListCtrl* GetGrid() const { return m_pGrid; }

private:
    void OnNew();
    void OnChange();
    void ShowRow(long row);
    void UpdateControls();

    CGridListCtrl* m_pGrid = nullptr;
    std::vector<tagIndex> m_Indexes;
    CCD* m_pCD = nullptr;
    CVirtualCD* m_pVirtualCD = nullptr;
    CPlayer* m_pPlayer = nullptr;
    std::function<void()> m_OnClosed;
};
