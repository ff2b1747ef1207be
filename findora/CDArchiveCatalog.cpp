// Catalog files of ours used as archive databases.

#include "CDArchive.h"

#include "CD.h"
#include "DataBase.h"

#include <wx/filename.h>

// A missing file and a file the database cannot open both give CannotOpen. An empty identity gives
// NotFound without a search. The database is closed on both the found and the not-found path
// before returning.
CCDArchive::EFileLookup CCDArchive::FindInCatalogFile(const wxString& path, const wxString& identity,
                                                      SArchiveDisc& found)
{
    CDataBase db;
    if (!wxFileName::FileExists(path) || !db.Open(path, 1, 0))
        return EFileLookup::CannotOpen;
    db.ReadAllTables();
    CCD cd(&db);
    EFileLookup result = EFileLookup::NotFound;
    if (!identity.empty() && cd.Find(identity))
    {
        found = ArchiveDiscFromRecord(cd);
        result = EFileLookup::Found;
    }
    db.Close();
    return result;
}

// count and date are written only when the file opens. The date is the file's modification time in
// the locale's date format, not a date stored in the catalog.
bool CCDArchive::CatalogFileStatistics(const wxString& path, int& count, wxString& date)
{
    CDataBase db;
    if (!wxFileName::FileExists(path) || !db.Open(path, 1, 0))
        return false;
    count = static_cast<int>(db.AbfrageInt("SELECT COUNT(*) FROM CD"));
    db.Close();
    date = wxFileName(path).GetModificationTime().FormatDate();
    return true;
}
