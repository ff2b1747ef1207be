#pragma once

// Chooses a stored program of the CD, and makes one the default (or none).

#include <wx/dialog.h>

class CCD;
class wxListBox;

class CProgramLoadDlg : public wxDialog
{
public:
    enum
    {
        kList = 1122,
        kMakeDefault = 1125,
        kInfo = 1220,
    };

    CProgramLoadDlg(CCD* cd, wxWindow* parent);

    // The chosen program, -1 while none is selected.
    int m_nSelected = -1;

private:
    void FillList();
    void OnSelectionChanged();
    void OnMakeDefault();

    CCD* m_pCD;
    wxListBox* m_pList = nullptr;
};
