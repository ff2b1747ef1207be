/*
 * Routes the main view's menu commands and their enabled and checked state, and manages the cover
 * and lyrics windows it opens. The constructor binds the ids in kCommands to OnCommand and the
 * listed ids to OnUpdate on the view itself, so the view's menus reach this handler; most commands
 * forward to the view, its document, its print commands or a modal sheet. Each tool window is
 * tracked by a flag plus a weak reference, and the destructor closes both windows. BandMenuEntries
 * derives the right-button menu from the click point alone, and ShowBandMenu builds the wxMenu
 * from that list.
 */
#include "shell/ViewCommands.h"

#include "AppServices.h"
#include "CDExtra.h"
#include "Config.h"
#include "FieldList.h"
#include "GridListCtrl.h"
#include "JackoraFrame.h"
#include "MessageBoxes.h"
#include "Selection.h"
#include "catalog/CDDataSheet.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/DupRecordDlg.h"
#include "catalog/LinkCDDlg.h"
#include "catalog/SearchSheet.h"
#include "exchange/ImportDataSheet.h"
#include "exchange/export/MelExportTextSheet.h"
#include "exchange/print/CatalogPrintout.h"
#include "exchange/print/PrintCommands.h"
#include "player/CDExtraDlg.h"
#include "player/CDExtraInfo.h"
#include "player/ChooseDriveDlg.h"
#include "player/LyricsWnd.h"
#include "player/Player.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraApp.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/ViewRecorderHost.h"
#include "recording/Recorder.h"
#include "ui/CommandIds.h"
#include "ui/CoverWnd.h"

#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <iterator>

namespace
{
constexpr unsigned kNotAvailable = 39990;
constexpr unsigned kCoverNotFound = 361;
constexpr unsigned kNewCDCaption = 161;
constexpr unsigned kNewCDNotStored = 16001;
constexpr unsigned kAlreadyAssigned = 418;
constexpr unsigned kSearchCDCaption = 401;
constexpr unsigned kSearchTrackCaption = 402;
constexpr unsigned kMiniControls = 301;
constexpr unsigned kNormalControls = 300;
constexpr unsigned kProperties = 374;
constexpr unsigned kDeleteProgram = 408;
constexpr unsigned kVolume = 92;
constexpr int kVolumeSubMenu = -1;
constexpr int kOptionsColoursPage = 4;
constexpr int kTrackFieldPage = 5;
// Pairs of command id and the volume source it selects; kVolumeNames gives each pair's label by
// the same index, so both arrays must keep one order and one length.
constexpr int kVolumeSources[][2] = {{ID_VOLUME_MASTER, 10}, {ID_VOLUME_WAVE, 11}, {ID_VOLUME_CDAUDIO, 1},
                                     {ID_VOLUME_LINEIN, 2}};
constexpr unsigned kVolumeNames[] = {503, 577, 578, 579};

// Commands whose update handler enables them only with a disc in the player.
constexpr int kDiscCommands[] = {ID_PAUSE,       ID_STOP,           1307,          1308,
                                 ID_LAP_REMAIN,  ID_SHUFFLE,        ID_REPEAT,     ID_INTRO,
                                 ID_FAST_JUMP,   ID_PROGRAM_EDIT,   ID_NEXT_TRACK, ID_PREVIOUS_TRACK,
                                 ID_PRINT_CURRENT_CD, ID_FAST_FORWARD, ID_REWIND,  ID_AB_EDIT};
// ... and only when it is not the virtual CD.
constexpr int kAudioDiscCommands[] = {ID_TRACK_INFO, ID_CD_INFO,           ID_PROGRAM,          ID_INDEX,
                                      ID_RECORD,     ID_FILE_SAVE,         ID_ARCHIVE_SEARCH_CD, ID_ARCHIVE_UPLOAD_CD};
// ... enabled with a catalog file open.
constexpr int kCatalogFileCommands[] = {ID_PRINT_CATALOG, ID_NEW_CD, ID_IMPORT, ID_EXPORT};

// The commands the view's handler runs.
constexpr int kCommands[] = {ID_PRINT_CATALOG,  ID_PAGE_SETUP,     ID_FILE_PRINT_PREVIEW, ID_PRINT_COVER,
                             ID_FIND_CD,        ID_FIND_TRACK,         ID_CATALOG_FIELDS,
                             ID_STATISTICS,     ID_SQL_QUERY,      ID_CDEXTRA_INFO,       ID_ARCHIVE_RUN_QUEUE,
                             ID_GRID_LINES,     ID_CUSTOMIZE_TITLE, ID_PROPERTIES,        ID_MULTI_CD_PROGRAM,
                             ID_PROGRAM_EDIT,   ID_RECORD,         ID_INDEX,              ID_CD_COVER,
                             ID_LYRICS,         ID_IMPORT,         ID_EXPORT,             ID_NEW_CD,
                             ID_ASSIGN_CD,      ID_PRINT_CURRENT_CD, ID_SHOW_CD_PLAYER,   ID_VOLUME_MASTER,
                             ID_VOLUME_WAVE,    ID_VOLUME_CDAUDIO, ID_VOLUME_LINEIN};
} // namespace

