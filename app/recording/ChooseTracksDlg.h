#pragma once

// Chooses tracks of the CD from one grid into another, in the order they
// are to be played or recorded; OK writes the chosen numbers into the
// caller's list, ended by 0. The list never takes more tracks than it holds.

#include <wx/dialog.h>

class CGridListCtrl;
class IRecorderHost;

class CChooseTracksDlg : public wxDialog
{
public:
    // Each track at most once: chosen tracks leave the available grid.
    static constexpr unsigned kOnceOnly = 1;
    enum EControlId
    {
        kChosenId = 1000,
        kAvailableId = 1001,
        kAddId = 1002,
        kRemoveId = 1003,
        kAddAllId = 1004,
        kRemoveAllId = 1006,
        kUpId = 1153,
        kDownId = 1154,
        kPromptId = 1224,
    };

    // tracks holds capacity ints: at most capacity - 1 numbers and the 0.
    CChooseTracksDlg(int* tracks, int capacity, unsigned captionId, unsigned promptId, unsigned flags,
                     IRecorderHost& host, wxWindow* parent);

    CGridListCtrl* GetAvailable() const { return m_pAvailable; }
    CGridListCtrl* GetChosen() const { return m_pChosen; }
    // The commands, as their buttons run them.
    void Add();
    void AddAll();
    void Remove();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

private:
    void FillGrids();
    void AppendRow(CGridListCtrl* grid, const wxString& number, const wxString& title);
    bool ChosenIsFull() const;
    void UpdateEnabling();
    void OnOK(wxCommandEvent& event);

    int* m_pTracks;
    int m_nCapacity;
    unsigned m_nFlags;
    IRecorderHost& m_Host;
    CGridListCtrl* m_pAvailable = nullptr;
    CGridListCtrl* m_pChosen = nullptr;
};
