// The main view's current-CD panel and its virtual-CD commands.

#include "shell/MelvoraView.h"

#include "AppServices.h"
#include "Config.h"
#include "DataBase.h"
#include "EventPump.h"
#include "LoadSoundFilesDlg.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "WaitingEvents.h"
#include "catalog/CDDataSheet.h"
#include "catalog/LyricsDlg.h"
#include "files/OpenFileLock.h"
#include "player/PlayerLayout.h"
#include "player/VirtualCDCommands.h"
#include "player/VirtualCDTrackOptionsDlg.h"
#include "shell/MainCDDlg.h"
#include "shell/MainGridListCtrl.h"
#include "shell/MelvoraDoc.h"
#include "shell/ViewCommands.h"
#include "ui/CommandIds.h"
#include "ui/ModalDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// String-table ids: the file filters for sound files and virtual-CD lists, the folder prompt, and
// the messages for failed loads and saves.
constexpr unsigned kSoundFileFilter = 485;
constexpr unsigned kVirtualCDFilter = 551;
constexpr unsigned kChooseFolderPrompt = 555;
constexpr unsigned kVirtualCDUnreadable = 584;
constexpr unsigned kVirtualCDFilesMissing = 47561;
constexpr unsigned kVirtualCDNotSaved = 47562;
constexpr unsigned kListOverCatalogInUse = 39992;
// As many missing files as a message box shows whole.
constexpr size_t kMissingFilesShown = 5;
// The data sheet's caption, and the index of its track page, which is passed both to the sheet's
// constructor and to EditCD.
constexpr unsigned kCDDataCaption = 161;
constexpr int kTrackPage = 2;
// Global registry keys that remember the folder of the last added files and the last chosen
// virtual-CD folder.
const char* const kVirtualFilesDirectory = "VirtualFilesDirectory";
const char* const kVirtualCDDirectory = "VirtualCDDirectory";

// A filter of the string table in the form the file dialog takes (no
// closing "||").
wxString FilterText(unsigned id)
{
    // Trailing bars are removed one at a time, so "Files|*.x||" becomes "Files|*.x".
    wxString filter = get_string(static_cast<int>(id));
    while (filter.EndsWith("|"))
        filter.RemoveLast();
    return filter;
}

// A shared empty field list, used by ShowCDData when there are no settings, so that a reference
// can be returned without a temporary.
const CFieldList& NoFields()
{
    static const CFieldList none;
    return none;
}
} // namespace

// The panel is parented to m_pWindow, so the window must exist first. It sits just below the
// player band. The Delete key is always handled, grid lines follow the settings, and the controls
// stay disabled until a CD is shown.
void CMelvoraView::CreateCDPanel()
{
    CConfig* config = AppSettings();
    auto* doc = static_cast<CMelvoraDoc*>(GetDocument());
    const unsigned long flags = GRIDLIST_DELETE_KEY | ((config && config->m_ShowGrid) ? GRIDLIST_GRID_LINES : 0UL);
    m_pCDPanel = new CMainCDDlg(m_pWindow, this, doc ? &doc->m_DataBase : nullptr, flags, m_VirtualCD.IsVirtual());
    m_pCDPanel->Move(0, player_layout::kBandHeight);
    m_pCDPanel->EnableControls(false);
}

// Every listed command goes to OnCDCommand. The virtual-CD commands and the grid-line toggle also
// get update handlers that enable them or set their check.
void CMelvoraView::BindCDPanelCommands()
{
    for (int id : {ID_CD_INFO, ID_TRACK_INFO, ID_GRID_PLAY, ID_FILE_SAVE, ID_GRID_LINES, ID_VIRTUAL_CD,
                   ID_VCD_ADD_TRACKS, ID_VCD_CHOOSE_FOLDER, ID_VCD_DELETE_MARKED, ID_VCD_SAVE, ID_VCD_LOAD,
                   ID_VCD_PLAY_SETTINGS, ID_VCD_MOVE_UP, ID_VCD_MOVE_DOWN, ID_VCD_SHUFFLE_ORDER, ID_SELECT_ALL_TRACKS})
        Bind(wxEVT_MENU, &CMelvoraView::OnCDCommand, this, id);
    for (int id :
         {ID_VCD_ADD_TRACKS, ID_VCD_CHOOSE_FOLDER, ID_VCD_DELETE_MARKED, ID_VCD_SAVE, ID_VCD_LOAD, ID_VCD_PLAY_SETTINGS,
          ID_VCD_MOVE_UP, ID_VCD_MOVE_DOWN, ID_VCD_SHUFFLE_ORDER, ID_SELECT_ALL_TRACKS, ID_GRID_LINES})
        Bind(wxEVT_UPDATE_UI, &CMelvoraView::OnUpdateVirtualCDCommand, this, id);
}

