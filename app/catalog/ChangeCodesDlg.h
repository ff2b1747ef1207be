#pragma once

// Chooses a code to be replaced in all records, and its replacement (the
// empty first entry: the code is removed). The document does the work.

#include <wx/dialog.h>

class CDataBase;
class wxChoice;

class CChangeCodesDlg : public wxDialog
{
public:
    enum
    {
        ID_SEARCH = 1104,
        ID_REPLACE = 1105
    };

    CChangeCodesDlg(CDataBase* db, wxWindow* parent);

    bool TransferDataFromWindow() override;

    // After OK: the entries' texts; the first character is the code letter.
    wxString m_strNewCode;
    wxString m_strOldCode;

private:
    wxChoice* m_pSearch;
    wxChoice* m_pReplace;
};
