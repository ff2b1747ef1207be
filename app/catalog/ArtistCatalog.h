#pragma once

// What the artist and CD-set dialogs change in the catalog: creating,
// renaming and deleting CD sets, and moving an artist's CDs and tracks to
// another artist before it is deleted. No window: the dialogs ask the user,
// this class does the work, every typed name a bound value.

#include <wx/string.h>

class CDataBase;

class CArtistCatalog
{
public:
    enum EResult
    {
        Done,
        NameExists, // another set already has the name
        EmptyName,
        InUse, // the set still holds CDs
        Failed // the catalog refused the change; nothing changed
    };

    explicit CArtistCatalog(CDataBase& db) : m_db(db) {}

    // A new set of that name; the name must be new.
    EResult CreateCDSet(const wxString& name);
    // Renames the set; a change of letter case alone is allowed.
    EResult RenameCDSet(const wxString& oldName, const wxString& newName);
    // Deletes the set unless a CD still belongs to it.
    EResult DeleteCDSet(const wxString& name);

    // The CDs and tracks of the artist, and the CDs of the set.
    long CountArtistUses(long artistId);
    long CountCDSetUses(long setId);
    // Gives the artist's CDs and tracks the replacement (unless it is 0) and
    // deletes the artist, all in one transaction.
    EResult DeleteArtist(long artistId, long replacementId = 0);

private:
    CDataBase& m_db;
};