void CMelvoraView::OnUpdateVirtualCDCommand(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // The grid-line item is only checked or unchecked, and it is never disabled.
    if (id == ID_GRID_LINES)
    {
        CConfig* config = AppSettings();
        event.Check(config && config->m_ShowGrid);
        return;
    }
    // Track options and moves act on the current row, so they need one. Every command here also
    // needs a virtual CD that is not loading. For example, Move up with no current row (GetCurSel
    // gives -1) is greyed even on a virtual CD.
    const bool needsRow = id == ID_VCD_PLAY_SETTINGS || id == ID_VCD_MOVE_UP || id == ID_VCD_MOVE_DOWN;
    const bool hasRow = m_pCDPanel && m_pCDPanel->GetGrid()->GetCurSel() >= 0;
    event.Enable(m_VirtualCD.IsVirtual() && !m_VirtualCD.IsLoading() && (!needsRow || hasRow));
}

void CMelvoraView::OnCDCommand(wxCommandEvent& event)
{
    if (!m_pCDPanel || !m_pPlayer)
        return;
    // A command ends a running edit of the grid first.
    m_pCDPanel->GetGrid()->CloseEditWindow();
    switch (event.GetId())
    {
    case ID_FILE_SAVE:
        SaveCurrentCD();
        break;
    case ID_CD_INFO:
        ShowCDInformation(false);
        break;
    case ID_TRACK_INFO:
        ShowCDInformation(true);
        break;
    case ID_GRID_PLAY:
        // The clicked row is one-based here: a click on row 1 plays track 0.
        m_pPlayer->PlayTrack(m_pCDPanel->GetClickedRow() - 1);
        break;
    case ID_GRID_LINES:
        ToggleGridLines();
        break;
    case ID_VIRTUAL_CD:
        SwitchToVirtualCD();
        break;
    default:
        // While a list loads nothing else changes or saves it.
        if (!m_VirtualCD.IsVirtual() || m_VirtualCD.IsLoading())
            break;
        // Only these commands are behind the virtual-CD guard. Each one refreshes what it changes:
        // adds, folder picks and deletes rebuild the record, moves renumber, and track options
        // touch the list alone.
        switch (event.GetId())
        {
        case ID_VCD_ADD_TRACKS:
            AddSoundFiles();
            break;
        case ID_VCD_CHOOSE_FOLDER:
            ChooseVirtualDirectory();
            break;
        case ID_VCD_DELETE_MARKED:
            DeleteMarkedTracks();
            break;
        case ID_VCD_SAVE:
            SaveVirtualCD();
            break;
        case ID_VCD_LOAD:
            LoadVirtualCD();
            break;
        case ID_VCD_PLAY_SETTINGS:
            EditTrackOptions();
            break;
        case ID_VCD_MOVE_UP:
            MoveMarkedTracks(-1);
            break;
        case ID_VCD_MOVE_DOWN:
            MoveMarkedTracks(+1);
            break;
        case ID_VCD_SHUFFLE_ORDER:
            // A shuffle reorders the list itself. The number column is then rewritten, and the
            // record is rebuilt from the new order.
            m_VirtualCD.Shuffle();
            RenumberTracks();
            RefillFromVirtualCD();
            break;
        case ID_SELECT_ALL_TRACKS:
            m_pCDPanel->GetGrid()->SelectAll();
            break;
        }
    }
}

