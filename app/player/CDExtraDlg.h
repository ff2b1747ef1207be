#pragma once

// "CD-Extra Informationen": the CD-Extra texts of the disc as a tree, one
// item for the disc and one per track, each with the lines of its texts.

#include <wx/dialog.h>

class CCDExtra;
class CVirtualCD;
class wxTreeCtrl;

class CCDExtraDlg : public wxDialog
{
public:
    static constexpr int kTreeId = 1198;

    // The disc shown is the CD object's; without CD-Extra texts the tree
    // holds only its root.
    CCDExtraDlg(wxWindow* parent, CVirtualCD* cd);

    wxTreeCtrl* GetTree() const { return m_pTree; }
    // The tree anew from CD-Extra texts of a disc of that many tracks (null:
    // only the root).
    void FillTree(const CCDExtra* extra, int trackCount);

private:

    CVirtualCD* m_pVirtualCD;
    CCDExtra* m_pCDExtra = nullptr;
    wxTreeCtrl* m_pTree = nullptr;
};
