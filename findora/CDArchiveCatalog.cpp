#include "CDArchive.h"

// Catalog files as archives need the catalog library; until it is linked in,
// a catalog file archive finds nothing.
CCDArchive::EFileLookup CCDArchive::FindInCatalogFile(const wxString&, const wxString&, SArchiveDisc&)
{
    return EFileLookup::CannotOpen;
}

bool CCDArchive::CatalogFileStatistics(const wxString&, int&, wxString&)
{
    return false;
}