// The record and the panel

void CMelvoraView::StoreCDData()
{
    if (!m_pCDPanel)
        return;
    // The open grid edit is committed first. The panel is read back into m_CD only while a CD is
    // present, and then across all of the record's tracks.
    m_pCDPanel->GetGrid()->CloseEditWindow();
    if (m_pPlayer && m_pPlayer->m_bCDPresent)
        m_pCDPanel->StoreCDData(m_CD, m_CD.GetTrackCount());
}

void CMelvoraView::ShowCDData()
{
    if (!m_pCDPanel)
        return;
    CConfig* config = AppSettings();
    // Virtual lists and real discs have separate field lists in the settings. Without settings the
    // field list is empty and the sampler text option is off.
    const CFieldList& fields =
        !config ? NoFields() : (m_VirtualCD.IsVirtual() ? config->m_ShowFieldsVirtualCD : config->m_ShowFieldsCD);
    m_pCDPanel->ShowCDData(m_CD, m_VirtualCD, fields, config && config->m_SamplerUseText);
    // The band is repainted without erasing, and then the commands follow the new record.
    if (m_pWindow)
        m_pWindow->Refresh(false);
    if (m_pCommands)
        m_pCommands->FollowRecord();
}

bool CMelvoraView::SaveCurrentCD()
{
    // Order matters: the panel goes into the record first, then the catalog's properties are
    // written if the catalog is open and writable. Only then is the record added. This returns
    // true without writing when no CD is present, for a virtual CD, or for an empty disc record.
    // Otherwise it returns true only when Add returns 1.
    StoreCDData();
    // The field captions of the catalog go with every save.
    auto* doc = static_cast<CMelvoraDoc*>(GetDocument());
    if (doc && doc->m_DataBase.IsDataBaseOpened() && !doc->m_DataBase.IsReadOnly())
        doc->m_DataBase.WriteDBProperties();
    const bool present = m_pPlayer && m_pPlayer->m_bCDPresent;
    if (!present || m_VirtualCD.IsVirtual() || CPlayer::IsEmptyDiscRecord(m_CD))
        return true;
    return m_CD.Add() == 1;
}

void CMelvoraView::EnableCDControls(bool enable)
{
    if (m_pCDPanel)
        m_pCDPanel->EnableControls(enable);
}

void CMelvoraView::ClearCDPanel()
{
    if (!m_pCDPanel)
        return;
    // The panel is emptied first, and then its controls are disabled, so an empty panel cannot be
    // edited.
    m_pCDPanel->ClearCDData();
    EnableCDControls(false);
}

void CMelvoraView::SetCDTitleText()
{
    if (!m_pCDPanel)
        return;
    // The title text is set for sampler or single-artist layout, and the remembered artist is
    // dropped so that it does not carry over to the next CD.
    m_pCDPanel->SetCDTitleText(m_CD.m_bCDSampler);
    m_pCDPanel->ForgetRememberedArtist();
}

void CMelvoraView::RefreshTrackLength(int track, uint32_t lengthMS)
{
    UpdateTrackLengthCell(track, lengthMS);
}

void CMelvoraView::UpdateTrackLengthCell(int track, uint32_t lengthMS)
{
    CConfig* config = AppSettings();
    if (!m_pCDPanel || !config)
        return;
    // The length column is looked up in the virtual-CD field list. The cell is written only when
    // both the column and the row lie inside the grid, so a track past the list's end is skipped.
    // Long2Time formats the milliseconds.
    const int column = config->m_ShowFieldsVirtualCD.Find(field::kTrackLength);
    CGridListCtrl* grid = m_pCDPanel->GetGrid();
    if (column >= 0 && column < grid->GetColumnCount() && track >= 0 && track < grid->GetItemCount())
        grid->SetItem(track, column, CMisc::Long2Time(static_cast<long>(lengthMS)));
}

