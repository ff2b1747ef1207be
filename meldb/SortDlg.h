#pragma once

// The sort dialog of a selection: up to three sort fields, each with its
// direction. CSelection::DoSortDlg runs it.

#include <wx/dialog.h>

#include <utility>
#include <vector>

class CDataBase;
class CSelection;
class wxChoice;

// A sort key: field id and direction (kSortAscending / kSortDescending).
using SortKeyList = std::vector<std::pair<unsigned, int>>;

// The fields the dialog offers: mode 1 CD fields, 2 CD and track fields;
// user fields only when the catalog gives them a caption.
std::vector<unsigned> GetSortFields(const CDataBase* db, int mode);
// The selection's keys, and setting them (a field chosen twice counts once).
SortKeyList GetSortKeys(const CSelection& selection);
void SetSortKeys(CSelection& selection, const SortKeyList& keys);

class CSortDlg : public wxDialog
{
public:
    CSortDlg(wxWindow* parent, const CDataBase* db, int mode, const SortKeyList& keys);

    // The keys chosen, in order, up to the first row without a field.
    SortKeyList GetKeys() const;
    // Sets row i (0 to 2): a field id (0 none) and a direction.
    void SetRow(int i, unsigned fieldId, int direction);

private:
    std::vector<unsigned> m_fields;
    wxChoice* m_pField[3] = {};
    wxChoice* m_pDirection[3] = {};
};
