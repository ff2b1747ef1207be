/*
 * Runs a three-page property sheet over one CD record: LoadCD copies the record into the pages'
 * fields and keeps a backup copy, the pages write back on OK, and Cancel restores the backup. Page
 * switches go through LeavePage, which lets the page being left refuse, and EnterPage, which only
 * the Tracks page uses. Construct must run before EditCD, SetCD or CreateEmbedded. CreateEmbedded
 * instead moves the page control into a caller's window, and the destructor then destroys it.
 */
#include "catalog/CDDataSheet.h"

#include "DataBase.h"
#include "MessageBoxes.h"
#include "catalog/CDPage.h"
#include "catalog/CDSetPage.h"
#include "catalog/TracksPage.h"

#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Page indices in the order Construct adds the pages; LeavePage, EnterPage and ActivatePage rely
// on that order.
enum
{
    kCDPage = 0,
    kCDSetPage = 1,
    kTracksPage = 2
};

wxString TabTitle(const char* text)
{
    return "   " + wxString(text) + "   ";
}

// Walks every descendant: text edits become read-only, labels and boxes are left alone, and all
// other controls are disabled.
void ApplyReadOnlyTo(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child))
            edit->SetEditable(false);
        else if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxStaticBox*>(child))
            ; // labels stay as they are
        else
            child->Disable();
        ApplyReadOnlyTo(child);
    }
}
} // namespace

CCDDataSheet::CCDDataSheet(unsigned captionId, wxWindow* parent, int firstPage, bool readOnly) : CCDDataSheet(readOnly)
{
    Construct(captionId, parent, firstPage);
}

CCDDataSheet::CCDDataSheet(bool readOnly) : m_BackupCD(nullptr), m_bReadOnly(readOnly)
{
}

// Pages are created as children of the book control and get this sheet to reach the CD and
// database.
void CCDDataSheet::Construct(unsigned captionId, wxWindow* parent, int firstPage)
{
    m_nCaption = captionId;
    Create(parent, wxID_ANY, get_string(static_cast<int>(captionId)), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxOK | wxCANCEL);
    if (wxWindow* cancel = FindWindow(wxID_CANCEL))
        cancel->SetLabel("Abbrechen");
    wxBookCtrlBase* book = GetBookCtrl();
    m_pCDPage = new CCDDataDlg(book, this);
    m_pCDSetPage = new CCDSetDataDlg(book, this);
    m_pTracksPage = new CTitleDataPage(book, this);
    book->AddPage(m_pCDPage, TabTitle("CD"));
    book->AddPage(m_pCDSetPage, TabTitle("CD-Set"));
    book->AddPage(m_pTracksPage, TabTitle("Lieder"));
    // An out-of-range first page is clamped: 5 opens Lieder, -1 opens CD.
    book->ChangeSelection(static_cast<size_t>(std::clamp(firstPage, 0, 2)));
    LayoutDialog();

    // Bound after the pages exist and the first page is chosen, so that setup runs no page checks.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CCDDataSheet::OnPageChanging, this);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CCDDataSheet::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &CCDDataSheet::OnOK, this, wxID_OK);
}

// The reparented book control no longer belongs to this dialog, so it is not destroyed with it
// unless destroyed here.
CCDDataSheet::~CCDDataSheet()
{
    // Embedded pages live in the caller's window but work on this sheet.
    if (m_bEmbedded)
        GetBookCtrl()->Destroy();
}

void CCDDataSheet::LoadCD(CCD* cd)
{
    m_pCD = cd;
    // Only a stored CD (ID not 0) with a row in Identity counts as linked; a new CD never does.
    m_bNoIdentity = true;
    if (cd->m_IDCD != 0 && m_pDataBase)
    {
        bool found = false;
        m_pDataBase->Abfrage("SELECT szIdentity FROM Identity WHERE IDCD = ?", DbValues(cd->m_IDCD), &found);
        if (found)
            m_bNoIdentity = false;
    }
    // The backup is taken before a new CD gets its first track, so Cancel gives a new CD back its
    // zero tracks.
    m_BackupCD = *cd;

    CCDDataDlg& page = *m_pCDPage;
    page.m_pCD = cd;
    page.m_bSampler = cd->m_bCDSampler;
    page.m_strArtist = cd->GetArtist()->m_szArtistName;
    page.m_strTitle = cd->m_szTitel;
    page.m_strCategory = cd->GetCategory()->m_strName;
    page.m_strMedium = cd->GetMedium()->m_strName;
    // The page shows the long date form; the CD page converts it back to the short form when it
    // writes.
    page.m_strDate = m_pDataBase ? m_pDataBase->DateShort2Long(cd->m_szDatum) : cd->m_szDatum;
    page.m_strArchiveNumber = cd->m_szArchivNummer;
    page.m_strCodes = cd->m_szKennzeichen;
    page.m_strComment = cd->m_szKommentar;
    page.m_strCover = cd->m_szBildDatei;
    if (m_pDataBase && !m_pDataBase->m_strDateField.empty())
        page.m_strDateLabel = wxString::Format("%s:", m_pDataBase->m_strDateField);

    // A CD without tracks counts as new and gets one track, so the Tracks page has a track to
    // show.
    m_bNewCD = cd->GetTrackCount() == 0;
    if (m_bNewCD)
    {
        cd->SetTrackCount(1);
        cd->GetTrack(0);
    }
    page.m_nTracks = cd->GetTrackCount();

    CCDSetDataDlg& setPage = *m_pCDSetPage;
    // Membership is 1 exactly when the CD has a non-empty set name.
    setPage.m_nMember = cd->GetCDSet()->m_szCDSetName.empty() ? 0 : 1;
    setPage.m_strSetName = cd->GetCDSet()->m_szCDSetName;
    setPage.m_nNumber = cd->m_wNummerImSet;
    setPage.m_pCD = cd;
    m_pTracksPage->m_pCD = cd;
}

