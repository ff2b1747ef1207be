/*
 * Edits the tracks of m_pCD one at a time. InitPage sets the field limits, the selector range and
 * one user-field row for each field caption, then shows the current track. ShowCurrentTrack copies
 * a track into the controls, and StoreCurrentTrack copies them back. The selector and Page Up/Down
 * store the shown track before moving, and a failed store keeps it shown. A store fails only on an
 * invalid typed length. The track count is the CD page's m_nTracks, which OnSetActive updates from
 * the count typed there. The length can be edited only when the sheet HasNoIdentity, and only then
 * is it parsed, stored and summed into the CD total.
 */
#include "catalog/TracksPage.h"

#include "CD.h"
#include "DataBase.h"
#include "FieldLengths.h"
#include "GridListCtrl.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "catalog/ArtistEdit.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CDPage.h"
#include "catalog/CalcBPMDlg.h"
#include "catalog/CatalogHost.h"
#include "catalog/CodeLetters.h"
#include "catalog/LyricsDlg.h"
#include "catalog/TrackLength.h"
#include "ui/CatalogFiles.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
enum
{
    kGroup = 1174,
    kSelector = 1019,
    kArtist = 1122,
    kTitle = 1015,
    kLength = 1153,
    kLyrics = 1166,
    kCodes = 1011,
    kChooseCodes = 1018,
    kBpm = 1204,
    kTempoTap = 1020,
    kComment = 1016,
    kSoundFile = 1315,
    kChooseSoundFile = 1314,
    kFields = 1385
};
} // namespace