// Regions are measured from the player's offset X. Example: normal player, program active, X =
// 100, click at (200, 70): y lies in 0..169 so Properties is added, x lies in 170..494 and y in
// 60..89 so a separator and Delete program follow, and x is outside 125..160 so there is no volume
// sub-menu; the result is ID_SMALL_PLAYER, ID_PROPERTIES, 0, ID_DELETE_PROGRAM.
std::vector<int> BandMenuEntries(const SBandMenuPlace& place, int x, int y)
{
    std::vector<int> entries{ID_SMALL_PLAYER};
    if (!place.smallPlayer && y >= 0 && y <= 169)
        entries.push_back(ID_PROPERTIES);
    const int X = place.playerX;
    if (!place.smallPlayer && place.programActive && x >= X + 70 && x <= X + 394 && y >= 60 && y <= 89)
    {
        entries.push_back(0);
        entries.push_back(ID_DELETE_PROGRAM);
    }
    // The volume region is tested even for the small player, unlike the two entries above.
    if (x >= X + 25 && x <= X + 60 && y >= 136 && y <= 156)
        entries.push_back(kVolumeSubMenu);
    return entries;
}

CViewCommands::CViewCommands(CMelvoraView& view) : m_View(view)
{
    // Bound on the view itself, so the view's menus and toolbars route these ids here.
    for (int id : kCommands)
        view.Bind(wxEVT_MENU, &CViewCommands::OnCommand, this, id);
    auto update = [&](int id) { view.Bind(wxEVT_UPDATE_UI, &CViewCommands::OnUpdate, this, id); };
    for (int id : kDiscCommands)
        update(id);
    for (int id : kAudioDiscCommands)
        update(id);
    for (int id : kCatalogFileCommands)
        update(id);
    for (int id : {ID_ASSIGN_CD, ID_AB, ID_CDEXTRA_INFO, ID_GRID_LINES, ID_VIRTUAL_CD, ID_CD_COVER, ID_LYRICS,
                   ID_SHOW_CD_PLAYER, ID_VOLUME_MASTER, ID_VOLUME_WAVE, ID_VOLUME_CDAUDIO, ID_VOLUME_LINEIN})
        update(id);
    // The track entries are bound as one range, ID_TRACK_BASE + 1 up to ID_TRACK_BASE +
    // kMaxMenuTracks, the same range OnUpdate tests.
    view.Bind(wxEVT_UPDATE_UI, &CViewCommands::OnUpdate, this, ID_TRACK_BASE + 1, ID_TRACK_BASE + kMaxMenuTracks);
}

CViewCommands::~CViewCommands()
{
    CloseWindows();
}

bool CViewCommands::DiscPresent() const
{
    return m_View.GetPlayer() && m_View.GetPlayer()->m_bCDPresent;
}

bool CViewCommands::HasCatalogFile() const
{
    // A document that was never saved has an empty file name and counts as having no catalog file.
    return m_View.GetDocument() && !m_View.GetDocument()->GetFilename().empty();
}

void CViewCommands::NotAvailable()
{
    MessageResBox(kNotAvailable, wxOK | wxICON_INFORMATION);
}

