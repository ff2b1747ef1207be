/*
 * Runs a two-page property sheet that edits a selection's search criteria, and holds the helpers
 * the pages share for the user-field grid and for refusing a bad time or date. The sheet owns one
 * CSearchValues, and each page holds a reference to its part. EditSelection loads the selection
 * into it before the pages' Init copy it into their controls; on OK each page's TakeValues copies
 * the controls back before Store writes the selection. A static initializer registers the sheet as
 * the installed selection editor.
 */
#include "catalog/SearchSheet.h"

#include "DataBase.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "catalog/SearchCDDlg.h"
#include "catalog/SearchTracksDlg.h"
#include "ui/SelectionEditor.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
constexpr unsigned kBadTime = 29001;
constexpr unsigned kBadDate = 69;
constexpr unsigned kFieldCaption = 501;
constexpr unsigned kValueCaption = 502;

// The sheet is the selection editor of the rooms that do not include the
// catalog (print dialog, text export).
[[maybe_unused]] const bool kSearchSheetInstalled = [] {
    InstalledSelectionEditor() = [](wxWindow* parent, unsigned caption, int firstPage, CSelection* selection,
                                    CDataBase* db) {
        // Each call builds a fresh sheet on the stack, so nothing of one run carries into the
        // next.
        CSearchSheet sheet(caption, parent, firstPage);
        return sheet.EditSelection(selection, db);
    };
    return true;
}();
} // namespace

CSearchSheet::CSearchSheet(unsigned captionId, wxWindow* parent, int firstPage)
    : wxPropertySheetDialog(parent, wxID_ANY, get_string(static_cast<int>(captionId)), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    CreateButtons(wxOK | wxCANCEL);
    if (wxWindow* cancel = FindWindow(wxID_CANCEL))
        cancel->SetLabel("Abbrechen");
    wxBookCtrlBase* book = GetBookCtrl();
    m_pCDPage = new CSearchCDDlg(book, m_Values.m_CD);
    m_pTracksPage = new CSearchTracksDlg(book, m_Values.m_Track);
    book->AddPage(m_pCDPage, "   CD   ");
    book->AddPage(m_pTracksPage, "   Lieder   ");
    // Out-of-range page numbers are clamped: -1 opens the CD page, 5 the track page.
    book->ChangeSelection(static_cast<size_t>(std::clamp(firstPage, 0, 1)));
    LayoutDialog();
    // OK is bound here so Confirm runs first and EndModal follows only when both pages accept.
    Bind(wxEVT_BUTTON, &CSearchSheet::OnOK, this, wxID_OK);
}

int CSearchSheet::EditSelection(CSelection* selection, CDataBase* db)
{
    // A missing selection or catalog returns wxID_CANCEL without showing the sheet.
    if (!selection || !db)
        return wxID_CANCEL;
    // Load must come before the pages' Init, which copy m_Values into their controls.
    m_Values.Load(*selection);
    m_pCDPage->Init(db);
    m_pTracksPage->Init(db);
    const int result = ShowModal();
    if (result == wxID_OK)
        m_Values.Store(*selection);
    return result;
}

bool CSearchSheet::Confirm()
{
    // The CD page is checked first; when it refuses, the track page is not checked and the CD page
    // comes to front.
    if (!m_pCDPage->TakeValues())
    {
        GetBookCtrl()->ChangeSelection(0);
        return false;
    }
    if (!m_pTracksPage->TakeValues())
    {
        GetBookCtrl()->ChangeSelection(1);
        return false;
    }
    return true;
}

void CSearchSheet::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}

void InitSearchFieldGrid(CGridListCtrl* grid, const std::array<wxString, 5>& captions,
                         const std::array<wxString, 5>& values)
{
    grid->DeleteAllItems();
    grid->DeleteAllColumns();
    grid->InsertColumn(0, get_string(kFieldCaption), wxLIST_FORMAT_LEFT, 100);
    // The value column takes the rest of the client width, at least 60: a client width of 420
    // gives 320, 130 gives 60.
    grid->InsertColumn(1, get_string(kValueCaption), wxLIST_FORMAT_LEFT, std::max(60, grid->GetClientSize().x - 100));
    grid->SetColumnFlags(0, GRIDCOLUMN_NO_EDIT);
    grid->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    for (size_t field = 0; field < captions.size(); ++field)
    {
        // Fields without a caption get no row, so captions {A, empty, C, ...} give two rows whose
        // item data are 0 and 2.
        if (captions[field].empty())
            continue;
        const long row = grid->InsertItem(grid->GetItemCount(), captions[field]);
        grid->SetItem(row, 1, values[field]);
        // Each row stays bound to its field.
        grid->SetItemData(row, static_cast<long>(field));
    }
}

void ReadSearchFieldGrid(CGridListCtrl* grid, std::array<wxString, 5>& values)
{
    // The in-place edit is closed first so its text is in the row before the rows are read.
    grid->CloseEditWindow();
    for (wxString& value : values)
        value.clear();
    for (long row = 0; row < grid->GetItemCount(); ++row)
    {
        const auto field = static_cast<size_t>(grid->GetItemData(row));
        // Item data outside 0 to 4 are skipped.
        if (field < values.size())
            values[field] = grid->GetItemText(row, 1);
    }
}

namespace
{
// The refused field's page comes to the front before the message, and the
// field is selected after it, so that what the user types replaces it.
template <typename ShowMessage> bool RefuseSearchField(wxTextCtrl* edit, ShowMessage showMessage)
{
    wxWindow* page = edit->GetParent();
    // The page comes to front only when the edit's parent sits directly in a book control;
    // elsewhere the message shows without a page change.
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(page ? page->GetParent() : nullptr))
    {
        const int index = book->FindPage(page);
        if (index != wxNOT_FOUND)
            book->ChangeSelection(static_cast<size_t>(index));
    }
    showMessage(wxGetTopLevelParent(edit));
    edit->SetFocus();
    edit->SelectAll();
    return false;
}
} // namespace

bool CheckSearchTimeField(wxTextCtrl* edit)
{
    const wxString text = edit->GetValue();
    if (IsValidSearchTime(text))
        return true;
    // The text is captured before the message so the box shows what was refused.
    return RefuseSearchField(edit, [&](wxWindow* owner) { ErrorResBox(owner, kBadTime, text); });
}

bool CheckSearchDateField(wxTextCtrl* edit, const CDataBase* db)
{
    // Without a catalog the date is taken unchecked.
    if (!db || db->DateCheckSearchBound(edit->GetValue()))
        return true;
    // The CD editor's message on a date it cannot take.
    return RefuseSearchField(edit, [&](wxWindow*) { WarningResBox(kBadDate, db->GetDateFormatString()); });
}