void CMelvoraView::ShowDriveSwitched(int)
{
    // Only a real disc has single selection. A virtual list allows several marked rows, so that
    // the delete and move commands work on all of them.
    if (m_pCDPanel)
        m_pCDPanel->GetGrid()->SetSingleSelection(!m_VirtualCD.IsVirtual());
    SelectDriveInCombo();
    RecalcLayout();
    ShowCDData();
}

void CMelvoraView::ToggleGridLines()
{
    CConfig* config = AppSettings();
    if (!config || !m_pCDPanel)
        return;
    // The setting itself is flipped, so the new state persists in the settings and the update
    // handler checks the menu item from it.
    config->m_ShowGrid = !config->m_ShowGrid;
    // The Delete key keeps working whatever the lines show.
    CGridListCtrl* grid = m_pCDPanel->GetGrid();
    grid->SetFlags(GRIDLIST_DELETE_KEY | (config->m_ShowGrid ? GRIDLIST_GRID_LINES : 0UL));
    grid->Refresh();
}

void CMelvoraView::ShowCDInformation(bool trackPage)
{
    auto* doc = static_cast<CMelvoraDoc*>(GetDocument());
    if (!doc || !m_pCDPanel)
        return;
    // The panel is stored into the record before the sheet edits it, and shown again afterwards.
    // The track page opens on the clicked row's track (row 3 gives track 2; no clicked row gives
    // track 0). After the sheet closes, that row is selected and focused again.
    StoreCDData();
    const int clickedRow = m_pCDPanel->GetClickedRow();
    CCDDataSheet sheet(kCDDataCaption, m_pWindow, trackPage ? kTrackPage : 0);
    if (trackPage)
        sheet.ShowTrack(clickedRow > 0 ? clickedRow - 1 : 0);
    sheet.EditCD(&m_CD, &doc->m_DataBase, trackPage ? kTrackPage : 0);
    ShowCDData();
    m_pCDPanel->SetCDTitleText(m_CD.m_bCDSampler);
    CGridListCtrl* grid = m_pCDPanel->GetGrid();
    if (trackPage && clickedRow > 0 && clickedRow <= grid->GetItemCount())
    {
        grid->SetItemState(clickedRow - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        grid->SetFocus();
    }
}

void CMelvoraView::EditLyrics(int track)
{
    CTrack* entry = m_CD.GetTrack(track);
    // Both a null track and an index at or past the track count end the call. The panel is redrawn
    // only when the dialog closes with OK.
    if (!entry || track >= m_CD.GetTrackCount())
        return;
    CLyricsDlg dialog(m_pWindow);
    if (dialog.EditLyrics(entry, false) == wxID_OK)
        ShowCDData();
}

// The virtual CD

void CMelvoraView::RefillFromVirtualCD()
{
    if (!m_pPlayer)
        return;
    // The record is rebuilt from the player's current source and looked up in the catalog.
    m_pPlayer->FillCDFromDrive();
    m_pPlayer->FindCDInCatalog();
    // Without a present CD the lookup shows nothing: the list still shows.
    if (!m_pPlayer->m_bCDPresent)
        ShowCDData();
}

void CMelvoraView::SwitchToVirtualCD()
{
    if (!m_pPlayer)
        return;
    // The player drops the current disc first and the record is cleared. Then the list is closed
    // and reopened empty as a virtual CD. The virtual-CD mode is saved in the settings, and the
    // grid allows several marked rows.
    m_pPlayer->CDRemoved();
    m_pPlayer->m_bCDPresent = false;
    m_CD.Clear();
    m_VirtualCD.Close();
    m_VirtualCD.OpenVirtual();
    if (CConfig* config = AppSettings())
        config->m_VirtualCD = 1;
    if (m_pCDPanel)
        m_pCDPanel->GetGrid()->SetSingleSelection(false);
    SelectDriveInCombo();
    RecalcLayout();
}

void CMelvoraView::AddSoundFiles()
{
    // The dialog starts in the folder of the last added files. A cancelled dialog leaves paths
    // empty, and AddVirtualCDFiles then only rebuilds the record.
    const wxString folder = CConfig::ReadGlobalRegistryKeyString(kVirtualFilesDirectory, wxString());
    wxFileDialog dialog(m_pWindow, CMisc::DefaultFileDialogTitle(wxFD_OPEN), folder, wxString(),
                        FilterText(kSoundFileFilter), wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    AddVirtualCDFiles(paths);
}

void CMelvoraView::AddVirtualCDFiles(const wxArrayString& paths)
{
    if (!paths.empty())
    {
        wxBusyCursor wait;
        CLoadSoundFilesDlg progress;
        progress.Create(m_pWindow);
        // The range is the number of files, and the value is set to the count already added: with
        // 5 files the bar steps through 0 to 4.
        progress.m_Progress->SetRange(static_cast<int>(paths.size()));
        // Only the progress dialog takes input while the files are read.
        wxWindowDisabler modal(&progress);
        // A plain close waits for the files; the session's end cannot, and
        // stops as Cancel does: what was added stays.
        CEventPump pump([&progress] { progress.m_bStopped = true; }, CEventPump::EStopFor::SessionEnd);
        for (size_t i = 0; i < paths.size(); ++i)
        {
            // Waiting events are handled before each file, so a Cancel click or the session's end
            // is seen between files, and the files added so far stay.
            HandleWaitingEvents();
            if (progress.m_bCancelled || progress.m_bStopped)
                break;
            // Only the first file's folder is remembered, with its volume and trailing separator,
            // once per batch.
            if (i == 0)
                CConfig::WriteGlobalRegistryKeyString(
                    kVirtualFilesDirectory, wxFileName(paths[0]).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
            progress.m_Progress->SetValue(static_cast<int>(i));
            progress.m_strFileName = wxFileName(paths[i]).GetFullName();
            progress.TransferFileName();
            m_VirtualCD.AddFile(paths[i]);
        }
        progress.Destroy();
    }
    // The record is rebuilt even when no files were chosen.
    RefillFromVirtualCD();
}

void CMelvoraView::ChooseVirtualDirectory()
{
    const wxString stored = CConfig::ReadGlobalRegistryKeyString(kVirtualCDDirectory, wxString());
    // A stored folder takes over as the browse start. An empty result means the browse was
    // cancelled, and then nothing is added.
    if (!stored.empty())
        m_VirtualCD.SetVirtualDirectory(stored);
    const wxString folder =
        CMisc::BrowseForDirectory(m_pWindow, get_string(kChooseFolderPrompt), m_VirtualCD.GetVirtualDirectory());
    if (!folder.empty())
        AddVirtualCDFolder(folder);
}

void CMelvoraView::AddVirtualCDFolder(const wxString& folder)
{
    // The folder is remembered and becomes the list's directory before it is read. It is read with
    // its subfolders, and the record is rebuilt whatever the read returns.
    CConfig::WriteGlobalRegistryKeyString(kVirtualCDDirectory, folder);
    m_VirtualCD.SetVirtualDirectory(folder);
    LoadVirtualCDFiles(folder, true, nullptr);
    RefillFromVirtualCD();
}

bool CMelvoraView::LoadVirtualCDFiles(const wxString& folder, bool recurse, CLoadSoundFilesDlg* dialog)
{
    // A missing folder returns false before any dialog appears.
    if (!wxDirExists(folder))
        return false;
    wxBusyCursor wait;
    CLoadSoundFilesDlg* progress = dialog;
    // When the caller gives no dialog, one is made here with range 0, since the number of files is
    // not known ahead. Only a dialog made here is destroyed at the end.
    if (!progress)
    {
        progress = new CLoadSoundFilesDlg();
        progress->Create(m_pWindow);
        progress->m_Progress->SetRange(0);
    }
    bool result = true;
    {
        // The main window rests until the folder is read, so that no second
        // command starts meanwhile.
        wxWindowDisabler modal(progress);
        // As for single files: only the session's end stops the walk.
        bool stopped = false;
        CEventPump pump([&stopped] { stopped = true; }, CEventPump::EStopFor::SessionEnd);
        int count = 0;
        result = CVirtualCDCommands::WalkSoundFolder(folder, recurse,
                                                     [&](const wxString& path)
                                                     {
                                                         HandleWaitingEvents();
                                                         // Returning false from the callback ends the walk.
                                                         // The checks run before each file, after waiting
                                                         // events are handled.
                                                         if (progress->m_bCancelled || stopped)
                                                             return false;
                                                         // The value is clamped to the range. With a
                                                         // self-made dialog (range 0) the bar stays at 0,
                                                         // while count still rises by one per file.
                                                         progress->m_Progress->SetValue(
                                                             std::min(count++, progress->m_Progress->GetRange()));
                                                         progress->m_strFileName = wxFileName(path).GetFullName();
                                                         progress->TransferFileName();
                                                         m_VirtualCD.AddFile(path);
                                                         return true;
                                                     });
        // What was added before a cancel stays; a stopped walk ends the
        // command with false, as an unreadable folder does.
        result = !stopped && (result || progress->m_bCancelled);
    }
    // By now the disabler and the pump are out of scope, so the other windows are enabled again
    // before the dialog goes.
    if (!dialog)
        progress->Destroy();
    return result;
}

std::vector<bool> CMelvoraView::SelectedRows() const
{
    // The vector has one entry per grid row, in row order, and is empty when there is no panel.
    std::vector<bool> selected;
    if (!m_pCDPanel)
        return selected;
    const CGridListCtrl* grid = m_pCDPanel->GetGrid();
    for (long row = 0; row < grid->GetItemCount(); ++row)
        selected.push_back(grid->IsRowSelected(row));
    return selected;
}

void CMelvoraView::DeleteMarkedTracks()
{
    if (!m_VirtualCD.IsVirtual() || !m_pPlayer)
        return;
    StoreCDData();
    // PlanDeletes chooses the rows to delete and the track that becomes current, from the marks
    // and the play state. The current track is set before the refill, so that the rebuilt record
    // sees it.
    const auto plan =
        CVirtualCDCommands::PlanDeletes(SelectedRows(), m_pPlayer->m_bPlaying, m_pPlayer->m_nCurrentTrack);
    for (int row : plan.rows)
        m_VirtualCD.DeleteFileA(row);
    m_pPlayer->m_nCurrentTrack = plan.currentTrack;
    RefillFromVirtualCD();
}

void CMelvoraView::MoveMarkedTracks(int delta)
{
    if (!m_pCDPanel)
        return;
    CGridListCtrl* grid = m_pCDPanel->GetGrid();
    // PlanMoves chooses which marked rows move and in what order. Each move changes the list and
    // swaps the grid lines together, so the grid stays aligned without a refill. A delta of -1
    // moves rows up.
    for (int row : CVirtualCDCommands::PlanMoves(SelectedRows(), delta))
    {
        m_VirtualCD.Move(row, delta);
        grid->SwapLines(row, row + delta);
    }
    RenumberTracks();
}

void CMelvoraView::RenumberTracks()
{
    if (!m_pPlayer || !m_pCDPanel)
        return;
    // The record is rebuilt from the reordered list. The number column then gets "1.", "2." and so
    // on, up to the smaller of the track count and the grid rows. Without a number column nothing
    // is written.
    m_pPlayer->FillCDFromDrive();
    CConfig* config = AppSettings();
    const int column = config ? config->m_ShowFieldsVirtualCD.Find(field::kTrackNumber) : -1;
    CGridListCtrl* grid = m_pCDPanel->GetGrid();
    if (column < 0 || column >= grid->GetColumnCount())
        return;
    for (int track = 0; track < std::min(m_CD.GetTrackCount(), grid->GetItemCount()); ++track)
        grid->SetItem(track, column, wxString::Format("%d.", track + 1));
}

void CMelvoraView::EditTrackOptions()
{
    // A row of -1 means no current row, or no panel.
    const long row = m_pCDPanel ? m_pCDPanel->GetGrid()->GetCurSel() : -1;
    if (row < 0)
        return;
    const int track = static_cast<int>(row);
    CVirtualCDTrackOptionsDlg dialog(m_pWindow);
    dialog.m_nOption1 = static_cast<int>(m_VirtualCD.GetTrackOption(track, 1));
    dialog.m_nOption2 = static_cast<int>(m_VirtualCD.GetTrackOption(track, 2));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Apply to all covers tracks 0 to count-1 (10 tracks gives 0 to 9); otherwise only the current
    // row gets both options.
    const int first = dialog.m_bApplyToAll ? 0 : track;
    const int last = dialog.m_bApplyToAll ? m_VirtualCD.GetNumberOfTracks() - 1 : track;
    for (int i = first; i <= last; ++i)
    {
        m_VirtualCD.SetTrackOption(i, 1, static_cast<uint32_t>(dialog.m_nOption1));
        m_VirtualCD.SetTrackOption(i, 2, static_cast<uint32_t>(dialog.m_nOption2));
    }
}

void CMelvoraView::SaveVirtualCD()
{
    wxFileDialog dialog(m_pWindow, CMisc::DefaultFileDialogTitle(wxFD_SAVE), wxString(), wxString(),
                        FilterText(kVirtualCDFilter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SaveVirtualCDFile(dialog.GetPath());
}

void CMelvoraView::SaveVirtualCDFile(const wxString& path)
{
    wxFileName file(path);
    // A bare name gets the default extension ("party" becomes "party.mvc"); an existing extension
    // such as ".txt" is kept.
    if (!file.HasExt())
        file.SetExt("mvc");
    if (m_VirtualCD.Save(file.GetFullPath()))
        return;
    // Refused over a catalog open here or in another instance.
    ::ErrorResBox(m_pWindow, files::IsInUse(file.GetFullPath()) ? kListOverCatalogInUse : kVirtualCDNotSaved,
                  file.GetFullPath());
}

void CMelvoraView::LoadVirtualCD()
{
    wxFileDialog dialog(m_pWindow, CMisc::DefaultFileDialogTitle(wxFD_OPEN), wxString(), wxString(),
                        FilterText(kVirtualCDFilter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        LoadVirtualCDFile(dialog.GetPath());
}

bool CMelvoraView::LoadVirtualCDFile(const wxString& path)
{
    // A list that loads already has its window over everything: the file
    // is not at fault, and a second load waits for the user's next try.
    if (m_VirtualCD.IsLoading())
        return false;
    // A failed load shows the unreadable-file message, unless the program's close stopped it.
    if (!m_VirtualCD.Load(path))
    {
        // Stopped by the program's close: nothing to tell.
        if (!m_VirtualCD.WasLoadStopped())
            ::ErrorResBox(m_pWindow, kVirtualCDUnreadable, path);
        return false;
    }
    RefillFromVirtualCD();
    // The missing files are read after the refill, so the list is already shown with the files
    // that were found.
    const wxArrayString missing = m_VirtualCD.GetMissingFiles();
    // A load stopped by a close tells nothing: the close may not wait.
    if (!missing.empty() && !m_VirtualCD.WasLoadStopped())
    {
        // Told once the command has returned, unless the program is closing
        // by then: a quit that came in during the load would otherwise wait
        // for the user to answer.
        const wxString text = CVirtualCDCommands::MissingFilesText(missing, kMissingFilesShown);
        // The message lists at most kMissingFilesShown names and is shown over the view's
        // top-level window.
        AskOverMainWindow(wxGetTopLevelParent(m_pWindow),
                          [text](wxWindow*) { ::MessageResBox(kVirtualCDFilesMissing, wxOK | wxICON_WARNING, text); });
    }
    return true;
}

void CMelvoraView::AddDroppedFiles(const wxArrayString& paths)
{
    // Drops are ignored unless a virtual CD is open and idle. Each folder is read with its
    // subfolders, one by one. The plain paths are then added as one batch, which also rebuilds the
    // record.
    if (!m_VirtualCD.IsVirtual() || m_VirtualCD.IsLoading())
        return;
    wxArrayString files;
    for (const wxString& path : paths)
    {
        if (wxDirExists(path))
            LoadVirtualCDFiles(path, true, nullptr);
        else
            files.push_back(path);
    }
    AddVirtualCDFiles(files);
}