void CViewCommands::RunImport()
{
    auto* doc = static_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!doc)
        return;
    CImportDataSheet sheet(m_View.GetFrame() ? wxGetTopLevelParent(m_View.GetFrame()) : nullptr);
    sheet.m_pDataBase = &doc->m_DataBase;
    // The duplicate question is answered by a modal dialog owned by the sheet; the lambda holds
    // the sheet by reference, so it is valid only while the sheet exists, and it returns the
    // dialog's ShowModal code.
    sheet.m_askDuplicate = [&sheet](const SImportDuplicate& duplicate) {
        CDupRecordDlg dialog(&sheet);
        dialog.m_strArtist = duplicate.artist;
        dialog.m_strTitle = duplicate.title;
        dialog.m_strMatch = CImportDataChoice::DuplicateMatch(duplicate);
        return dialog.ShowModal();
    };
    // Only Cancel skips the refresh; any other result is taken as an import that may have changed
    // the catalog.
    if (sheet.DoModal() == wxID_CANCEL)
        return;
    // The import may have brought the disc in the drive and new categories.
    CPlayer* player = m_View.GetPlayer();
    if (player && player->m_bCDPresent)
        player->ReReadAfterImport();
    else
        m_View.ShowCDData();
    if (doc->m_pCatalogWnd)
        doc->m_pCatalogWnd->RefreshView();
}

void CViewCommands::OnCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id)
    {
    case ID_PRINT_CATALOG:
        PrintCatalog();
        break;
    case ID_PAGE_SETUP:
        PageSetup();
        break;
    case ID_FILE_PRINT_PREVIEW:
        StartPrintPreview();
        break;
    case ID_PRINT_COVER:
        // The editor works on its own copy of the record.
        m_View.SaveCurrentCD();
        // Without a catalog document the record is still saved but no editor opens.
        if (auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument()))
            CJackoraFrame::OpenCoverEditor(&m_View.GetCurrentCD(), &doc->m_DataBase);
        break;
    case ID_FIND_CD:
        SearchCatalog(false);
        break;
    case ID_FIND_TRACK:
        SearchCatalog(true);
        break;
    case ID_STATISTICS:
    case ID_SQL_QUERY:
        NotAvailable();
        break;
    case ID_EXPORT:
        RunTextExport();
        break;
    case ID_CATALOG_FIELDS:
        // The document runs the fields sheet on the panel's latest state.
        m_View.StoreCDData();
        // Skip lets the event continue past this handler to the one that runs the sheet.
        event.Skip();
        break;
    case ID_CDEXTRA_INFO:
        ShowCDExtra();
        break;
    case ID_ARCHIVE_RUN_QUEUE:
        if (auto* app = dynamic_cast<CMelvoraApp*>(wxTheApp); app && m_View.GetDocument())
        {
            app->m_CDArchive.UploadDownload(&static_cast<CMelvoraDoc*>(m_View.GetDocument())->m_DataBase,
                                            m_View.GetFrame());
            // The actions may have changed the disc's record.
            m_View.FindCDInCatalog();
            m_View.ShowCDData();
        }
        break;
    case ID_GRID_LINES:
        ToggleGridLines();
        break;
    case ID_CUSTOMIZE_TITLE:
        CustomizeTitleInformation();
        break;
    case ID_PROPERTIES:
        ShowProperties();
        break;
    case ID_MULTI_CD_PROGRAM:
        break; // routed here and has no effect
    case ID_PROGRAM_EDIT:
    case ID_INDEX:
        // Without a CD these silently do nothing.
        if (DiscPresent())
        {
            m_View.StoreCDData();
            NotAvailable();
        }
        break;
    case ID_RECORD:
        RunRecording();
        break;
    case ID_CD_COVER:
        ToggleCoverWindow();
        break;
    case ID_LYRICS:
        ToggleLyricsWindow();
        break;
    case ID_IMPORT:
        RunImport();
        break;
    case ID_NEW_CD:
        AddNewCD();
        break;
    case ID_ASSIGN_CD:
        LinkCurrentCD();
        break;
    case ID_PRINT_CURRENT_CD:
        m_View.GetPrintCommands().PrintCurrentCD();
        break;
    case ID_SHOW_CD_PLAYER:
        if (CConfig* config = AppSettings())
            config->m_ShowCDPlayer = !config->m_ShowCDPlayer;
        m_View.RecalcLayout();
        break;
    default:
        // Every id not handled above is looked up in kVolumeSources; ID_VOLUME_WAVE, for one,
        // selects source 11, and an id absent from the table does nothing.
        for (const auto& [command, source] : kVolumeSources)
        {
            if (command == id)
                SetVolumeSource(source);
        }
        break;
    }
}

