#pragma once

// The program editor: puts the current play program together from the CD's
// tracks and stores named programs with the CD record. The rules live in
// CProgramEditor; this window moves rows between it and the two grids.

#include "player/ProgramEditor.h"

#include <wx/dialog.h>

#include <vector>

class CCD;
class CGridListCtrl;
class wxButton;
class wxStaticText;

class CProgramDlg : public wxDialog
{
public:
    enum
    {
        kProgramGrid = 1000,
        kTrackGrid = 1001,
        kAdd = 1002,
        kRemove = 1003,
        kAddAll = 1004,
        kLoad = 1005,
        kRemoveAll = 1006,
        kShuffle = 1007,
        kInvert = 109,
        kUp = 1153,
        kDown = 1154,
        kSave = 1260,
        kDelete = 1124,
        kProgramLength = 1126,
        kTotalLength = 1127,
    };

    CProgramDlg(CCD* cd, wxWindow* parent);

    // Preset before ShowModal; after OK the program chosen (may be empty).
    std::vector<int> m_Program;

    int ShowModal() override;
    // OK's work without closing: the result program taken, the stored
    // programs written when the CD is in the catalog.
    void TakeProgram();

private:
    void FillGrid(CGridListCtrl* grid, const std::vector<int>& tracks);
    // The editor's rows from the program grid (a Delete key may have removed some).
    void ReadProgramRows();
    std::vector<bool> SelectedProgramRows() const;
    void ShowProgram(const std::vector<bool>& selected);
    void UpdateControls();
    // Runs a change of the program on the rows the grid holds now.
    template <typename Change> void Edit(Change change);

    void OnAdd();
    void OnAddAll();
    void OnLoad();
    void OnSave();
    void OnDelete();

    CCD* m_pCD;
    CProgramEditor m_Editor;
    CGridListCtrl* m_pTrackGrid = nullptr;
    CGridListCtrl* m_pProgramGrid = nullptr;
};
