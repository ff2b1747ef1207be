#pragma once

// The one editor of a selection, the catalog's search sheet, as the rooms
// that never include the catalog reach it (the print dialog, the text
// export): the catalog installs it, they run it through here.

#include <wx/defs.h>

#include <functional>

class CDataBase;
class CSelection;
class wxWindow;

// Edits the selection on the open catalog in a sheet titled with string
// caption, opening on firstPage (0 the CD page, 1 the track page); the
// sheet's result, wxID_OK or wxID_CANCEL.
using SelectionEditor =
    std::function<int(wxWindow* parent, unsigned caption, int firstPage, CSelection* selection, CDataBase* db)>;

// The installed editor (empty until the catalog installs its own).
inline SelectionEditor& InstalledSelectionEditor()
{
    static SelectionEditor editor;
    return editor;
}

inline int EditSelection(wxWindow* parent, unsigned caption, int firstPage, CSelection* selection, CDataBase* db)
{
    const SelectionEditor& editor = InstalledSelectionEditor();
    return editor ? editor(parent, caption, firstPage, selection, db) : wxID_CANCEL;
}