void CViewCommands::OnUpdate(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    const bool present = DiscPresent();
    const bool isVirtual = m_View.GetVirtualCD().IsVirtual();
    CConfig* config = AppSettings();
    auto among = [id](const auto& list) { return std::find(std::begin(list), std::end(list), id) != std::end(list); };
    // The tests run in this order and the first match wins, so an id found in the audio list gets
    // the stricter rule of needing a disc that is not the virtual CD.
    if (among(kAudioDiscCommands))
        event.Enable(present && !isVirtual);
    else if (among(kDiscCommands) || (id > ID_TRACK_BASE && id <= ID_TRACK_BASE + kMaxMenuTracks))
        event.Enable(present);
    else if (among(kCatalogFileCommands))
        event.Enable(HasCatalogFile());
    else if (id == ID_ASSIGN_CD)
        event.Enable(present && HasCatalogFile() && !isVirtual);
    else if (id == ID_AB)
    {
        const CPlayer* player = m_View.GetPlayer();
        // A-B needs a disc with neither shuffle nor a program active.
        event.Enable(present && player && !player->m_bShuffle && !player->m_bProgram);
    }
    else if (id == ID_CDEXTRA_INFO)
        event.Enable(present && m_View.GetVirtualCD().IsCDExtra());
    else if (id == ID_GRID_LINES)
        event.Check(config && config->m_ShowGrid);
    else if (id == ID_VIRTUAL_CD)
        event.Check(isVirtual);
    else if (id == ID_CD_COVER)
    {
        // Enabled only when the current record names an image file, and checked while the window
        // is open.
        event.Enable(!m_View.GetCurrentCD().m_szBildDatei.empty());
        event.Check(m_bCoverWndOpen);
    }
    else if (id == ID_LYRICS)
        event.Check(m_bLyricsWndOpen);
    else if (id == ID_SHOW_CD_PLAYER)
        event.Check(config && config->m_ShowCDPlayer);
    else
    {
        for (const auto& [command, source] : kVolumeSources)
        {
            if (command == id)
                event.Check(config && config->m_VolumeDevice == source);
        }
    }
}

// Printing

void CViewCommands::PrintCatalog()
{
    m_View.GetPrintCommands().PrintCatalog();
}

void CViewCommands::StartPrintPreview()
{
    m_View.GetPrintCommands().StartPrintPreview();
}

// The margins are kept in millimetres; the dialog shows whole ones.
void CViewCommands::PageSetup()
{
    CConfig* config = AppSettings();
    if (!config)
        return;
    wxPageSetupDialogData& data = SharedPageSetupData();
    // The dialog starts from the shared print data, so it shows the paper of the last print setup.
    data.SetPrintData(SharedPrintDialogData().GetPrintData());
    // Left and top go into the top-left point, right and bottom into the bottom-right point, x
    // before y.
    data.SetMarginTopLeft(wxPoint(static_cast<int>(config->m_LeftMargin), static_cast<int>(config->m_TopMargin)));
    data.SetMarginBottomRight(
        wxPoint(static_cast<int>(config->m_RightMargin), static_cast<int>(config->m_BottomMargin)));
    // Owned by the main window: the view's frame lies inside it and cannot
    // own a dialog of its own.
    wxPageSetupDialog dialog(m_View.GetFrame() ? wxGetTopLevelParent(m_View.GetFrame()) : nullptr, &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxPageSetupDialogData& result = dialog.GetPageSetupDialogData();
    // On OK the shared page setup data keeps the whole result, so the next page setup opens with
    // these choices.
    data = result;
    // The paper chosen here is the paper of the next print.
    SharedPrintDialogData().SetPrintData(result.GetPrintData());
    // Written back only after OK; Cancel leaves the stored margins as they were.
    config->m_LeftMargin = result.GetMarginTopLeft().x;
    config->m_TopMargin = result.GetMarginTopLeft().y;
    config->m_RightMargin = result.GetMarginBottomRight().x;
    config->m_BottomMargin = result.GetMarginBottomRight().y;
}

bool CViewCommands::ShowCatalogWindow(CSelection* selection, bool tracks)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    // False also when there is no catalog document or no selection, without calling the document.
    return doc && selection && doc->ShowCatalogWindow(&m_View, *selection, tracks);
}