CTitleDataPage::CTitleDataPage(wxWindow* parent, CCDDataSheet* sheet) : wxPanel(parent, wxID_ANY), m_pSheet(sheet)
{
    m_pGroup = new wxStaticBox(this, kGroup, wxString());
    auto* box = new wxStaticBoxSizer(m_pGroup, wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    // Each grid row is a label in the left column and a control in the right one.
    auto label = [&](const wxString& text)
    { grid->Add(new wxStaticText(m_pGroup, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };
    // Puts the control and a narrow "..." button into the right cell; the button is returned so
    // that the tempo tap one can be enabled later.
    auto withButton = [&](wxWindow* control, wxWindowID buttonId)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
        auto* button = new wxButton(m_pGroup, buttonId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        row->Add(button, 0, wxLEFT, 4);
        grid->Add(row, 1, wxEXPAND);
        return button;
    };

    label("&Interpret:");
    m_pArtist = new CEditArtist(m_pGroup, kArtist, wxSize(320, -1));
    grid->Add(m_pArtist, 1, wxEXPAND);
    label("Lied&name:");
    m_pTitle = new wxTextCtrl(m_pGroup, kTitle);
    grid->Add(m_pTitle, 1, wxEXPAND);
    label(wxString::FromUTF8("&Liedlänge:"));
    m_pLength = new wxTextCtrl(m_pGroup, kLength, wxString(), wxDefaultPosition, wxSize(90, -1));
    m_pLength->SetMaxLength(19);
    auto* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    lengthRow->Add(m_pLength, 0, wxALIGN_CENTER_VERTICAL);
    lengthRow->AddStretchSpacer();
    grid->Add(lengthRow, 1, wxEXPAND);
    // An empty left cell keeps the lyrics button in the value column.
    grid->AddSpacer(0);
    auto* lyricsRow = new wxBoxSizer(wxHORIZONTAL);
    lyricsRow->Add(new wxButton(m_pGroup, kLyrics, "Lied&text..."));
    grid->Add(lyricsRow);
    label("&Kennzeichen:");
    m_pCodes = new wxTextCtrl(m_pGroup, kCodes);
    KeepCodeLettersOnly(m_pCodes);
    withButton(m_pCodes, kChooseCodes);
    label("&Beats per minute:");
    m_pBpm = new wxSpinCtrl(m_pGroup, kBpm, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 1000, 0);
    // Wide enough for five digits, which covers the 0..1000 range.
    m_pBpm->SetInitialSize(m_pBpm->GetSizeFromTextSize(m_pBpm->GetTextExtent("99999")));
    m_pTempoTap = withButton(m_pBpm, kTempoTap);
    label("Ko&mmentar:");
    m_pComment = new wxTextCtrl(m_pGroup, kComment);
    grid->Add(m_pComment, 1, wxEXPAND);
    label("&Sound-Datei:");
    m_pSoundFile = new wxTextCtrl(m_pGroup, kSoundFile);
    withButton(m_pSoundFile, kChooseSoundFile);
    box->Add(grid, 0, wxEXPAND | wxALL, 6);
    box->Add(new wxStaticText(m_pGroup, wxID_ANY, "Benutzerdefinierte Felder:"), 0, wxLEFT | wxTOP, 6);
    m_pFields = new CGridListCtrl(m_pGroup, kFields, GRIDLIST_GRID_LINES, wxDefaultPosition, wxSize(-1, 110));
    box->Add(m_pFields, 1, wxEXPAND | wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pSelector = new wxSpinButton(this, kSelector, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL);
    auto* selectorRow = new wxBoxSizer(wxHORIZONTAL);
    selectorRow->AddStretchSpacer();
    selectorRow->Add(m_pSelector);
    top->Add(selectorRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    top->Add(box, 1, wxEXPAND | wxALL, 6);
    // Laid out at once: a page not yet shown keeps its boxes at their
    // first few pixels, which GTK turns into negative sizes.
    SetSizerAndFit(top);

    m_pSelector->Bind(wxEVT_SPIN, &CTitleDataPage::OnSelector, this);
    Bind(wxEVT_CHAR_HOOK, &CTitleDataPage::OnCharHook, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EditLyrics(); }, kLyrics);
    Bind(wxEVT_BUTTON, &CTitleDataPage::OnChooseCodes, this, kChooseCodes);
    Bind(wxEVT_BUTTON, &CTitleDataPage::OnTempoTap, this, kTempoTap);
    Bind(wxEVT_BUTTON, &CTitleDataPage::OnChooseSoundFile, this, kChooseSoundFile);
}

int CTitleDataPage::GetTrackCount() const
{
    return m_pSheet->GetCDPage()->m_nTracks;
}

void CTitleDataPage::InitPage()
{
    CDataBase* db = m_pSheet->GetDataBase();
    m_pArtist->SetDataBase(db);
    m_pArtist->SetMaxLength(field_length::kArtistName);
    m_pTitle->SetMaxLength(field_length::kTrackTitle);
    m_pComment->SetMaxLength(field_length::kTrackComment);
    m_pCodes->SetMaxLength(5);
    m_pLength->SetEditable(m_pSheet->HasNoIdentity());
    // With no tracks the range becomes 0..0 rather than 0..-1.
    m_pSelector->SetRange(0, std::max(0, GetTrackCount() - 1));
    m_pSelector->SetValue(m_nCurTrack);

    // Rebuilt on every InitPage, so the rows follow the current database's field captions.
    m_pFields->DeleteAllItems();
    m_pFields->DeleteAllColumns();
    m_FieldOfRow.clear();
    m_pFields->InsertColumn(0, get_string(501), wxLIST_FORMAT_LEFT, 100);
    m_pFields->InsertColumn(1, get_string(502), wxLIST_FORMAT_LEFT, std::max(60, m_pFields->GetClientSize().x - 100));
    m_pFields->SetColumnFlags(0, GRIDCOLUMN_NO_EDIT);
    m_pFields->SetColumnFlags(1, GRIDCOLUMN_EDIT);
    if (db)
    {
        // Only captioned fields get a row. With captions only for fields 1 and 3, rows 0 and 1 map
        // to fields 1 and 3 through m_FieldOfRow.
        for (int field = 0; field < 5; ++field)
        {
            const wxString& caption = db->m_strTrackFields[static_cast<size_t>(field)];
            if (caption.empty())
                continue;
            m_pFields->InsertItem(m_pFields->GetItemCount(), caption);
            m_FieldOfRow.push_back(field);
        }
    }

    // The tempo tap listens to the track playing in the player.
    ICatalogHost* host = GetCatalogHost();
    // Without a CD or a host the tempo tap stays off.
    m_pTempoTap->Enable(m_pCD && host && host->IsCDInPlayer(m_pCD->m_IDCD, m_pCD));
    if (m_pCD && m_pCD->GetTrackCount() > 0)
        ShowCurrentTrack();
    // Applied after filling, so the read-only state covers the loaded values.
    m_pSheet->ApplyReadOnly(this);
    m_pSelector->Enable();
}

void CTitleDataPage::ShowCurrentTrack()
{
    int count = GetTrackCount();
    // m_nCurTrack may be set by callers before the sheet runs, so it is checked against the page's
    // count here.
    if (!m_pCD || m_nCurTrack >= count || m_nCurTrack < 0)
        return;
    m_pSelector->SetRange(0, count - 1);
    m_pSelector->SetValue(m_nCurTrack);
    m_pSelector->Enable();
    m_pGroup->SetLabel(wxString::Format(" %s %d: ", get_string(8), m_nCurTrack + 1));
    CTrack* track = m_pCD->GetTrack(m_nCurTrack);
    // Without a track object the label already shows the new number, while the fields keep the
    // values they had.
    if (!track)
        return;
    CCDDataDlg* cdPage = m_pSheet->GetCDPage();
    m_pLength->ChangeValue(CMisc::Long2Time(track->m_dwLaenge));
    // On a sampler each track has its own artist; otherwise the CD page's artist is shown.
    m_pArtist->ChangeValue(cdPage->m_bSampler ? track->GetArtist()->m_szArtistName : cdPage->m_strArtist);
    m_pBpm->SetValue(track->m_wBpm);
    m_pTitle->ChangeValue(track->m_szTitel);
    m_pCodes->ChangeValue(track->m_szKennzeichen);
    m_pComment->ChangeValue(track->m_szKommentar);
    for (size_t row = 0; row < m_FieldOfRow.size(); ++row)
        m_pFields->SetItem(static_cast<long>(row), 1, track->m_szFeld[static_cast<size_t>(m_FieldOfRow[row])]);
    m_strSoundFile = track->m_szNameRecDatei;
    m_pSoundFile->ChangeValue(m_strSoundFile);
}

bool CTitleDataPage::StoreCurrentTrack()
{
    // Returns true when there is nothing to store, so navigation still proceeds; a read-only sheet
    // writes nothing.
    if (!m_pCD || m_nCurTrack >= GetTrackCount() || m_nCurTrack < 0 || m_pSheet->IsReadOnly())
        return true;
    long length = 0;
    bool typedLength = m_pSheet->HasNoIdentity();
    // The length is checked before anything is written, so an invalid entry leaves the whole track
    // untouched.
    if (typedLength && !ParseTrackLength(m_pLength->GetValue(), length))
    {
        ErrorResBox(this, 28001, m_pLength->GetValue());
        m_pLength->SetFocus();
        return false;
    }
    CTrack* track = m_pCD->GetTrack(m_nCurTrack);
    if (!track)
        return true;
    if (m_pSheet->GetCDPage()->m_bSampler)
        track->GetArtist()->m_szArtistName = m_pArtist->GetValue();
    // Without an editable length the track keeps the length it had.
    if (typedLength)
        track->m_dwLaenge = length;
    // The spin range 0..1000 fits in uint16_t.
    track->m_wBpm = static_cast<uint16_t>(m_pBpm->GetValue());
    track->m_szTitel = m_pTitle->GetValue();
    track->m_szKennzeichen = FilterCodeLetters(m_pCodes->GetValue());
    track->m_szKommentar = m_pComment->GetValue();
    m_pFields->CloseEditWindow();
    // Writes back only the captioned fields, through the same row-to-field map used for showing
    // them.
    for (size_t row = 0; row < m_FieldOfRow.size(); ++row)
        track->m_szFeld[static_cast<size_t>(m_FieldOfRow[row])] = m_pFields->GetItemText(static_cast<long>(row), 1);
    m_strSoundFile = m_pSoundFile->GetValue();
    track->m_szNameRecDatei = m_strSoundFile;
    return true;
}

void CTitleDataPage::OnSetActive()
{
    m_bActive = true;
    // A count changed on the CD page counts here before that page is confirmed.
    CCDDataDlg* cdPage = m_pSheet->GetCDPage();
    // The count typed on the CD page is written into m_nTracks, so GetTrackCount here follows it.
    int count = cdPage->GetTypedTrackCount();
    cdPage->m_nTracks = count;
    // With a count of 0 the range end is -1, so the value 0 exceeds it. The track goes back to 0,
    // and ShowCurrentTrack returns early because 0 >= 0.
    if (m_pSelector->GetValue() > count - 1)
    {
        m_pSelector->SetValue(0);
        m_nCurTrack = 0;
        ShowCurrentTrack();
    }
    m_pSelector->SetRange(0, count - 1);
    m_pSelector->SetValue(m_nCurTrack);
    // On a read-only sheet the artist field is left as it is. Off a sampler the field cannot be
    // edited and follows the CD page's artist.
    if (!m_pSheet->IsReadOnly())
    {
        m_pArtist->SetEditable(cdPage->m_bSampler);
        if (!cdPage->m_bSampler)
            m_pArtist->ChangeValue(cdPage->m_strArtist);
    }
}

bool CTitleDataPage::OnKillActive()
{
    m_bActive = false;
    // Keeps m_strSoundFile current when the page is left without a store.
    m_strSoundFile = m_pSoundFile->GetValue();
    return true;
}

bool CTitleDataPage::OnApply()
{
    if (!StoreCurrentTrack())
        return false;
    // 3:25 and 4:00 as typed lengths give a total of 445000 ms.
    if (m_pSheet->HasNoIdentity() && m_pCD && !m_pSheet->IsReadOnly())
    {
        long total = 0;
        // Sums over the CD's own tracks, not the page's count.
        for (int i = 0; i < m_pCD->GetTrackCount(); ++i)
            total += m_pCD->GetTrack(i)->m_dwLaenge;
        m_pCD->m_dwGesamtlaenge = total;
    }
    return true;
}

void CTitleDataPage::GoToTrack(int index)
{
    // Page Up on track 0 stays on 0, and Page Down on the last track stays on the last.
    m_nCurTrack = std::clamp(index, 0, std::max(0, GetTrackCount() - 1));
    ShowCurrentTrack();
}

void CTitleDataPage::MoveTrack(int delta)
{
    if (!StoreCurrentTrack())
        return;
    // The selector value is the shown track, because ShowCurrentTrack keeps it in step with
    // m_nCurTrack.
    GoToTrack(m_pSelector->GetValue() + delta);
}

void CTitleDataPage::OnSelector(wxSpinEvent& event)
{
    // Read before storing; if the store fails, the selector is set back so it points at the shown
    // track.
    int wanted = event.GetPosition();
    if (!StoreCurrentTrack())
    {
        m_pSelector->SetValue(m_nCurTrack);
        return;
    }
    GoToTrack(wanted);
}

void CTitleDataPage::OnCharHook(wxKeyEvent& event)
{
    // Works only while the page is active and without modifier keys; any other key is skipped to
    // its normal handling.
    if (m_bActive && !event.HasModifiers() && event.GetKeyCode() == WXK_PAGEDOWN)
        MoveTrack(1);
    else if (m_bActive && !event.HasModifiers() && event.GetKeyCode() == WXK_PAGEUP)
        MoveTrack(-1);
    else
        event.Skip();
}

void CTitleDataPage::EditLyrics()
{
    // With no CD or no tracks there is nothing to open.
    if (!m_pCD || GetTrackCount() <= 0)
        return;
    CLyricsDlg dialog(this);
    dialog.EditLyrics(m_pCD->GetTrack(m_nCurTrack), m_pSheet->IsReadOnly());
}

void CTitleDataPage::OnChooseCodes(wxCommandEvent&)
{
    // The code chooser comes with the codes dialogs.
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
}

void CTitleDataPage::OnTempoTap(wxCommandEvent&)
{
    // The user taps along with the track itself when the player has its CD.
    if (ICatalogHost* host = GetCatalogHost())
        host->PlayTrackOfCD(m_pCD, 1, m_nCurTrack, 0);
    // The tempo is set only on OK and reaches the track on the next store.
    CCalcBPMDlg dialog(this);
    if (dialog.ShowModal() == wxID_OK)
        m_pBpm->SetValue(dialog.GetTempo());
}

void CTitleDataPage::OnChooseSoundFile(wxCommandEvent&)
{
    // The dialog starts at the current sound file text.
    wxFileDialog dialog(m_pSheet, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), m_pSoundFile->GetValue(),
                        get_string(485), wxFD_OPEN);
    // Any result other than cancel takes the chosen path into the field, not yet into the track.
    if (dialog.ShowModal() != wxID_CANCEL)
        m_pSoundFile->ChangeValue(GetDialogPath(dialog));
}
