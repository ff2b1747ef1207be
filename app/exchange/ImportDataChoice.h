#pragma once

// What the import wizard decides without a window: the type of a source
// file by its ending, and the catalog converter each type runs.

#include "ImportDisc.h"

#include <wx/string.h>

class CDataBase;
class wxWindow;

enum EImportType : int
{
    ImportNone = -1,
    ImportPredecessor = 0, // catalogs of the predecessor, *.st
    ImportCdPlayer = 1,    // the CD player's ini file, DeluxeCD's *.mdb
    ImportXmcd = 2         // xmcd database in a TAR archive, plain or compressed
};

class CImportDataChoice
{
public:
    // The type a path's ending names (case ignored), else current.
    static EImportType TypeForPath(const wxString& path, EImportType current);

    // What the duplicate question says matched, in the dialog's language:
    // the catalog CD's artist and title when only the table of contents is
    // the same.
    static wxString DuplicateMatch(const SImportDuplicate& duplicate);

    // Runs the converter of type on the catalog; 0 when none ran or the
    // catalog is as it was, 1 when the import reached it.
    static int Convert(CDataBase& db, EImportType type, wxWindow* owner, const wxString& path,
                       const ImportAskDuplicate& ask);
};
