#pragma once

// Writes the discs of an import reader into the open catalog, all in one
// transaction: the catalog keeps either the whole import or nothing of it.
// A disc the catalog holds already (same identity, or same artist, title
// and track count) is overwritten or skipped as the caller answers, like a
// copy between catalogs; answers "for all" stay for the rest of the run.
// Categories the discs name are created when the catalog lacks them and has
// room. Texts longer than the catalog's editors accept are cut to that
// length and counted. No window: the caller asks the user and shows the
// progress.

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
    // imported CD, the catalog's and what matched; returns an EAnswer.
    // Without one, duplicates are skipped.
    using AskDuplicate = ImportAskDuplicate;

    struct SResult
    {
        bool ok = false;        // the import reached the catalog
        bool cancelled = false; // the user cancelled at a duplicate
        long added = 0;
        long replaced = 0;
        long duplicatesSkipped = 0;
        long badEntries = 0;  // entries of the source that were skipped
        long cutValues = 0;   // texts cut to the catalog's length
        wxString error;       // why ok is false (empty after a Cancel)
        wxString record;      // the source record that failed
    };

    // Reads the source through read (which hands each disc to the given
    // sink) and writes what it hands over.
    using Reader = std::function<SImportReadResult(const ImportDiscSink& sink)>;

    // Called after each disc of the source with the number handled so far;
    // false cancels the run (which then rolls back, as a failure does).
    using Progress = std::function<bool(long discs)>;

    CCatalogImport(CDataBase& db, AskDuplicate ask, Progress progress = {})
        : m_db(db), m_ask(std::move(ask)), m_progress(std::move(progress))
    {
    }

    SResult Run(const Reader& read);

private:
    // False when the disc could not be written (error and record are set).
    bool Store(SImportDisc& disc);
    // Cuts the disc's texts to what the catalog's editors accept; the
    // number of texts cut.
    static long CutToCatalogLengths(SImportDisc& disc);
    wxString CategoryName(const wxString& wanted);
    SImportDuplicate DescribeDuplicate(const SImportDisc& disc, long catalogId);

    CDataBase& m_db;
    AskDuplicate m_ask;
    Progress m_progress;
    int m_remembered = 0;
    long m_nDiscs = 0;
    SResult m_result;
};
