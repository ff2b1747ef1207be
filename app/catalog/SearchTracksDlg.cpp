/*
 * Builds the track page's controls in grid order, fills them from the track values on Init, and
 * writes them back in TakeValues once both length fields pass the time check. The values are a
 * reference into the sheet's CSearchValues, so the sheet sees what TakeValues writes. The codes
 * button edits that struct's code expression directly through the codes dialog, using the catalog
 * remembered by Init.
 */
#include "catalog/SearchTracksDlg.h"

#include "DataBase.h"
#include "GridListCtrl.h"
#include "catalog/SearchPageLayout.h"
#include "catalog/SearchSheet.h"
#include "catalog/SearchValues.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// The time fields hold what the CD page's hold, so a time text stays far
// within what the conversion takes.
constexpr unsigned long kTimeLimit = 10;
} // namespace

CSearchTracksDlg::CSearchTracksDlg(wxWindow* parent, SSearchTrackValues& values)
    : wxPanel(parent, wxID_ANY), m_Values(values)
{
    // Call order sets the grid: each Label plus WideEdit is one row, and Label, Edit, Label, Edit
    // put a from/to range on one row.
    CSearchPageLayout layout(this);
    layout.Label("&Interpret:");
    m_pArtist = layout.WideEdit(ID_ARTIST, 0);
    layout.Label("&Liedname:");
    m_pName = layout.WideEdit(ID_NAME, 100);
    layout.Label(wxString::FromUTF8("L&änge von:"));
    m_pLengthFrom = layout.Edit(ID_LENGTH_FROM, kTimeLimit);
    layout.Label("bis:");
    m_pLengthTo = layout.Edit(ID_LENGTH_TO, kTimeLimit);
    layout.Label("&BPM von:");
    m_pBpmFrom = layout.Edit(ID_BPM_FROM, 0);
    layout.Label("bis:");
    m_pBpmTo = layout.Edit(ID_BPM_TO, 0);
    layout.Label("Ko&mmentar:");
    m_pComment = layout.WideEdit(ID_COMMENT, 0);
    layout.Label("Lied&text:");
    m_pLyrics = layout.WideEdit(ID_LYRICS, 0);
    layout.Label("&Sounddatei:");
    m_pSoundFile = layout.WideEdit(ID_SOUND_FILE, 0);
    m_pFields = layout.Finish(ID_CODES, "Kenn&zeichen...", ID_FIELDS);

    Bind(wxEVT_BUTTON, &CSearchTracksDlg::OnCodes, this, ID_CODES);
}

void CSearchTracksDlg::Init(CDataBase* db)
{
    // The catalog is kept for the codes button, so Init has to run before the page is used.
    m_pDataBase = db;
    m_pArtist->ChangeValue(m_Values.strArtist);
    m_pName->ChangeValue(m_Values.strName);
    m_pLengthFrom->ChangeValue(m_Values.strLengthFrom);
    m_pLengthTo->ChangeValue(m_Values.strLengthTo);
    m_pBpmFrom->ChangeValue(m_Values.strBpmFrom);
    m_pBpmTo->ChangeValue(m_Values.strBpmTo);
    m_pComment->ChangeValue(m_Values.strComment);
    m_pLyrics->ChangeValue(m_Values.strLyrics);
    m_pSoundFile->ChangeValue(m_Values.strSoundFile);
    // The captions come from the catalog's track fields; a field with no caption gets no grid row.
    InitSearchFieldGrid(m_pFields, db->m_strTrackFields, m_Values.strFields);
}

bool CSearchTracksDlg::TakeValues()
{
    // Both length fields are checked before any value is copied, so a refusal leaves m_Values as
    // it was.
    if (!CheckSearchTimeField(m_pLengthFrom) || !CheckSearchTimeField(m_pLengthTo))
        return false;
    m_Values.strArtist = m_pArtist->GetValue();
    m_Values.strName = m_pName->GetValue();
    m_Values.strLengthFrom = m_pLengthFrom->GetValue();
    m_Values.strLengthTo = m_pLengthTo->GetValue();
    m_Values.strBpmFrom = m_pBpmFrom->GetValue();
    m_Values.strBpmTo = m_pBpmTo->GetValue();
    m_Values.strComment = m_pComment->GetValue();
    m_Values.strLyrics = m_pLyrics->GetValue();
    m_Values.strSoundFile = m_pSoundFile->GetValue();
    ReadSearchFieldGrid(m_pFields, m_Values.strFields);
    return true;
}

void CSearchTracksDlg::OnCodes(wxCommandEvent&)
{
    // On OK in the codes dialog the code text goes into m_Values at once; the selection itself
    // still changes only when the sheet stores on OK.
    EditSearchCodes(m_pDataBase, this, m_Values.strCodes);
}
