#pragma once

// The show modes of the catalog window and the column lists of its two
// grids: which fields a list may offer, its standard columns and the name
// it is saved under.

#include "melmisc/FieldList.h"

#include <wx/string.h>

enum ECatalogShowMode : int
{
    ShowArtistTree = 1,
    ShowTrackList = 2,
    ShowCDList = 3
};

// Empties the list and, for a grid mode, gives it the mode's type and
// standard fields (also as its list); the name the list is saved under,
// empty for the artist tree.
wxString PrepareCatalogColumns(int mode, CFieldList& columns);
// The name a mode's column list is saved under; empty for the artist tree.
wxString CatalogColumnsName(int mode);

// The direction a click on a column header sorts by: descending when the
// column is already the first sort key and that key sorts ascending,
// ascending otherwise.
class CSelection;
int ColumnClickSortDirection(const CSelection& filter, unsigned fieldId);
