#pragma once

// Asks what becomes of the CDs of a category that is deleted: nothing, or
// they get another category.

#include <wx/dialog.h>

class CDataBase;
class wxChoice;
class wxRadioButton;

class CEditCatDelete : public wxDialog
{
public:
    enum
    {
        ID_KEEP = 1075,
        ID_CHANGE = 1076,
        ID_REPLACEMENT = 1077
    };

    CEditCatDelete(CDataBase* db, int index, wxWindow* parent);

    // After OK: the category the CDs get instead, empty for none.
    wxString GetReplacement() const;

private:
    wxRadioButton* m_pChange;
    wxChoice* m_pReplacement;
};