// A new record of the catalog; the current CD is not touched.
void CViewCommands::AddNewCD()
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!doc)
        return;
    // The new record is bound to the catalog database but starts empty.
    CCD record(&doc->m_DataBase);
    CCDDataSheet sheet(kNewCDCaption, m_View.GetFrame());
    // Add runs only after OK, so a cancelled sheet stores nothing and shows no error; a failed Add
    // names the record's title in the error box.
    if (sheet.EditCD(&record, &doc->m_DataBase, 0) == wxID_OK && !record.Add())
        ErrorResBox(m_View.GetFrame(), kNewCDNotStored, record.m_szTitel);
}

void CViewCommands::RunTextExport()
{
    if (auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument()))
    {
        CMelExportTextSheet sheet(&doc->m_DataBase, m_View.GetFrame());
        sheet.Run();
    }
}

void CViewCommands::RunRecording()
{
    // The host lives on the stack for the whole recording command and answers its questions from
    // this view.
    CViewRecorderHost host(m_View);
    CRecorder::RunRecordCommand(host);
}

void CViewCommands::LinkCurrentCD()
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!doc)
        return;
    // A record id above 0 means the disc already has a catalog record, so the user must confirm;
    // any answer but Yes stops here.
    if (m_View.GetCurrentCD().m_IDCD > 0 &&
        MessageResBox(kAlreadyAssigned, wxYES_NO | wxICON_QUESTION) != wxID_YES)
        return;
    // The same database serves as both source and target of the link.
    CLinkCDDlg dialog(&doc->m_DataBase, &doc->m_DataBase, &m_View.GetCurrentCD(), m_View.GetFrame());
    dialog.ShowModal();
    // The disc may be another catalog CD now.
    m_View.FindCDInCatalog();
    m_View.ShowCDData();
}

// A new selection edited in the search sheet; the catalog window shows what it finds.
void CViewCommands::SearchCatalog(bool tracks)
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!doc)
        return;
    CSelection selection;
    CSearchSheet sheet(tracks ? kSearchTrackCaption : kSearchCDCaption, m_View.GetFrame(), tracks ? 1 : 0);
    if (sheet.EditSelection(&selection, &doc->m_DataBase) == wxID_OK)
        ShowCatalogWindow(&selection, tracks);
}

void CViewCommands::ToggleGridLines()
{
    // The panel's grid keeps its Delete key when the lines change.
    m_View.ToggleGridLines();
}

void CViewCommands::CustomizeTitleInformation()
{
    // The main frame is found as the application's top window; without it or a document the sheet
    // is not shown.
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    if (!main || !doc)
        return;
    m_View.StoreCDData();
    if (main->RunCustomizeSheet(&doc->m_DataBase, kTrackFieldPage, m_View.GetVirtualCD().IsVirtual()) != wxID_OK)
        return;
    main->RebuildToolsMenu();
    m_View.ShowCDData();
}

void CViewCommands::ShowProperties()
{
    m_View.StoreCDData();
    RunOptionsSheet(kOptionsColoursPage);
}

void CViewCommands::SetVolumeSource(int source)
{
    // Without a settings object the source is not stored, yet the display is still refreshed.
    if (CConfig* config = AppSettings())
        config->m_VolumeDevice = source;
    // The display shows the source's name.
    m_View.UpdatePlayerDisplay(0, true);
}

void CViewCommands::ShowCDExtra()
{
    CCDExtraDlg dialog(m_View.GetFrame(), &m_View.GetVirtualCD());
    dialog.ShowModal();
}

int CViewCommands::RunChooseDriveDialog()
{
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_View.GetDocument());
    CChooseDriveDlg dialog(doc ? &doc->m_DataBase : nullptr, m_View.GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    return dialog.GetChosenDrive();
}

// Cover and lyrics windows

void CViewCommands::ToggleCoverWindow()
{
    if (m_bCoverWndOpen)
    {
        CloseCoverWindow();
        return;
    }
    const wxString file = m_View.GetCurrentCD().m_szBildDatei;
    // A record without an image file opens nothing and reports nothing.
    if (file.empty())
        return;
    // The flag is set before the window is built and reset if opening fails, so after this method
    // it is true only when the window exists.
    m_bCoverWndOpen = true;
    auto* cover = new CViewCover(&m_bCoverWndOpen);
    // On failure the window is detached from the flag before it is deleted, and the error box
    // names the file that could not be shown.
    if (!cover->OpenCover(file, m_View.GetFrame(), false))
    {
        cover->DetachOwner();
        delete cover;
        m_bCoverWndOpen = false;
        ErrorResBox(m_View.GetFrame(), kCoverNotFound, file);
        return;
    }
    m_pCoverWnd = cover;
    // Remembered so FollowRecord can tell when the panel moves to a record with another image.
    m_strCoverShown = file;
}

