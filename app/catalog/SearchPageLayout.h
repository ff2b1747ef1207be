#pragma once

// The layout both search pages share: labels in column 0, ranges in
// columns 1 and 3, single values across both; under the grid the codes
// button, then the list of the catalog's own fields.

#include <wx/string.h>
#include <wx/window.h>

class CDataBase;
class CGridListCtrl;
class wxGridBagSizer;
class wxStaticText;
class wxTextCtrl;

class CSearchPageLayout
{
public:
    explicit CSearchPageLayout(wxWindow* page);

    wxStaticText* Label(const wxString& text, wxWindowID id = wxID_ANY);
    // An edit in one column; limit 0 leaves its length open.
    wxTextCtrl* Edit(wxWindowID id, unsigned long limit);
    // An edit across both value columns.
    wxTextCtrl* WideEdit(wxWindowID id, unsigned long limit);
    void Wide(wxWindow* control);

    // Adds the codes button and the fields list, and gives the page its sizer.
    CGridListCtrl* Finish(wxWindowID codesId, const wxString& codesText, wxWindowID fieldsId);

private:
    void Place(wxWindow* window, int span, int flags);
    wxTextCtrl* NewEdit(wxWindowID id, unsigned long limit);

    wxWindow* m_pPage;
    wxGridBagSizer* m_pGrid;
    int m_nRow = 0;
    int m_nColumn = 0;
};

// The codes dialog of a search page: the expression changes only on OK.
void EditSearchCodes(CDataBase* db, wxWindow* parent, wxString& codes);
