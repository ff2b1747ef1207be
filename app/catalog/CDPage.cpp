/*
 * Builds the CD page as one boxed grid of labelled controls plus a grid of user fields, and keeps
 * public fields that mirror the CD. The sheet fills the fields; TransferToControls shows them and
 * TransferFromControls reads them back and checks them. OnKillActive only checks, while OnApply
 * also requires an artist and then WriteToCD stores the fields, the grid values and the clamped
 * track count in the CD. The buttons beside category, codes and cover open the category dialog, an
 * information box and a file dialog.
 */
#include "catalog/CDPage.h"

#include "AppServices.h"
#include "CD.h"
#include "CatalogText.h"
#include "Config.h"
#include "DataBase.h"
#include "FieldLengths.h"
#include "FileNames.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "catalog/ArtistEdit.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CodeLetters.h"
#include "catalog/EditCatDlg.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Control IDs; the button and checkbox IDs select the handlers bound in the constructor.
enum
{
    kSampler = 1174,
    kArtistLabel = 1141,
    kArtist = 1122,
    kTitleLabel = 1142,
    kTitle = 1008,
    kCategory = 1124,
    kCategories = 1148,
    kTracks = 1099,
    kDateLabel = 1010,
    kDate = 1125,
    kCodes = 1011,
    kChooseCodes = 1056,
    kArchive = 1257,
    kMedium = 1181,
    kComment = 1171,
    kCover = 1033,
    kChooseCover = 1144,
    kFields = 1385
};

// True only when settings exist and ask for a fixed text in a sampler's artist field; the field is
// then locked and filled with that text.
bool SamplerUsesText()
{
    CConfig* config = AppSettings();
    return config && config->m_SamplerUseText != 0;
}

// A name missing from the list selects the first entry: a CD whose medium is no longer listed
// shows the first medium.
void SelectByName(wxChoice* list, const wxString& name)
{
    int index = list->FindString(name);
    list->SetSelection(index != wxNOT_FOUND ? index : 0);
}

// Nothing selected reads as an empty string, which is what the CD then receives.
wxString SelectedText(const wxChoice* list)
{
    int index = list->GetSelection();
    return index == wxNOT_FOUND ? wxString() : list->GetString(static_cast<unsigned>(index));
}
} // namespace

