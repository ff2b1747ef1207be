/*
 * Builds the column list of each catalog grid mode and picks the sort direction of a header click.
 * CatalogColumnsName runs the same preparation on a throwaway list only to get the name.
 */
#include "catalog/CatalogColumns.h"

#include "Selection.h"

wxString PrepareCatalogColumns(int mode, CFieldList& columns)
{
    // Reset first, so any mode other than the two grids leaves an empty, typeless list and returns
    // an empty name.
    columns.RemoveAll();
    columns.SetType(0);
    columns.SetStandardFields(CFieldList());
    CFieldList standard;
    wxString name;
    if (mode == ShowTrackList)
    {
        columns.SetType(CFieldList::kTypeCDFields | CFieldList::kTypeTrackFields);
        standard = CFieldList({field::kTrackArtist, field::kTrackTitle, field::kTrackLength});
        name = "CatalogViewTrackColumns";
    }
    else if (mode == ShowCDList)
    {
        columns.SetType(CFieldList::kTypeCDFields);
        standard = CFieldList({field::kCDArtist, field::kCDTitle, field::kCDLength});
        name = "CatalogViewCDColumns";
    }
    for (unsigned id : standard)
        columns.Add(id);
    columns.SetStandardFields(standard);
    return name;
}

wxString CatalogColumnsName(int mode)
{
    CFieldList columns;
    return PrepareCatalogColumns(mode, columns);
}

int ColumnClickSortDirection(const CSelection& filter, unsigned fieldId)
{
    bool isFirstKey = filter.m_Fields.GetSize() > 0 && filter.m_Fields[0] == fieldId;
    // Example: first key is this field ascending, so a click gives descending; clicking again
    // gives ascending; clicking any other column gives ascending.
    return isFirstKey && filter.m_nSortKey[0] != kSortDescending ? kSortDescending : kSortAscending;
}
