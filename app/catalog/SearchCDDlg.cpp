/*
 * One page of the search sheet, editing an SSearchCDValues that the sheet owns. The constructor
 * only lays out the controls. Init has to run before the page is used, because it stores the
 * catalog that TakeValues and the codes button use, fills the type, category and medium lists and
 * copies the values into the controls. TakeValues checks the length and date fields first and
 * writes the values back only when every check passes.
 */
#include "catalog/SearchCDDlg.h"

#include "DataBase.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "catalog/SearchPageLayout.h"
#include "catalog/SearchSheet.h"
#include "catalog/SearchValues.h"

#include <wx/choice.h>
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
    // An empty or unknown name selects entry 0, the all entry that Init appends first; the lookup
    // is case-sensitive.
    const int index = name.empty() ? wxNOT_FOUND : list->FindString(name, true);
    list->SetSelection(index != wxNOT_FOUND ? index : 0);
}

wxString ChosenText(const wxChoice* list)
{
    const int index = list->GetSelection();
    // No selection gives an empty string; choosing the all entry stores its text, which SelectName
    // finds again at index 0.
    return index == wxNOT_FOUND ? wxString() : list->GetString(static_cast<unsigned>(index));
}
} // namespace

CSearchCDDlg::CSearchCDDlg(wxWindow* parent, SSearchCDValues& values) : wxPanel(parent, wxID_ANY), m_Values(values)
{
    CSearchPageLayout layout(this);
    layout.Label("CD-T&yp:");
    m_pCDType = new wxChoice(this, ID_CD_TYPE);
    layout.Wide(m_pCDType);
    layout.Label("&Interpret / Titel 1:");
    m_pArtist = layout.WideEdit(ID_ARTIST, 100);
    layout.Label("&Titel / Titel 2:");
    m_pTitle = layout.WideEdit(ID_TITLE, 100);
    layout.Label(wxString::FromUTF8("&Gesamtlänge von:"));
    m_pLengthFrom = layout.Edit(ID_LENGTH_FROM, 10);
    layout.Label("bis:");
    m_pLengthTo = layout.Edit(ID_LENGTH_TO, 10);
    layout.Label("Anzahl &Lieder von:");
    m_pTracksFrom = layout.Edit(ID_TRACKS_FROM, 0);
    layout.Label("bis:");
    m_pTracksTo = layout.Edit(ID_TRACKS_TO, 0);
    // The date label starts without text; Init has the catalog set it.
    m_pDateLabel = layout.Label(wxString(), ID_DATE_LABEL);
    m_pDateFrom = layout.Edit(ID_DATE_FROM, 10);
    layout.Label("bis:");
    m_pDateTo = layout.Edit(ID_DATE_TO, 10);
    layout.Label("&Archiv #:");
    m_pArchive = layout.WideEdit(ID_ARCHIVE, 0);
    layout.Label("&Kategorie:");
    m_pCategory = new wxChoice(this, ID_CATEGORY);
    layout.Wide(m_pCategory);
    layout.Label("&Medium:");
    m_pMedium = new wxChoice(this, ID_MEDIUM);
    layout.Wide(m_pMedium);
    layout.Label("Ko&mmentar:");
    m_pComment = layout.WideEdit(ID_COMMENT, 100);
    // The layout's last row holds the codes button and the user field grid.
    m_pFields = layout.Finish(ID_CODES, "Kennzeichen...", ID_FIELDS);

    Bind(wxEVT_BUTTON, &CSearchCDDlg::OnCodes, this, ID_CODES);
}

void CSearchCDDlg::Init(CDataBase* db)
{
    m_pDataBase = db;
    m_pCDType->Clear();
    // The type list holds these three texts in this order, and nCDType is the index into it.
    for (unsigned id : {kAll, kNoSampler, kOnlySampler})
        m_pCDType->Append(get_string(static_cast<int>(id)));
    const int type = m_Values.nCDType;
    // A stored type outside 0 to 2 leaves no entry selected, and TakeValues then stores
    // wxNOT_FOUND.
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
    // The checks run before any value is written, so a refused time or date leaves m_Values as it
    // was; the track count fields are not checked.
    if (!CheckSearchTimeField(m_pLengthFrom) || !CheckSearchTimeField(m_pLengthTo) ||
        !CheckSearchDateField(m_pDateFrom, m_pDataBase) || !CheckSearchDateField(m_pDateTo, m_pDataBase))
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
    // The code expression is edited in place at once, independent of TakeValues.
    EditSearchCodes(m_pDataBase, this, m_Values.strCodes);
}
