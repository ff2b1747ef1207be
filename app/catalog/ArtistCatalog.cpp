/*
 * Turns the catalog changes asked for by the artist and CD-set dialogs into queries on m_db and
 * maps each outcome to an EResult. CD sets are found by name, artists by ID, and DeleteArtist runs
 * its statements in one transaction.
 */
#include "catalog/ArtistCatalog.h"

#include "DataBase.h"
#include "catalog/CatalogRecords.h"

CArtistCatalog::EResult CArtistCatalog::CreateCDSet(const wxString& name)
{
    if (name.empty())
        return EmptyName;
    bool created = false;
    // An ID of 0 counts as failure; otherwise created tells a new row (Done) from a set that
    // already had the name (NameExists).
    long id = m_db.GetIDFromCDSet(name, &created);
    if (id == 0)
        return Failed;
    return created ? Done : NameExists;
}

CArtistCatalog::EResult CArtistCatalog::RenameCDSet(const wxString& oldName, const wxString& newName)
{
    if (newName.empty())
        return EmptyName;
    bool found = false;
    m_db.Abfrage("SELECT IDCDSet FROM CDSet WHERE szCDSetName = ?", DbValues(newName), &found);
    // A row with the new name is no conflict when IsSameNameButCase holds for the two names.
    if (found && !IsSameNameButCase(newName, oldName))
        return NameExists;
    return m_db.ExecuteSQL("UPDATE CDSet SET szCDSetName = ? WHERE szCDSetName = ?", DbValues(newName, oldName))
               ? Done
               : Failed;
}

CArtistCatalog::EResult CArtistCatalog::DeleteCDSet(const wxString& name)
{
    long id = m_db.GetIDFromCDSet(name);
    if (id == 0)
        return Failed;
    // A set still named by any CD is kept.
    if (CountCDSetUses(id) > 0)
        return InUse;
    return m_db.ExecuteSQL("DELETE FROM CDSet WHERE IDCDSet = ?", DbValues(id)) ? Done : Failed;
}

long CArtistCatalog::CountArtistUses(long artistId)
{
    // Tracks and CDs are counted apart and added: 3 tracks and 1 CD give 4.
    return m_db.AbfrageInt("SELECT COUNT(*) FROM Lied WHERE IDArtist = ?", DbValues(artistId)) +
           m_db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE IDArtist = ?", DbValues(artistId));
}

long CArtistCatalog::CountCDSetUses(long setId)
{
    return m_db.AbfrageInt("SELECT COUNT(*) FROM CD WHERE IDCDSet = ?", DbValues(setId));
}

CArtistCatalog::EResult CArtistCatalog::DeleteArtist(long artistId, long replacementId)
{
    if (!m_db.BeginTransaction())
        return Failed;
    bool ok = true;
    // The references move before the artist row is deleted; with 0 they stay as they are and only
    // the delete runs.
    if (replacementId != 0)
    {
        ok = m_db.ExecuteSQL("UPDATE CD SET IDArtist = ? WHERE IDArtist = ?", DbValues(replacementId, artistId)) &&
             m_db.ExecuteSQL("UPDATE Lied SET IDArtist = ? WHERE IDArtist = ?", DbValues(replacementId, artistId));
    }
    ok = ok && m_db.ExecuteSQL("DELETE FROM Artist WHERE IDArtist = ?", DbValues(artistId));
    // && skips the later statements after the first failure, and the rollback undoes any that ran.
    if (!ok)
    {
        m_db.RollbackTransaction();
        return Failed;
    }
    return m_db.CommitTransaction() ? Done : Failed;
}
