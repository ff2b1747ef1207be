/*
 * Picks an import type from a path's ending, words why a CD was matched as a duplicate, and sends
 * an import to the catalog's converter for its type.
 */
#include "exchange/ImportDataChoice.h"

#include "DataBase.h"

EImportType CImportDataChoice::TypeForPath(const wxString& path, EImportType current)
{
    // Compared in lower case, so "OLD.ST" also counts as the predecessor format.
    const wxString lower = path.Lower();
    if (lower.EndsWith(".st"))
        return ImportPredecessor;
    if (lower.EndsWith(".ini") || lower.EndsWith(".mdb"))
        return ImportCdPlayer;
    for (const char* archive : {".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tar.xz"})
        if (lower.EndsWith(archive))
            return ImportXmcd;
    // An ending not listed keeps the type chosen so far.
    return current;
}

wxString CImportDataChoice::DuplicateMatch(const SImportDuplicate& duplicate)
{
    // Without a matching table of contents the match was on artist, title and track count; with
    // one, the catalog CD's names are shown only when they differ.
    if (!duplicate.sameTableOfContents)
        return wxString::FromUTF8("Gleicher Interpret, gleicher Titel und gleiche Anzahl Lieder.");
    if (duplicate.catalogArtist == duplicate.artist && duplicate.catalogTitle == duplicate.title)
        return wxString::FromUTF8("Gleiches Inhaltsverzeichnis, gleicher Interpret und Titel.");
    return wxString::Format(wxString::FromUTF8("Gleiches Inhaltsverzeichnis wie die Katalog-CD \"%s / %s\"."),
                            duplicate.catalogArtist, duplicate.catalogTitle);
}

int CImportDataChoice::Convert(CDataBase& db, EImportType type, wxWindow* owner, const wxString& path,
                               const ImportAskDuplicate& ask)
{
    switch (type)
    {
    case ImportPredecessor:
        return db.convert_btree(owner, path, ask);
    case ImportCdPlayer:
        return db.convert_mscd(owner, path, ask);
    case ImportXmcd:
        return db.convert_xmcd(owner, path, ask);
    case ImportNone:
        break;
    }
    // ImportNone, and any value outside the enum, imports nothing and returns 0.
    return 0;
}
