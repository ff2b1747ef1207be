#pragma once

// The track-list columns as the column menu and the column header show
// them: which menu item stands for which column type, each type's header
// caption, and the header items' widths as shares of the list width.

#include "CoverColumn.h"

#include <wx/string.h>

#include <array>
#include <vector>

struct SCoverColumnType
{
    int type;
    int typeItem;     // item of the "Spaltentyp" submenu
    int newItem;      // item of the "Neue Spalte" submenu
    unsigned caption; // string id of the header caption
    const char* text; // the item's text (UTF-8)
};

// The column types in menu order.
const std::vector<SCoverColumnType>& CoverColumnTypes();
// The entry of a type; unknown types show as the separator.
const SCoverColumnType& CoverColumnTypeOf(int type);
// The type a menu item (of either submenu) stands for; 0 for any other id.
int CoverColumnTypeFromMenuId(int id);
// The user field (0..4) of a type, -1 for the others.
int CoverColumnUserField(int type);

// The header caption of a column: the type's caption, the catalog's caption
// of a user field (or the built-in text when it has none), the free text.
wxString CoverColumnCaption(const CCoverColumn& column, const std::array<wxString, 5>& userFieldCaptions);
// The menu text of a user field's item: the catalog's caption, or the
// built-in "&n. benutzerdef. Feld".
wxString CoverUserFieldItemText(int field, const std::array<wxString, 5>& userFieldCaptions);

// The header items' widths for the columns' shares of the header width.
std::vector<int> CoverHeaderItemWidths(const std::vector<CCoverColumn>& columns, int headerWidth);
// The header items after one was dragged to a new width: what it gains comes
// from the header's free space, then from the columns after it, then from
// those before it; what it gives up goes to the next column (the one before
// it for the last). A neighbour gives up to all of its width; the items never
// grow beyond the header.
std::vector<int> CoverResizeHeaderItem(std::vector<int> widths, size_t column, int width, int headerWidth);
// The columns' shares from the header items' widths; a header without width
// leaves the shares as they are.
void CoverColumnSharesFromHeader(std::vector<CCoverColumn>& columns, const std::vector<int>& itemWidths,
                                 int headerWidth);

// The alignment a column's alignment item sets.
int CoverColumnAlignmentFromMenuId(int id);
