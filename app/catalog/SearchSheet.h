#pragma once

// The search sheet: the pages CD and Lieder that edit a selection. It
// searches nothing; the caller runs the query with the edited selection.
// The selection changes only when the sheet ends with OK.
//
//     CSearchSheet sheet(325, parent, 0);
//     if (sheet.EditSelection(&filter, &db) == wxID_OK)
//         Refresh();

#include "catalog/SearchValues.h"

#include <wx/propdlg.h>

#include <array>

class CDataBase;
class CGridListCtrl;
class CSearchCDDlg;
class CSearchTracksDlg;
class CSelection;
class wxTextCtrl;

class CSearchSheet : public wxPropertySheetDialog
{
public:
    // firstPage: 0 the CD page, 1 the track page.
    CSearchSheet(unsigned captionId, wxWindow* parent, int firstPage = 0);

    // Loads the selection into the pages and runs the sheet; on wxID_OK the
    // values go back into the selection, on wxID_CANCEL it stays as it was.
    // The catalog must be open.
    int EditSelection(CSelection* selection, CDataBase* db);

    // What OK does: each page checks and takes its values; false, with the
    // refusing page shown, when one refuses.
    bool Confirm();

    CSearchCDDlg* GetCDPage() const { return m_pCDPage; }
    CSearchTracksDlg* GetTracksPage() const { return m_pTracksPage; }
    const CSearchValues& GetValues() const { return m_Values; }

private:
    void OnOK(wxCommandEvent& event);

    CSearchValues m_Values;
    CSearchCDDlg* m_pCDPage = nullptr;
    CSearchTracksDlg* m_pTracksPage = nullptr;
};

// The user-field grid of a search page: column "Field" (not edited) and
// "Value" (edited in place), one row per field with a caption.
void InitSearchFieldGrid(CGridListCtrl* grid, const std::array<wxString, 5>& captions,
                         const std::array<wxString, 5>& values);
// Ends a running edit and gives each field the text of its row; a field
// without a row gets the empty text.
void ReadSearchFieldGrid(CGridListCtrl* grid, std::array<wxString, 5>& values);
// Check a time or date field before its text is used: when it is no valid
// time, or no date of the catalog's date format, a message, and the field
// shown and selected.
bool CheckSearchTimeField(wxTextCtrl* edit);
bool CheckSearchDateField(wxTextCtrl* edit, const CDataBase* db);