CCDDataDlg::CCDDataDlg(wxWindow* parent, CCDDataSheet* sheet) : wxPanel(parent, wxID_ANY), m_pSheet(sheet)
{
    // Controls are made children of the static box, the parent a wxStaticBoxSizer expects for its
    // contents.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "CD-Informationen");
    wxWindow* area = box->GetStaticBox();
    // Two columns, labels and values; only the value column grows when the page widens.
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    auto label = [&](const wxString& text, wxWindowID id = wxID_ANY)
    {
        auto* l = new wxStaticText(area, id, text);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    // Puts the control and a narrow "..." button together in one value cell.
    auto withButton = [&](wxWindow* control, wxWindowID buttonId)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxButton(area, buttonId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0, wxLEFT, 4);
        grid->Add(row, 1, wxEXPAND);
    };

    // An empty label cell keeps the checkbox in the value column.
    grid->AddSpacer(0);
    m_pSampler = new wxCheckBox(area, kSampler, "&Sampler");
    grid->Add(m_pSampler);
    m_pArtistLabel = label("&Interpret:", kArtistLabel);
    m_pArtist = new CEditArtist(area, kArtist, wxSize(kArtistFieldWidth, -1));
    m_pArtist->SetMaxLength(field_length::kArtistName);
    grid->Add(m_pArtist, 1, wxEXPAND);
    m_pTitleLabel = label("&Titel:", kTitleLabel);
    m_pTitle = new wxTextCtrl(area, kTitle);
    m_pTitle->SetMaxLength(field_length::kCDTitle);
    grid->Add(m_pTitle, 1, wxEXPAND);
    label("&Kategorie:");
    m_pCategory = new wxChoice(area, kCategory);
    withButton(m_pCategory, kCategories);
    label("&Anzahl Lieder:");
    // The count runs from 1 to kMaxTracks and starts at 1.
    m_pTracks = new wxSpinCtrl(area, kTracks, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                               kMaxTracks, 1);
    // Room for the largest count beside GTK's two buttons.
    m_pTracks->SetInitialSize(m_pTracks->GetSizeFromTextSize(m_pTracks->GetTextExtent("9999")));
    grid->Add(m_pTracks);
    m_pDateLabel = label(wxString(), kDateLabel);
    m_pDate = new wxTextCtrl(area, kDate);
    grid->Add(m_pDate, 1, wxEXPAND);
    label("Kenn&zeichen:");
    m_pCodes = new wxTextCtrl(area, kCodes);
    KeepCodeLettersOnly(m_pCodes);
    withButton(m_pCodes, kChooseCodes);
    label("Archiv #:");
    m_pArchive = new wxTextCtrl(area, kArchive);
    grid->Add(m_pArchive, 1, wxEXPAND);
    label("Medium:");
    m_pMedium = new wxChoice(area, kMedium, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
    grid->Add(m_pMedium, 1, wxEXPAND);
    label("Ko&mmentar:");
    m_pComment = new wxTextCtrl(area, kComment);
    m_pComment->SetMaxLength(field_length::kCDComment);
    grid->Add(m_pComment, 1, wxEXPAND);
    label("CD-Co&ver:");
    m_pCover = new wxTextCtrl(area, kCover);
    m_pCover->SetMaxLength(256);
    withButton(m_pCover, kChooseCover);
    box->Add(grid, 0, wxEXPAND | wxALL, 6);
    box->Add(new wxStaticText(area, wxID_ANY, "Benutzerdefinierte Felder:"), 0, wxLEFT | wxTOP, 6);
    m_pFields = new CGridListCtrl(area, kFields, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(-1, 110));
    box->Add(m_pFields, 1, wxEXPAND | wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 6);
    // Laid out at once: a page not yet shown keeps its boxes at their
    // first few pixels, which GTK turns into negative sizes.
    SetSizerAndFit(top);

    Bind(wxEVT_CHECKBOX, &CCDDataDlg::OnSampler, this, kSampler);
    // ChangeValue sends no text event, so only typing, completion or the sampler's SetValue update
    // m_strArtist here; Skip lets other handlers of the event run as well.
    m_pArtist->Bind(wxEVT_TEXT,
                    [this](wxCommandEvent& event)
                    {
                        // The Tracks page shows it as the tracks' artist before OK.
                        m_strArtist = m_pArtist->GetValue();
                        event.Skip();
                    });
    Bind(wxEVT_BUTTON, &CCDDataDlg::OnChooseCodes, this, kChooseCodes);
    Bind(wxEVT_BUTTON, &CCDDataDlg::OnCategories, this, kCategories);
    Bind(wxEVT_BUTTON, &CCDDataDlg::OnChooseCover, this, kChooseCover);
}

// Out-of-range counts are pulled to the nearest bound: 0 becomes 1, and kMaxTracks + 5 becomes
// kMaxTracks.
int CCDDataDlg::ClampTrackCount(long typed)
{
    return static_cast<int>(std::clamp<long>(typed, 1, kMaxTracks));
}

int CCDDataDlg::GetTypedTrackCount() const
{
    return ClampTrackCount(m_pTracks->GetValue());
}

void CCDDataDlg::InitPage()
{
    CDataBase* db = m_pSheet->GetDataBase();
    // Runs while the lists are still empty, so it skips their selection; they are selected by name
    // once filled below.
    TransferToControls();
    m_pCodes->SetMaxLength(5);
    m_pArchive->SetMaxLength(20);

    m_pMedium->Clear();
    m_pCategory->Clear();
    if (db)
    {
        db->AddMediaToComboBox(m_pMedium, 1);
        db->AddCategoriesToComboBox(m_pCategory, 1);
    }
    SelectByName(m_pMedium, m_strMedium);
    SelectByName(m_pCategory, m_strCategory);

    // Tracks read from a disc keep the disc's count.
    CTrack* first = m_pCD && m_pCD->GetTrackCount() > 0 ? m_pCD->GetTrack(0) : nullptr;
    // The count can be typed only while the first track has no length.
    m_pTracks->Enable(!(first && first->m_dwLaenge != 0));

    // The grid is built anew on each start: one row per named user field among the five, and
    // m_FieldOfRow keeps each row's field. With only fields 0 and 3 named, rows 0 and 1 map to 0
    // and 3.
    m_pFields->DeleteAllItems();
    m_pFields->DeleteAllColumns();
    m_FieldOfRow.clear();
    m_pFields->SetDataBase(db);
    m_pFields->InsertColumn(0, get_string(501), wxLIST_FORMAT_LEFT, 100);
    // The value column takes what the name column leaves of the client width, but at least 60
    // pixels.
    m_pFields->InsertColumn(1, get_string(502), wxLIST_FORMAT_LEFT, std::max(60, m_pFields->GetClientSize().x - 100));
    m_pFields->SetColumnFlags(0, GRIDCOLUMN_NO_EDIT);
    m_pFields->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    if (db)
    {
        for (int field = 0; field < 5; ++field)
        {
            if (db->m_strCDFields[static_cast<size_t>(field)].empty())
                continue;
            long row = m_pFields->InsertItem(m_pFields->GetItemCount(), db->m_strCDFields[static_cast<size_t>(field)]);
            m_pFields->SetCellFormat(row, 1, db->m_cCDFieldTypes[static_cast<size_t>(field)]);
            m_FieldOfRow.push_back(field);
        }
    }
    RefreshUserFields();

    SetCDTitleText(m_bSampler, m_pArtistLabel, m_pTitleLabel);
    UpdateArtistLock();
    // Comes after every control is set up, so it reaches all of them.
    m_pSheet->ApplyReadOnly(this);
    m_pArtist->SetDataBase(db);
}

void CCDDataDlg::RefreshUserFields()
{
    for (size_t row = 0; row < m_FieldOfRow.size(); ++row)
    {
        // Without a CD every value is empty.
        wxString value = m_pCD ? m_pCD->m_szFeld[static_cast<size_t>(m_FieldOfRow[row])] : wxString();
        m_pFields->SetItem(static_cast<long>(row), 1, value);
    }
}

void CCDDataDlg::TransferToControls()
{
    m_pArtist->ChangeValue(m_strArtist);
    m_pTitle->ChangeValue(m_strTitle);
    m_pComment->ChangeValue(m_strComment);
    m_pDate->ChangeValue(m_strDate);
    // Choices are selected only once filled; the first call, from InitPage, finds them empty.
    if (m_pCategory->GetCount() > 0)
        SelectByName(m_pCategory, m_strCategory);
    m_pDateLabel->SetLabel(m_strDateLabel);
    m_pCover->ChangeValue(m_strCover);
    m_pTracks->SetValue(ClampTrackCount(m_nTracks));
    m_pCodes->ChangeValue(m_strCodes);
    m_pSampler->SetValue(m_bSampler);
    if (m_pMedium->GetCount() > 0)
        SelectByName(m_pMedium, m_strMedium);
    m_pArchive->ChangeValue(m_strArchiveNumber);
}

bool CCDDataDlg::TransferFromControls(bool validate)
{
    // Every field is read before any check, so a refused page still holds what was typed.
    m_strArtist = m_pArtist->GetValue();
    m_strTitle = m_pTitle->GetValue();
    m_strComment = m_pComment->GetValue();
    m_strDate = m_pDate->GetValue();
    m_strCategory = SelectedText(m_pCategory);
    m_strCover = m_pCover->GetValue();
    m_nTracks = GetTypedTrackCount();
    m_strCodes = FilterCodeLetters(m_pCodes->GetValue());
    m_bSampler = m_pSampler->GetValue();
    m_strMedium = SelectedText(m_pMedium);
    m_strArchiveNumber = m_pArchive->GetValue();
    // A read-only sheet writes nothing into the CD, so its values are not checked.
    if (!validate || m_pSheet->IsReadOnly())
        return true;

    CDataBase* db = m_pSheet->GetDataBase();
    if (db && !db->DateCheckFormat(m_strDate))
    {
        WarningResBox(69, db->GetDateFormatString());
        m_pDate->SetFocus();
        return false;
    }
    CConfig* config = AppSettings();
    // Checked only when settings forbid duplicates and a number was typed.
    if (db && config && config->m_NoDupArchiveNumber && !m_strArchiveNumber.empty())
    {
        long owner = db->CheckArchiveNumber(m_strArchiveNumber);
        // Owner 0 means the number is free, and the CD's own ID means it already carries it; CD 17
        // keeps a number owned by 17, but a number owned by 23 is refused.
        if (owner != 0 && (!m_pCD || owner != m_pCD->m_IDCD))
        {
            ErrorResBox(this, 439);
            m_pArchive->SetFocus();
            return false;
        }
    }
    return true;
}

bool CCDDataDlg::OnKillActive()
{
    return TransferFromControls(true);
}

bool CCDDataDlg::OnApply()
{
    // The checks of leaving the page come first; the artist rule holds only on OK.
    if (!TransferFromControls(true))
        return false;
    // A sampler and a regular CD get different messages for the missing artist.
    if (m_strArtist.empty() && !m_pSheet->IsReadOnly())
    {
        ErrorResBox(this, m_bSampler ? 351 : 350);
        m_pArtist->SetFocus();
        return false;
    }
    // A cell still being edited is closed first so WriteToCD reads its value from the grid.
    m_pFields->CloseEditWindow();
    WriteToCD();
    return true;
}

void CCDDataDlg::WriteToCD()
{
    if (!m_pCD || m_pSheet->IsReadOnly())
        return;
    CDataBase* db = m_pSheet->GetDataBase();
    m_pCD->m_bCDSampler = m_bSampler;
    m_pCD->GetArtist()->m_szArtistName = m_strArtist;
    m_pCD->m_szTitel = m_strTitle;
    m_pCD->GetCategory()->m_strName = m_strCategory;
    m_pCD->GetMedium()->m_strName = m_strMedium;
    // Stored in the short date form, the reverse of what LoadCD shows.
    m_pCD->m_szDatum = db ? db->DateLong2Short(m_strDate) : m_strDate;
    m_pCD->m_szKennzeichen = m_strCodes;
    m_pCD->m_szArchivNummer = m_strArchiveNumber;
    // m_nTracks was clamped by GetTypedTrackCount, so the CD keeps between 1 and kMaxTracks
    // tracks.
    m_pCD->SetTrackCount(m_nTracks);
    m_pCD->m_szKommentar = m_strComment;
    for (size_t row = 0; row < m_FieldOfRow.size(); ++row)
        m_pCD->m_szFeld[static_cast<size_t>(m_FieldOfRow[row])] = m_pFields->GetItemText(static_cast<long>(row), 1);
    m_pCD->m_szBildDatei = m_strCover;
}

void CCDDataDlg::UpdateArtistLock()
{
    // On a read-only sheet the artist stays as ApplyReadOnly left it.
    if (!m_pSheet->IsReadOnly())
        m_pArtist->SetEditable(!(m_bSampler && SamplerUsesText()));
}

void CCDDataDlg::OnSampler(wxCommandEvent&)
{
    m_bSampler = m_pSampler->GetValue();
    SetCDTitleText(m_bSampler, m_pArtistLabel, m_pTitleLabel);
    UpdateArtistLock();
    // SetValue, unlike ChangeValue, sends the text event, so m_strArtist follows; AppSettings is
    // known to be set because SamplerUsesText returned true.
    if (m_bSampler && SamplerUsesText())
        m_pArtist->SetValue(AppSettings()->m_SamplerText);
    // The labels may have changed text and width.
    Layout();
}

void CCDDataDlg::OnChooseCodes(wxCommandEvent&)
{
    // Reads the typed codes, filtered to code letters, and puts them back into the edit
    // afterwards; the check result is not used.
    TransferFromControls(true);
    // The code chooser comes with the codes dialogs.
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
    m_pCodes->ChangeValue(m_strCodes);
}

void CCDDataDlg::OnCategories(wxCommandEvent&)
{
    CDataBase* db = m_pSheet->GetDataBase();
    if (!db)
        return;
    CEditCatDlg dialog(db, m_pSheet);
    dialog.ShowModal();
    // The choice is remembered by name before the list is rebuilt; a category renamed or deleted
    // in the dialog leaves nothing selected, and the CD then gets an empty category.
    wxString remembered = SelectedText(m_pCategory);
    m_pCategory->Clear();
    db->AddCategoriesToComboBox(m_pCategory, 1);
    int index = remembered.empty() ? wxNOT_FOUND : m_pCategory->FindString(remembered);
    m_pCategory->SetSelection(index);
}

void CCDDataDlg::OnChooseCover(wxCommandEvent&)
{
    TransferFromControls(true);
    CConfig* config = AppSettings();
    wxString folder;
    wxString pathPart = GetPathFromFileName(m_strCover);
    // Start folder: for no cover, the default folder if set, else the last one used; for a cover
    // with a folder part, that folder; for a bare file name, the default folder.
    if (m_strCover.empty())
        folder = config && !config->m_DefaultJackoraPath.empty() ? config->m_DefaultJackoraPath
                 : config                                        ? config->m_LastJackoraPath
                                                                 : wxString();
    else if (!pathPart.empty())
        folder = pathPart;
    else if (config)
        folder = config->m_DefaultJackoraPath;
    wxFileDialog dialog(m_pSheet, CMisc::DefaultFileDialogTitle(wxFD_OPEN), folder, GetFileNameFromPath(m_strCover),
                        get_string(371), wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = GetDialogPath(dialog);
    if (config)
        config->m_LastJackoraPath = GetPathFromFileName(path);
    m_strCover = path;
    m_pCover->ChangeValue(path);
}
