#pragma once

// Writes the discs of an import reader into the open catalog, all in one
// transaction: the catalog keeps either the whole import or nothing of it.
// A disc the catalog holds already (same identity, or same artist, title
// and track count) is overwritten or skipped as the caller answers, like a
// copy between catalogs; answers "for all" stay for the rest of the run.
// Categories the discs name are created when the catalog lacks them and has
// room. No window: the caller asks the user.

#include "ImportDisc.h"

#include <wx/string.h>

class CDataBase;

class CCatalogImport
{
public:
    // Answers to a duplicate (the duplicate dialog's button ids, as in the
    // copy between catalogs).
    enum EAnswer
    {
        Overwrite = 1004,
        OverwriteAll = 1005,
        Skip = 1006,
        SkipAll = 1007,
        CancelRun = 5101 // wxID_CANCEL
    };
    // Asked for each duplicate unless an answer for all was given: the
    // imported CD's artist and title; returns an EAnswer. Without one,
    // duplicates are skipped.
    using AskDuplicate = ImportAskDuplicate;

    struct SResult
    {
        bool ok = false;        // the import reached the catalog
        bool cancelled = false; // the user cancelled at a duplicate
        long added = 0;
        long replaced = 0;
        long duplicatesSkipped = 0;
        long badEntries = 0;  // entries of the source that were skipped
        wxString error;       // why ok is false (empty after a Cancel)
        wxString record;      // the source record that failed
    };

    // Reads the source through read (which hands each disc to the given
    // sink) and writes what it hands over.
    using Reader = std::function<SImportReadResult(const ImportDiscSink& sink)>;

    CCatalogImport(CDataBase& db, AskDuplicate ask) : m_db(db), m_ask(std::move(ask)) {}

    SResult Run(const Reader& read);

private:
    // False when the disc could not be written (error and record are set).
    bool Store(SImportDisc& disc);
    wxString CategoryName(const wxString& wanted);

    CDataBase& m_db;
    AskDuplicate m_ask;
    int m_remembered = 0;
    SResult m_result;
};
