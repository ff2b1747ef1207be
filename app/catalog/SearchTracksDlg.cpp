#include "catalog/SearchTracksDlg.h"

#include "DataBase.h"
#include "GridListCtrl.h"
#include "catalog/SearchCodesDlg.h"
#include "catalog/SearchSheet.h"
#include "catalog/SearchValues.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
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
    auto label = [&](const wxString& text)
    { place(new wxStaticText(this, wxID_ANY, text), 1, wxALIGN_CENTER_VERTICAL); };
    auto edit = [&](wxWindowID id, unsigned long limit)
    {
        auto* e = new wxTextCtrl(this, id);
        if (limit)
            e->SetMaxLength(limit);
        place(e, 1, wxEXPAND);
        return e;
    };
    auto wide = [&](wxWindowID id, unsigned long limit)
    {
        auto* e = new wxTextCtrl(this, id);
        if (limit)
            e->SetMaxLength(limit);
        place(e, 3, wxEXPAND);
        return e;
    };

    label("&Interpret:");
    m_pArtist = wide(ID_ARTIST, 0);
    label("&Liedname:");
    m_pName = wide(ID_NAME, 100);
    label(wxString::FromUTF8("L&änge von:"));
    m_pLengthFrom = edit(ID_LENGTH_FROM, kTimeLimit);
    label("bis:");
    m_pLengthTo = edit(ID_LENGTH_TO, kTimeLimit);
    label("&BPM von:");
    m_pBpmFrom = edit(ID_BPM_FROM, 0);
    label("bis:");
    m_pBpmTo = edit(ID_BPM_TO, 0);
    label("Ko&mmentar:");
    m_pComment = wide(ID_COMMENT, 0);
    label("Lied&text:");
    m_pLyrics = wide(ID_LYRICS, 0);
    label("&Sounddatei:");
    m_pSoundFile = wide(ID_SOUND_FILE, 0);
    column = 1;
    place(new wxButton(this, ID_CODES, "Kenn&zeichen..."), 3, 0);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Benutzerdefinierte Felder:"), 0, wxLEFT | wxRIGHT, 8);
    m_pFields = new CGridListCtrl(this, ID_FIELDS, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(420, 110));
    top->Add(m_pFields, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, &CSearchTracksDlg::OnCodes, this, ID_CODES);
}

void CSearchTracksDlg::Init(CDataBase* db)
{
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
    InitSearchFieldGrid(m_pFields, db->m_strTrackFields, m_Values.strFields);
}

bool CSearchTracksDlg::TakeValues()
{
    if (!CheckSearchTimeField(m_pLengthFrom, m_pLengthFrom->GetValue()) ||
        !CheckSearchTimeField(m_pLengthTo, m_pLengthTo->GetValue()))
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
    CSearchCodesDlg dialog(m_pDataBase, this);
    dialog.SetExpression(m_Values.strCodes);
    if (dialog.ShowModal() == wxID_OK)
        m_Values.strCodes = dialog.GetExpression();
}
