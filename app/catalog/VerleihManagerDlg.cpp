/*
 * Lists the catalog's loans in a sortable grid, one row per loan, and lets the user edit a loan or
 * record a return. FillList rebuilds every row from ReadAll in the current sort column, stores
 * each CD id as item data and colours overdue loans red. SelectedCD reads that id back for the
 * actions. Editing goes through LendCD and refills the list unless cancelled. A return asks first,
 * calls Return and removes only that row. Both action buttons are enabled only while a row is
 * selected.
 */
#include "catalog/VerleihManagerDlg.h"

#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "catalog/LendCD.h"
#include "catalog/VerleihInfo.h"
#include "ui/ListColumns.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
// Header string id and starting width of one column.
struct SColumn
{
    int stringId;
    int width;
};
// Sized by SortColumnCount, so each column index is also a sort column for ReadAll.
const SColumn kColumns[CLoanBook::SortColumnCount] = {{5, 80}, {6, 80}, {515, 90}, {516, 80}, {517, 90}, {110, 50}};

wxString DateText(const wxDateTime& date)
{
    // A missing date shows as "-".
    return date.IsValid() ? CMisc::GetLocalDate(date) : wxString("-");
}
} // namespace

CVerleihManagerDlg::CVerleihManagerDlg(CDataBase* db, int overdue, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Verleih-Manager", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pDataBase(db), m_Loans(*db), m_bOverdue(overdue)
{
    m_pList = new CGridListCtrl(this, ID_LIST, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(520, 260),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    int listWidth = 0;
    for (int c = 0; c < CLoanBook::SortColumnCount; ++c)
    {
        // The two date columns (lent on, return date) fit a whole date.
        const wxString header = get_string(kColumns[c].stringId);
        // Columns 3 and 4 also get a sample date text for the width; the others pass an empty
        // text.
        const wxString sample = c == 3 || c == 4 ? SampleDateText() : wxString();
        const int width = FittingColumnWidth(*m_pList, kColumns[c].width, header, sample);
        m_pList->AppendColumn(header, wxLIST_FORMAT_LEFT, width);
        listWidth += width;
    }
    // At least 520 pixels, otherwise the sum of the columns plus 8.
    m_pList->SetInitialSize(wxSize(std::max(520, listWidth + 8), 260));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_RETURN, wxString::FromUTF8("&Rückgabe")));
    buttons->Add(new wxButton(this, ID_PROPERTIES, "&Eigenschaften..."), 0, wxLEFT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);

    m_pList->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SetSortColumn(e.GetColumn()); });
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSelectedLoan(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditSelectedLoan(); }, ID_PROPERTIES);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ReturnSelectedCD(); }, ID_RETURN);
    FillList();
}

void CVerleihManagerDlg::SetSortColumn(int column)
{
    // Clicks outside the known columns leave the sort as it is.
    if (column < 0 || column >= CLoanBook::SortColumnCount)
        return;
    m_nSortColumn = column;
    FillList();
}

void CVerleihManagerDlg::FillList()
{
    // A full rebuild drops the selection, which is why the buttons are updated at the end.
    m_pList->DeleteAllItems();
    const wxDateTime today = wxDateTime::Today();
    for (const SLoan& loan : m_Loans.ReadAll(m_nSortColumn))
    {
        long row = m_pList->InsertItem(m_pList->GetItemCount(), loan.m_strArtist);
        m_pList->SetItem(row, 1, loan.m_strTitle);
        m_pList->SetItem(row, 2, loan.m_strLentTo);
        m_pList->SetItem(row, 3, DateText(loan.m_LentOn));
        m_pList->SetItem(row, 4, DateText(loan.m_ReturnDate));
        m_pList->SetItem(row, 5, loan.m_strComment);
        // The CD id kept here is what SelectedCD returns for the row.
        m_pList->SetItemData(row, loan.m_IDCD);
        if (CLoanBook::IsOverdue(loan, today))
            m_pList->SetTextColor(row, *wxRED);
    }
    UpdateButtons();
}

void CVerleihManagerDlg::UpdateButtons()
{
    const bool selected = m_pList->GetCurSel() >= 0;
    FindWindow(ID_RETURN)->Enable(selected);
    FindWindow(ID_PROPERTIES)->Enable(selected);
}

long CVerleihManagerDlg::SelectedCD(long* row) const
{
    long selected = m_pList->GetCurSel();
    if (row)
        *row = selected;
    // Returns 0 when nothing is selected; callers test the row, not the id.
    return selected >= 0 ? static_cast<long>(m_pList->GetItemData(selected)) : 0;
}

void CVerleihManagerDlg::EditSelectedLoan()
{
    long row = -1;
    const long idcd = SelectedCD(&row);
    if (row < 0)
        return;
    // Any result but cancel refills the list, since the loan may have changed.
    if (LendCD(*m_pDataBase, idcd, m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1), this) != wxID_CANCEL)
        FillList();
}

void CVerleihManagerDlg::ReturnSelectedCD()
{
    long row = -1;
    const long idcd = SelectedCD(&row);
    if (row < 0 || !AskCDReturned(m_pList->GetItemText(row, 0), m_pList->GetItemText(row, 1)))
        return;
    // If the return fails, an error is shown and the row stays.
    if (!m_Loans.Return(idcd))
    {
        ErrorResBox(this, 39602);
        return;
    }
    // Only this row goes; the selection is gone, so the buttons turn off.
    m_pList->DeleteItem(row);
    UpdateButtons();
}
