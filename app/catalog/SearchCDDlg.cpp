#include "catalog/SearchCDDlg.h"

#include "DataBase.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "catalog/SearchCodesDlg.h"
#include "catalog/SearchSheet.h"
#include "catalog/SearchValues.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr unsigned kAll = 370;
constexpr unsigned kNoSampler = 313;
constexpr unsigned kOnlySampler = 314;

// The entry equal to the name, else the all entry (the first).
void SelectName(wxChoice* list, const wxString& name)
{
    const int index = name.empty() ? wxNOT_FOUND : list->FindString(name, true);
    list->SetSelection(index != wxNOT_FOUND ? index : 0);
}

wxString ChosenText(const wxChoice* list)
{
    const int index = list->GetSelection();
    return index == wxNOT_FOUND ? wxString() : list->GetString(static_cast<unsigned>(index));
}
} // namespace

CSearchCDDlg::CSearchCDDlg(wxWindow* parent, SSearchCDValues& values) : wxPanel(parent, wxID_ANY), m_Values(values)
{
    // Labels in column 0, ranges in columns 1 and 3, single values across both.
    auto* grid = new wxGridBagSizer(4, 8);
    int row = 0;
    int column = 0;
    auto place = [&](wxWindow* window, int span, int flags)
    {
        grid->Add(window, wxGBPosition(row, column), wxGBSpan(1, span), flags);
        column += span;
        if (column >= 4)
        {
            column = 0;
            ++row;
        }
    };
    auto label = [&](const wxString& text, wxWindowID id = wxID_ANY)
    {
        auto* l = new wxStaticText(this, id, text);
        place(l, 1, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    auto edit = [&](wxWindowID id, unsigned long limit)
    {
        auto* e = new wxTextCtrl(this, id);
        if (limit)
            e->SetMaxLength(limit);
        place(e, 1, wxEXPAND);
        return e;
    };
    auto wide = [&](wxWindow* control) { place(control, 3, wxEXPAND); };

    label("CD-T&yp:");
    m_pCDType = new wxChoice(this, ID_CD_TYPE);
    wide(m_pCDType);
    label("&Interpret / Titel 1:");
    m_pArtist = new wxTextCtrl(this, ID_ARTIST);
    m_pArtist->SetMaxLength(100);
    wide(m_pArtist);
    label("&Titel / Titel 2:");
    m_pTitle = new wxTextCtrl(this, ID_TITLE);
    m_pTitle->SetMaxLength(100);
    wide(m_pTitle);
    label(wxString::FromUTF8("&Gesamtlänge von:"));
    m_pLengthFrom = edit(ID_LENGTH_FROM, 10);
    label("bis:");
    m_pLengthTo = edit(ID_LENGTH_TO, 10);
    label("Anzahl &Lieder von:");
    m_pTracksFrom = edit(ID_TRACKS_FROM, 0);
    label("bis:");
    m_pTracksTo = edit(ID_TRACKS_TO, 0);
    m_pDateLabel = label(wxString(), ID_DATE_LABEL);
    m_pDateFrom = edit(ID_DATE_FROM, 10);
    label("bis:");
    m_pDateTo = edit(ID_DATE_TO, 10);
    label("&Archiv #:");
    m_pArchive = new wxTextCtrl(this, ID_ARCHIVE);
    wide(m_pArchive);
    label("&Kategorie:");
    m_pCategory = new wxChoice(this, ID_CATEGORY);
    wide(m_pCategory);
    label("&Medium:");
    m_pMedium = new wxChoice(this, ID_MEDIUM);
    wide(m_pMedium);
    label("Ko&mmentar:");
    m_pComment = new wxTextCtrl(this, ID_COMMENT);
    m_pComment->SetMaxLength(100);
    wide(m_pComment);
    column = 1;
    place(new wxButton(this, ID_CODES, "Kennzeichen..."), 3, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Benutzerdefinierte Felder:"), 0, wxLEFT | wxRIGHT, 8);
    m_pFields = new CGridListCtrl(this, ID_FIELDS, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(420, 110));
    top->Add(m_pFields, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, &CSearchCDDlg::OnCodes, this, ID_CODES);
}

void CSearchCDDlg::Init(CDataBase* db)
{
    m_pDataBase = db;
    m_pCDType->Clear();
    for (unsigned id : {kAll, kNoSampler, kOnlySampler})
        m_pCDType->Append(get_string(static_cast<int>(id)));
    const int type = m_Values.nCDType;
    m_pCDType->SetSelection(type >= 0 && type < 3 ? type : wxNOT_FOUND);

    m_pCategory->Clear();
    m_pCategory->Append(SearchAllEntry());
    db->AddCategoriesToComboBox(m_pCategory, 0);
    SelectName(m_pCategory, m_Values.strCategory);
    m_pMedium->Clear();
    m_pMedium->Append(SearchAllEntry());
    db->AddMediaToComboBox(m_pMedium, 0);
    SelectName(m_pMedium, m_Values.strMedium);

    db->SetDateText(m_pDateLabel);
    m_pArtist->ChangeValue(m_Values.strArtist);
    m_pTitle->ChangeValue(m_Values.strTitle);
    m_pLengthFrom->ChangeValue(m_Values.strLengthFrom);
    m_pLengthTo->ChangeValue(m_Values.strLengthTo);
    m_pTracksFrom->ChangeValue(m_Values.strTracksFrom);
    m_pTracksTo->ChangeValue(m_Values.strTracksTo);
    m_pDateFrom->ChangeValue(m_Values.strDateFrom);
    m_pDateTo->ChangeValue(m_Values.strDateTo);
    m_pArchive->ChangeValue(m_Values.strArchiveNumber);
    m_pComment->ChangeValue(m_Values.strComment);
    InitSearchFieldGrid(m_pFields, db->m_strCDFields, m_Values.strFields);
}

bool CSearchCDDlg::TakeValues()
{
    if (!CheckSearchTimeField(m_pLengthFrom, m_pLengthFrom->GetValue()) ||
        !CheckSearchTimeField(m_pLengthTo, m_pLengthTo->GetValue()))
        return false;
    m_Values.nCDType = m_pCDType->GetSelection();
    m_Values.strArtist = m_pArtist->GetValue();
    m_Values.strTitle = m_pTitle->GetValue();
    m_Values.strLengthFrom = m_pLengthFrom->GetValue();
    m_Values.strLengthTo = m_pLengthTo->GetValue();
    m_Values.strTracksFrom = m_pTracksFrom->GetValue();
    m_Values.strTracksTo = m_pTracksTo->GetValue();
    m_Values.strDateFrom = m_pDateFrom->GetValue();
    m_Values.strDateTo = m_pDateTo->GetValue();
    m_Values.strArchiveNumber = m_pArchive->GetValue();
    m_Values.strCategory = ChosenText(m_pCategory);
    m_Values.strMedium = ChosenText(m_pMedium);
    m_Values.strComment = m_pComment->GetValue();
    ReadSearchFieldGrid(m_pFields, m_Values.strFields);
    return true;
}

void CSearchCDDlg::OnCodes(wxCommandEvent&)
{
    CSearchCodesDlg dialog(m_pDataBase, this);
    dialog.SetExpression(m_Values.strCodes);
    if (dialog.ShowModal() == wxID_OK)
        m_Values.strCodes = dialog.GetExpression();
}
