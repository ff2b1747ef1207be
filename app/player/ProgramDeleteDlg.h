#pragma once

// Deletes a stored program of the CD after asking.

#include <wx/dialog.h>

class CCD;
class wxListBox;

class CProgramDeleteDlg : public wxDialog
{
public:
    enum
    {
        kList = 1122,
    };

    CProgramDeleteDlg(CCD* cd, wxWindow* parent);

    int m_nSelected = -1;

private:
    void OnDelete();

    CCD* m_pCD;
    wxListBox* m_pList = nullptr;
};