void CCDDataSheet::InitPages()
{
    m_pCDPage->InitPage();
    m_pCDSetPage->InitPage();
    m_pTracksPage->InitPage();
    m_bPagesReady = true;
}

int CCDDataSheet::EditCD(CCD* cd, CDataBase* db, int firstPage)
{
    // Set first because LoadCD and the pages' InitPage read the database.
    m_pDataBase = db;
    LoadCD(cd);
    SetTitle(m_bNewCD ? get_string(310) : get_string(static_cast<int>(m_nCaption)));
    InitPages();
    int page = std::clamp(firstPage, 0, 2);
    GetBookCtrl()->ChangeSelection(static_cast<size_t>(page));
    EnterPage(page);
    int result = ShowModal();
    if (result != wxID_OK)
        *cd = m_BackupCD;
    // The next run starts on the first track unless the caller says otherwise.
    m_pTracksPage->m_nCurTrack = 0;
    // Between runs SetCD then only loads fields and leaves the controls alone.
    m_bPagesReady = false;
    return result;
}

void CCDDataSheet::SetCD(CCD* cd, bool refresh)
{
    LoadCD(cd);
    // Before InitPages the controls are not built up yet, so only the fields change.
    if (!refresh || !m_bPagesReady)
        return;
    m_pCDPage->TransferToControls();
    m_pCDPage->RefreshUserFields();
    m_pCDSetPage->TransferToControls();
    m_pTracksPage->m_nCurTrack = 0;
    m_pTracksPage->ShowCurrentTrack();
}

bool CCDDataSheet::CreateEmbedded(CCD* cd, CDataBase* db, wxWindow* parent)
{
    m_pDataBase = db;
    SetCD(cd, false);
    InitPages();
    wxBookCtrlBase* book = GetBookCtrl();
    // Detached first so the dialog's sizer no longer lays out a window that now lives in parent.
    if (wxSizer* sizer = book->GetContainingSizer())
        sizer->Detach(book);
    book->Reparent(parent);
    book->Show();
    m_bEmbedded = true;
    EnterPage(book->GetSelection());
    return true;
}

// The 90 dialog units scale with the font: at an average character width of 8 pixels they make 180
// pixels, so the result is 320 + 180 = 500.
int CCDDataSheet::ExpectedEmbeddedWidth(const wxWindow* parent)
{
    // The CD page is the widest: its artist field, and its labels, borders
    // and spacing, which follow the font (with room to spare).
    constexpr int kLabelsAndMarginsDLU = 90;
    return CCDDataDlg::kArtistFieldWidth + parent->ConvertDialogToPixels(wxSize(kLabelsAndMarginsDLU, 0)).x;
}

void CCDDataSheet::ShowTrack(int index)
{
    // The track changes only when the current page lets itself be left and the track being edited
    // can be stored.
    if (GetBookCtrl()->GetSelection() != kTracksPage && !ActivatePage(kTracksPage))
        return;
    if (!m_pTracksPage->StoreCurrentTrack())
        return;
    m_pTracksPage->m_nCurTrack = index;
    m_pTracksPage->ShowCurrentTrack();
}

void CCDDataSheet::ApplyReadOnly(wxWindow* page) const
{
    if (m_bReadOnly)
        ApplyReadOnlyTo(page);
}

bool CCDDataSheet::LeavePage(int page)
{
    switch (page)
    {
    case kCDPage:
        return m_pCDPage->OnKillActive();
    case kCDSetPage:
        return m_pCDSetPage->OnKillActive();
    case kTracksPage:
        return m_pTracksPage->OnKillActive();
    default:
        return true;
    }
}

void CCDDataSheet::EnterPage(int page)
{
    if (page == kTracksPage)
        m_pTracksPage->OnSetActive();
}

// ChangeSelection sends no page-change events, so the leave and enter steps the handlers do for a
// click are done here by hand.
bool CCDDataSheet::ActivatePage(int page)
{
    int current = GetBookCtrl()->GetSelection();
    if (page == current)
        return true;
    if (!LeavePage(current))
        return false;
    GetBookCtrl()->ChangeSelection(static_cast<size_t>(page));
    EnterPage(page);
    return true;
}

void CCDDataSheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // Book events travel up as command events, so events from another book control inside a page
    // arrive here too and are ignored.
    if (event.GetEventObject() != GetBookCtrl())
        return;
    if (!LeavePage(event.GetOldSelection()))
        event.Veto();
}

void CCDDataSheet::OnPageChanged(wxBookCtrlEvent& event)
{
    if (event.GetEventObject() == GetBookCtrl())
        EnterPage(event.GetSelection());
}

bool CCDDataSheet::Confirm()
{
    int current = GetBookCtrl()->GetSelection();
    // The current page's checks run before any page writes.
    if (!LeavePage(current))
        return false;
    // Each page writes in turn; a page that refuses is shown. What earlier
    // pages wrote stays in the CD until OK succeeds or Cancel restores it.
    int refusing = -1;
    if (!m_pCDPage->OnApply())
        refusing = kCDPage;
    else if (!m_pCDSetPage->OnApply())
        refusing = kCDSetPage;
    else if (!m_pTracksPage->OnApply())
        refusing = kTracksPage;
    if (refusing == -1)
        return true;
    // The refusing page is shown; when it is already current, only its enter step is repeated.
    if (refusing == current)
        EnterPage(current);
    else
        ActivatePage(refusing);
    return false;
}

// The event is not skipped, so the dialog's own OK handling cannot close it while a page refuses.
void CCDDataSheet::OnOK(wxCommandEvent&)
{
    if (Confirm())
        EndModal(wxID_OK);
}
