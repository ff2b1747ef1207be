#pragma once

// Chooses the tracks the program builder must take (include) or must leave
// out (exclude). A track in the other list is offered in neither column, so
// no track is both.

#include <wx/dialog.h>

#include <vector>

class CCD;
class wxListBox;

class CEditInclExclDlg : public wxDialog
{
public:
    enum EMode
    {
        Include = 1,
        Exclude = 2,
    };
    enum
    {
        kRightList = 1000,
        kLeftList = 1001,
        kAdd = 1002,
        kRemove = 1003,
        kAddAll = 1004,
        kRemoveAll = 1006,
        kText = 1224,
    };

    explicit CEditInclExclDlg(wxWindow* parent);

    // Runs modally; on OK the list of the mode takes the tracks chosen.
    int Run(const CCD& cd, int trackCount, EMode mode, std::vector<int>& include, std::vector<int>& exclude);

    // "%02d   %s" and back.
    static wxString EntryText(int track, const wxString& title);
    static int EntryTrack(const wxString& entry);
    // OK's work: the right column's tracks in list order.
    std::vector<int> ChosenTracks() const;

private:
    void Move(wxListBox* from, wxListBox* to, bool all);
    void UpdateControls();

    wxListBox* m_pLeft = nullptr;
    wxListBox* m_pRight = nullptr;
};
