/*
 * Lays out a search page on a four-column grid bag sizer, filling cells left to right and wrapping
 * to the next row when a row's spans reach four columns. Controls land in the order the methods
 * are called, so a page builds its rows by its call sequence. It ends with Finish, which adds the
 * codes button and the field list and gives the page its sizer.
 */
#include "catalog/SearchPageLayout.h"

#include "GridListCtrl.h"
#include "catalog/SearchCodesDlg.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kColumns = 4;
}

CSearchPageLayout::CSearchPageLayout(wxWindow* page) : m_pPage(page), m_pGrid(new wxGridBagSizer(4, 8)) {}

void CSearchPageLayout::Place(wxWindow* window, int span, int flags)
{
    m_pGrid->Add(window, wxGBPosition(m_nRow, m_nColumn), wxGBSpan(1, span), flags);
    // Spans add up per row: a label (1) and a wide edit (3) fill one row, as do label, edit,
    // label, edit.
    m_nColumn += span;
    if (m_nColumn >= kColumns)
    {
        m_nColumn = 0;
        ++m_nRow;
    }
}

wxStaticText* CSearchPageLayout::Label(const wxString& text, wxWindowID id)
{
    auto* label = new wxStaticText(m_pPage, id, text);
    Place(label, 1, wxALIGN_CENTER_VERTICAL);
    return label;
}

wxTextCtrl* CSearchPageLayout::NewEdit(wxWindowID id, unsigned long limit)
{
    auto* edit = new wxTextCtrl(m_pPage, id);
    // A limit of 0 sets no maximum length.
    if (limit)
        edit->SetMaxLength(limit);
    return edit;
}

wxTextCtrl* CSearchPageLayout::Edit(wxWindowID id, unsigned long limit)
{
    wxTextCtrl* edit = NewEdit(id, limit);
    Place(edit, 1, wxEXPAND);
    return edit;
}

wxTextCtrl* CSearchPageLayout::WideEdit(wxWindowID id, unsigned long limit)
{
    wxTextCtrl* edit = NewEdit(id, limit);
    Wide(edit);
    return edit;
}

void CSearchPageLayout::Wide(wxWindow* control)
{
    Place(control, kColumns - 1, wxEXPAND);
}

CGridListCtrl* CSearchPageLayout::Finish(wxWindowID codesId, const wxString& codesText, wxWindowID fieldsId)
{
    // The button starts in column 1, under the value columns, and spans to the row's end.
    m_nColumn = 1;
    Place(new wxButton(m_pPage, codesId, codesText), kColumns - 1, 0);
    // Only the edit columns 1 and 3 grow when the page widens; the label columns keep their width.
    m_pGrid->AddGrowableCol(1);
    m_pGrid->AddGrowableCol(3);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pGrid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(m_pPage, wxID_ANY, "Benutzerdefinierte Felder:"), 0, wxLEFT | wxRIGHT, 8);
    auto* fields = new CGridListCtrl(m_pPage, fieldsId, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(420, 110));
    top->Add(fields, 1, wxEXPAND | wxALL, 8);
    m_pPage->SetSizerAndFit(top);
    return fields;
}

void EditSearchCodes(CDataBase* db, wxWindow* parent, wxString& codes)
{
    CSearchCodesDlg dialog(db, parent);
    // The lists are filled before the modal run, so the dialog opens showing the current codes.
    dialog.SetExpression(codes);
    if (dialog.ShowModal() == wxID_OK)
        codes = dialog.GetExpression();
}
