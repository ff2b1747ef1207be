#pragma once

// Stores the program being edited under a name, asking before it replaces
// a stored one (names match in any case).

#include <wx/dialog.h>

class CCD;

class CProgramSaveDlg : public wxDialog
{
public:
    enum
    {
        kList = 1122,
        kName = 1123,
        kDefault = 1018,
    };
    static constexpr unsigned kNameLimit = 50;

    CProgramSaveDlg(CCD* cd, wxWindow* parent);

    wxString m_strName;
    bool m_bDefault = false;
    // After OK: the stored program of that name, -1 for a new one.
    int m_nFound = -1;

    // OK's check: takes the fields; false while the user declines to
    // replace the program of that name.
    bool TakeFields();

private:

    CCD* m_pCD;
};
