/*
 * Puts a one-page property sheet over the catalog object. On the dialog's init event, InitPage
 * copies the date caption, the date format and ten field captions and types into controls. OK runs
 * Confirm, which writes the controls back through the page's OnOK, then ends the dialog. CaptionOf
 * and TypeOf map field indexes 0 to 4 to the CD arrays and 5 to 9 to the track arrays. They return
 * references, so loading and storing share one mapping.
 */
#include "catalog/DataBaseOptionsSheet.h"

#include "DataBase.h"
#include "MessageBoxes.h"

#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
constexpr int kDateCaption = 1159;
constexpr int kDateFormat = 1134;
// Caption edits and type lists of CD fields 1-5, then track fields 1-5.
constexpr std::array<int, 10> kCaptionIds = {1188, 1189, 1192, 1193, 1194, 1190, 1191, 1195, 1196, 1197};
constexpr std::array<int, 10> kTypeIds = {1086, 1087, 1088, 1089, 1090, 1091, 1092, 1093, 1094, 1095};
const char* const kLabels[10] = {
    "&1. CD-Feld:",    "&2. CD-Feld:",    "&3. CD-Feld:",    "&4. CD-Feld:",    "&5. CD-Feld:",
    "1. &Titel-Feld:", "2. T&itel-Feld:", "3. Tit&el-Feld:", "4. Tite&l-Feld:", "5. Titel-&Feld:"};
// The list order of the types; the index is the stored type byte.
constexpr std::array<int, 5> kTypeTexts = {534, 535, 537, 536, 538};

wxString& CaptionOf(CDataBase& db, int field)
{
    // Field 7, for example, is m_strTrackFields[2].
    return field < 5 ? db.m_strCDFields[static_cast<size_t>(field)]
                     : db.m_strTrackFields[static_cast<size_t>(field - 5)];
}

uint8_t& TypeOf(CDataBase& db, int field)
{
    return field < 5 ? db.m_cCDFieldTypes[static_cast<size_t>(field)]
                     : db.m_cTrackFieldTypes[static_cast<size_t>(field - 5)];
}
} // namespace

CDataBaseOptionsPage::CDataBaseOptionsPage(wxWindow* parent, CDataBase* db) : wxPanel(parent), m_pDataBase(db)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Datenbank-Felder:");
    // Controls are created as children of the static box, which wxStaticBoxSizer expects for its
    // contents.
    wxWindow* area = box->GetStaticBox();
    // Three columns: label, caption edit and type list. The two date rows put a spacer in the
    // third column to keep the grid aligned.
    auto* grid = new wxFlexGridSizer(3, 4, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(area, wxID_ANY, "&Datum-Feld:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pDateCaption = new wxTextCtrl(area, kDateCaption, wxString(), wxDefaultPosition, wxSize(220, -1));
    // SetMaxLength only limits typing. Loading and storing also cut with Left, because a stored
    // caption may be longer.
    m_pDateCaption->SetMaxLength(kMaxCaption);
    grid->Add(m_pDateCaption, 1, wxEXPAND);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(area, wxID_ANY, "F&ormat des Datum-Feldes:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pDateFormat = new wxChoice(area, kDateFormat);
    for (const char* format : {"TT.MM.JJJJ", "MM.JJJJ", "JJJJ", "<Frei>"})
        m_pDateFormat->Append(format);
    grid->Add(m_pDateFormat, 1, wxEXPAND);
    grid->AddSpacer(0);
    for (int field = 0; field < 10; ++field)
    {
        auto i = static_cast<size_t>(field);
        grid->Add(new wxStaticText(area, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_Captions[i] = new wxTextCtrl(area, kCaptionIds[i]);
        m_Captions[i]->SetMaxLength(kMaxCaption);
        grid->Add(m_Captions[i], 1, wxEXPAND);
        m_Types[i] = new wxChoice(area, kTypeIds[i]);
        grid->Add(m_Types[i], 0, wxEXPAND);
    }
    box->Add(grid, 1, wxEXPAND | wxALL, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 6);
    SetSizer(top);
}

void CDataBaseOptionsPage::InitPage()
{
    CDataBase& db = *m_pDataBase;
    m_pDateCaption->ChangeValue(db.m_strDateField.Left(kMaxCaption));
    // A stored format past the list falls back to entry 0. For example, 7 with four entries
    // selects "TT.MM.JJJJ".
    m_pDateFormat->SetSelection(db.m_cDateFormat < m_pDateFormat->GetCount() ? db.m_cDateFormat : 0);
    for (int field = 0; field < 10; ++field)
    {
        auto i = static_cast<size_t>(field);
        const wxString& caption = CaptionOf(db, field);
        m_Captions[i]->ChangeValue(caption.Left(kMaxCaption));
        // Cleared so repeated InitPage calls do not stack the type texts.
        m_Types[i]->Clear();
        for (int text : kTypeTexts)
            m_Types[i]->Append(get_string(text));
        uint8_t type = TypeOf(db, field);
        // With an empty caption or an out-of-range type byte, the list stays unselected. OnOK then
        // leaves the stored type as it was.
        if (!caption.empty() && type < m_Types[i]->GetCount())
            m_Types[i]->SetSelection(type);
    }
}

void CDataBaseOptionsPage::OnOK()
{
    CDataBase& db = *m_pDataBase;
    db.m_strDateField = m_pDateCaption->GetValue().Left(kMaxCaption);
    // With no selection, the stored date format is kept.
    if (m_pDateFormat->GetSelection() != wxNOT_FOUND)
        db.m_cDateFormat = static_cast<uint8_t>(m_pDateFormat->GetSelection());
    for (int field = 0; field < 10; ++field)
    {
        auto i = static_cast<size_t>(field);
        // The caption is always written, even when empty, unlike the type below.
        CaptionOf(db, field) = m_Captions[i]->GetValue().Left(kMaxCaption);
        int type = m_Types[i]->GetSelection();
        if (type != wxNOT_FOUND)
            TypeOf(db, field) = static_cast<uint8_t>(type);
    }
}

CDataBaseOptionsSheet::CDataBaseOptionsSheet(CDataBase* db, wxWindow* parent) : m_pDataBase(db)
{
    // Two-step creation: the base is default-constructed and Create makes the window. LayoutDialog
    // has to follow the AddPage calls.
    Create(parent, wxID_ANY, get_string(376));
    CreateButtons(wxOK | wxCANCEL);
    // Relabels Cancel only if the button exists.
    if (wxWindow* cancel = FindWindow(wxID_CANCEL))
        cancel->SetLabel("Abbrechen");
    m_pPage = new CDataBaseOptionsPage(GetBookCtrl(), db);
    GetBookCtrl()->AddPage(m_pPage, "Felder");
    LayoutDialog();
    // Skip lets the dialog's default init handling run after InitPage.
    Bind(wxEVT_INIT_DIALOG, &CDataBaseOptionsSheet::OnInitDialog, this);
    // This handler does not skip the event, so the dialog's own OK handling does not run and the
    // values go through Confirm instead.
    Bind(wxEVT_BUTTON, &CDataBaseOptionsSheet::OnOK, this, wxID_OK);
}

void CDataBaseOptionsSheet::OnInitDialog(wxInitDialogEvent& event)
{
    m_pPage->InitPage();
    event.Skip();
}

bool CDataBaseOptionsSheet::Confirm()
{
    m_pPage->OnOK();
    // Always succeeds, so OK always closes the sheet.
    return true;
}

void CDataBaseOptionsSheet::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