void CViewCommands::CloseCoverWindow()
{
    // The weak reference is null once the window is gone, so a window the user already closed is
    // not destroyed twice.
    if (CViewCover* cover = m_pCoverWnd.get())
        cover->Destroy();
    m_pCoverWnd = nullptr;
    m_bCoverWndOpen = false;
}

void CViewCommands::FollowRecord()
{
    // Example: the window shows a.jpg and the panel moves to a record with an empty image name;
    // the window closes and the reopen stops at the empty-name check, so it stays closed.
    if (m_bCoverWndOpen && m_View.GetCurrentCD().m_szBildDatei != m_strCoverShown)
    {
        CloseCoverWindow();
        ToggleCoverWindow();
    }
}

void CViewCommands::ToggleLyricsWindow()
{
    if (m_bLyricsWndOpen)
    {
        if (CViewLyricsWnd* lyrics = m_pLyricsWnd.get())
            lyrics->Destroy();
        m_pLyricsWnd = nullptr;
        m_bLyricsWndOpen = false;
        return;
    }
    // As with the cover, the flag is true after this method only if Create succeeded.
    m_bLyricsWndOpen = true;
    auto* lyrics = new CViewLyricsWnd(&m_bLyricsWndOpen);
    if (!lyrics->Create(m_View.GetFrame()))
    {
        lyrics->DetachOwner();
        delete lyrics;
        m_bLyricsWndOpen = false;
        return;
    }
    m_pLyricsWnd = lyrics;
}

void CViewCommands::SetLyricsTrack(int track)
{
    // A closed window, or one already destroyed so the weak reference is null, ignores the track.
    if (CViewLyricsWnd* lyrics = m_bLyricsWndOpen ? m_pLyricsWnd.get() : nullptr)
        lyrics->SetTrack(track, &m_View.GetCurrentCD());
}

// The windows go with the view: none of them may outlive the flags and the
// record they write to and read from.
void CViewCommands::CloseWindows()
{
    CloseCoverWindow();
    if (CViewLyricsWnd* lyrics = m_pLyricsWnd.get())
    {
        lyrics->DetachOwner();
        lyrics->Destroy();
    }
    m_pLyricsWnd = nullptr;
    m_bLyricsWndOpen = false;
}

// The right-button menu

void CViewCommands::ShowBandMenu(const wxPoint& point)
{
    CConfig* config = AppSettings();
    wxWindow* window = m_View.GetViewWindow();
    wxWindow* frame = m_View.GetFrame();
    if (!window || !frame)
        return;
    SBandMenuPlace place;
    place.smallPlayer = config && config->m_SmallCDPlayer;
    place.programActive = m_View.GetPlayer() && m_View.GetPlayer()->m_bProgram;
    place.playerX = m_View.GetPlayerOffset(window->GetClientSize().x);
    wxMenu menu;
    for (int entry : BandMenuEntries(place, point.x, point.y))
    {
        // The label names the mode the entry switches to: the small player offers normal controls
        // and the normal one mini controls, each with the F11 hint.
        if (entry == ID_SMALL_PLAYER)
            menu.Append(entry, get_string(place.smallPlayer ? kNormalControls : kMiniControls) + "\tF11");
        else if (entry == ID_PROPERTIES)
            menu.Append(entry, get_string(kProperties) + "...");
        else if (entry == ID_DELETE_PROGRAM)
            menu.Append(entry, get_string(kDeleteProgram));
        else if (entry == 0)
            menu.AppendSeparator();
        else if (entry == kVolumeSubMenu)
        {
            // Allocated here and handed to the menu by AppendSubMenu, which takes ownership of it.
            auto* volume = new wxMenu;
            for (size_t i = 0; i < std::size(kVolumeSources); ++i)
                volume->AppendRadioItem(kVolumeSources[i][0], get_string(kVolumeNames[i]));
            menu.AppendSubMenu(volume, get_string(kVolume));
        }
    }
    // The child frame owns the menu, so its commands reach the view.
    frame->PopupMenu(&menu, frame->ScreenToClient(window->ClientToScreen(point)));
}
