#include "shell/MainFrame.h"

#include "AppServices.h"
#include "CDArchive.h"
#include "Config.h"
#include "FirstShow.h"
#include "JackoraFrame.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "PlugInManager.h"
#include "PrinterSetupDlg.h"
#include "player/EqualizerWnd.h"
#include "player/FrequenzAnalyserWnd.h"
#include "player/SignalWnd.h"
#include "player/VolumeWnd.h"
#include "registry/Registry.h"
#include "shell/AboutDlg.h"
#include "shell/ActiveView.h"
#include "shell/AutoPlay.h"
#include "shell/MainMenus.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/TipDlg.h"
#include "shell/TrayIcon.h"
#include "shell/customize/CustomizeSheet.h"
#include "shell/options/OptionsSheet.h"
#include "ui/CommandIds.h"
#include "ui/CommonCheckDlg.h"
#include "ui/ModalDialogs.h"
#include "ui/OpenMenus.h"
#include "ui/ProgramSpawn.h"
#include "ui/SoundFile.h"
#include "ui/WindowPosition.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/choicdlg.h>
#include <wx/cmdline.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <utility>
#include <dlfcn.h>
#include <glib-object.h>
#include <langinfo.h>

namespace
{
constexpr int kStatusPanes = 6;
constexpr int kSoundFilePane = 1;
constexpr int kCheckPane = 2;
constexpr int kCapsPane = 3;
constexpr int kNumPane = 4;
constexpr int kClockPane = 5;
constexpr int kClockTimer = 4096;
// What the toolkit's pane frame takes beside a pane's text.
constexpr int kPaneMargin = 16;
// The last pane also holds the size grip.
constexpr int kGripWidth = 24;
const char* const kToolbarState = "MainToolbarState";
const char* const kStandardBar = "Standard";
const char* const kVirtualCDBar = "VirtualCD";
const char* const kHomepage = "https://www.melvora.example/";

wxString Text(unsigned id)
{
    IAppServices* app = GetAppServices();
    return app ? app->LoadString(id) : wxString();
}

// The play symbol of the sound-file pane, 14 x 13.
wxBitmap PlaySymbol()
{
    wxBitmap bitmap(14, 13);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
    const wxPoint triangle[] = {{3, 1}, {12, 6}, {3, 11}};
    dc.DrawPolygon(3, triangle);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The button images of the toolbar commands: the desktop theme's icons.
wxBitmap ToolImage(int id)
{
    struct SImage
    {
        int id;
        const char* art;
    };
    static const SImage images[] = {
        {ID_FILE_NEW, wxART_NEW},
        {ID_FILE_OPEN, wxART_FILE_OPEN},
        {ID_FILE_SAVE, wxART_FILE_SAVE},
        {ID_FILE_PRINT_PREVIEW, wxART_FIND_AND_REPLACE},
        {ID_PRINT_CATALOG, wxART_PRINT},
        {ID_NEW_CD, wxART_ADD_BOOKMARK},
        {ID_CD_INFO, wxART_INFORMATION},
        {ID_ASSIGN_CD, wxART_GO_TO_PARENT},
        {ID_EDIT_CATALOG, wxART_REPORT_VIEW},
        {ID_FIND_CD, wxART_FIND},
        {ID_VOLUME_WINDOW, wxART_TIP},
        {ID_SMALL_PLAYER, wxART_GO_DOWN},
        {ID_STATISTICS, wxART_LIST_VIEW},
        {ID_CONTEXT_HELP, wxART_HELP},
        {ID_APP_ABOUT, wxART_HELP_BOOK},
        {ID_VCD_LOAD, wxART_FILE_OPEN},
        {ID_VCD_SAVE, wxART_FILE_SAVE},
        {ID_VCD_ADD_TRACKS, wxART_PLUS},
        {ID_VCD_CHOOSE_FOLDER, wxART_FOLDER_OPEN},
        {ID_VCD_DELETE_MARKED, wxART_DELETE},
        {ID_VCD_MOVE_UP, wxART_GO_UP},
        {ID_VCD_MOVE_DOWN, wxART_GO_DOWN},
        {ID_VCD_PLAY_SETTINGS, wxART_EXECUTABLE_FILE},
    };
    for (const SImage& image : images)
    {
        if (image.id == id)
            return wxArtProvider::GetBitmap(image.art, wxART_TOOLBAR, wxSize(16, 16));
    }
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_TOOLBAR, wxSize(16, 16));
}

// Holds a tool's place, of the size of its image, until the images load.
const wxBitmap& ToolPlaceholder()
{
    static const wxBitmap placeholder = []
    {
        wxImage image(16, 16);
        image.SetAlpha();
        std::fill_n(image.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
        return wxBitmap(image);
    }();
    return placeholder;
}

// Sends what the toolkit has queued for the display (the frame's map among
// it) before work that the first paint needs but the map does not.
void FlushDisplay()
{
    using DisplayGetter = gpointer (*)();
    using DisplayFlush = void (*)(gpointer);
    auto getter = reinterpret_cast<DisplayGetter>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    auto flush = reinterpret_cast<DisplayFlush>(dlsym(RTLD_DEFAULT, "gdk_display_flush"));
    if (gpointer display = getter && flush ? getter() : nullptr)
        flush(display);
}

// GTK opens the menu bar on F10, which is one of our commands (program).
// The toolkit is already loaded by wx; its settings object is looked up
// rather than compiled against.
void SwitchOffMenuBarKey()
{
    using SettingsGetter = gpointer (*)();
    auto getter = reinterpret_cast<SettingsGetter>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    if (gpointer settings = getter ? getter() : nullptr)
        g_object_set(G_OBJECT(settings), "gtk-menu-bar-accel", "", nullptr);
}

wxString PlacedMnemonic(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace("&", "&&");
    return escaped;
}

// The program a tool names: a path (relative ones from the tool's folder) or
// a name found on the search path; empty when there is none to run.
wxString FindProgram(const wxString& program, const wxString& folder)
{
    if (program.Contains("/"))
    {
        wxFileName file(program);
        if (file.IsRelative() && !folder.empty())
            file.MakeAbsolute(folder);
        return file.IsFileExecutable() ? file.GetFullPath() : wxString();
    }
    wxPathList path;
    path.AddEnvList("PATH");
    const wxString found = path.FindAbsoluteValidPath(program);
    return !found.empty() && wxFileName::IsFileExecutable(found) ? found : wxString();
}

class CFrameDropTarget : public wxFileDropTarget
{
public:
    explicit CFrameDropTarget(CMainFrame* frame) : m_pFrame(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        m_pFrame->OnDropFiles(files);
        return true;
    }

private:
    CMainFrame* m_pFrame;
};

void RefreshAllViews(wxDocManager& manager)
{
    for (wxDocument* document : manager.GetDocumentsVector())
    {
        for (wxView* view : document->GetViewsVector())
        {
            if (wxWindow* window = view->GetFrame())
                window->Refresh();
        }
    }
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocMDIParentFrame)
    EVT_QUERY_END_SESSION(CMainFrame::OnQueryEndSession)
    EVT_TIMER(kClockTimer, CMainFrame::OnTimer)
    EVT_MENU_OPEN(CMainFrame::OnMenuOpen)
    EVT_IDLE(CMainFrame::OnIdle)
    EVT_MENU_HIGHLIGHT_ALL(CMainFrame::OnMenuHighlight)
    EVT_UPDATE_UI(ID_DRIVE, CMainFrame::OnUpdateDriveCombo)
    EVT_MENU_RANGE(ID_TOOL_FIRST, ID_TOOL_FIRST + kMaxTools - 1, CMainFrame::OnTool)
    EVT_UPDATE_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_FIRST + kMaxTools - 1, CMainFrame::OnUpdateTool)
    EVT_MENU(ID_OPTIONS, CMainFrame::OnOptions)
    EVT_MENU(ID_CUSTOMIZE, CMainFrame::OnCustomize)
    EVT_MENU(ID_VIEW_TOOLBARS, CMainFrame::OnViewToolbars)
    EVT_MENU(ID_VIEW_STATUS_BAR, CMainFrame::OnViewStatusBar)
    EVT_UPDATE_UI(ID_VIEW_STATUS_BAR, CMainFrame::OnUpdateViewStatusBar)
    EVT_MENU(ID_RESTORE, CMainFrame::OnRestore)
    EVT_ICONIZE(CMainFrame::OnIconize)
    EVT_MENU(ID_HOMEPAGE, CMainFrame::OnHomepage)
    EVT_MENU(ID_TIPS, CMainFrame::OnTips)
    EVT_MENU(ID_APP_ABOUT, CMainFrame::OnAbout)
    EVT_MENU(ID_APP_EXIT, CMainFrame::OnExit)
    EVT_MENU(ID_WINDOW_CASCADE, CMainFrame::OnWindowArrange)
    EVT_MENU(ID_WINDOW_TILE_HORZ, CMainFrame::OnWindowArrange)
    EVT_MENU(ID_WINDOW_TILE_VERT, CMainFrame::OnWindowArrange)
    EVT_MENU(ID_WINDOW_ARRANGE, CMainFrame::OnWindowArrange)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, CMainFrame::OnRecentFile)
    EVT_MENU(ID_FILE_PRINT_SETUP, CMainFrame::OnPrintSetup)
    // Last: whatever no view, document, the application or an entry above
    // handles is not part of the program yet.
    EVT_MENU_RANGE(100, 1399, CMainFrame::OnNotAvailable)
    EVT_MENU_RANGE(15000, 15399, CMainFrame::OnNotAvailable)
    EVT_MENU_RANGE(16000, 16399, CMainFrame::OnNotAvailable)
    EVT_MENU_RANGE(17000, 17399, CMainFrame::OnNotAvailable)
    EVT_MENU_RANGE(18000, 18299, CMainFrame::OnNotAvailable)
wxEND_EVENT_TABLE()
    // clang-format on

    std::vector<wxString> ToolArguments(const wxString& command, const wxString& catalogPath)
{
    std::vector<wxString> arguments;
    bool replaced = false;
    for (wxString argument : wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX))
    {
        if (!replaced && argument.Contains("%1"))
        {
            argument.Replace("%1", catalogPath, false);
            replaced = true;
        }
        arguments.push_back(argument);
    }
    return arguments;
}

wxString ShortClockFormat(const wxString& timeFormat)
{
    wxString format = timeFormat;
    format.Replace("%T", "%H:%M");
    format.Replace("%r", "%I:%M %p");
    for (const char* seconds : {":%S", ".%S", "%S"})
        format.Replace(seconds, "");
    format.Trim();
    return format.empty() ? wxString("%H:%M") : format;
}

CMainFrame::CMainFrame(wxDocManager* manager, const wxString& title, const SMainFrameHost& host)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600)), m_host(host),
      m_clockTimer(this, kClockTimer)
{
    m_boldFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_boldFont.SetWeight(wxFONTWEIGHT_BOLD);
    m_strClockFormat = ShortClockFormat(wxString(nl_langinfo(T_FMT), wxConvLibc));
    SwitchOffMenuBarKey();

    const PromptSource strings = [](unsigned id) { return Text(id); };
    SetMenuBar(BuildMenuBar(MenuWithoutCatalog(), strings));
    SetAcceleratorTable(MakeAcceleratorTable(m_shortcuts.GetEntries()));
    CreateStatusPanes();
    CreateToolbars();
    RebuildToolsMenu();
    RebuildPlugInsMenu();
    RebuildRecentFiles();
    m_clockTimer.Start(1000);
    // Bound, not in the table: the document frame binds its own close
    // handler, which closes the catalogs, and bound handlers run before the
    // table's; the exit question needs the catalogs still open.
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    if (m_host.config && m_host.config->m_SymbolInTaskbar)
        AddTrayIcon();
}

CMainFrame::~CMainFrame()
{
    RemoveTrayIcon();
    m_clockTimer.Stop();
    m_auiManager.UnInit();
}

wxMenuBar* CMainFrame::CreateCatalogMenuBar()
{
    wxMenuBar* bar = BuildMenuBar(MenuWithCatalog(), [](unsigned id) { return Text(id); });
    // A new bar may take the place of a deleted one: its list is filled in
    // at the next idle time in any case.
    m_recentFilesBars.clear();
    ApplyShortcutsToMenuBar(bar, m_shortcuts);
    if (m_host.config)
        RebuildToolsMenu(bar, *m_host.config);
    if (m_host.plugIns && bar->GetMenuCount() > kViewPopup)
    {
        if (wxMenuItem* item = bar->GetMenu(kViewPopup)->FindItemByPosition(kPlugInsPopupInView))
            m_host.plugIns->AddPlugInsToMenu(item->GetSubMenu());
    }
    return bar;
}

void CMainFrame::CreateStatusPanes()
{
    wxStatusBar* bar = CreateStatusBar(kStatusPanes);
    const int caps = bar->GetTextExtent(Text(59137)).x + kPaneMargin;
    const int num = bar->GetTextExtent(Text(59138)).x + kPaneMargin;
    m_nClockWidth = bar->GetTextExtent(Text(248)).x + 2;
    m_paneWidths = {-1, 14 + kPaneMargin, 30 + kPaneMargin, caps, num, m_nClockWidth + kPaneMargin + kGripWidth};
    bar->SetStatusWidths(kStatusPanes, m_paneWidths.data());
    bar->SetStatusText(Text(248), kClockPane);
    m_pSoundFileSymbol = new wxStaticBitmap(bar, wxID_ANY, PlaySymbol());
    m_pSoundFileSymbol->Hide();
    // A double click on the symbol stops the sound file, like one beside it.
    m_pSoundFileSymbol->Bind(wxEVT_LEFT_DCLICK, &CMainFrame::OnStatusBarDoubleClick, this);
    bar->Bind(wxEVT_LEFT_DCLICK, &CMainFrame::OnStatusBarDoubleClick, this);
    bar->Bind(wxEVT_SIZE, &CMainFrame::OnStatusBarSize, this);
    UpdateClockPane();
    UpdateIndicatorPanes();
}

void CMainFrame::CreateToolbars()
{
    // The manager takes the catalogs' client window as its centre pane.
    // It paints all of this frame and skips the erase step, so none is sent.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_auiManager.SetManagedWindow(this);
    // GTK repaints this frame under every redrawn spot of a catalog's
    // window; the manager's docks and sashes lie outside the catalogs, so
    // those repaints have nothing of its own to draw.
    m_auiManager.Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        const wxWindow* client = GetClientWindow();
        if (!client || !client->IsShown() || !client->GetRect().Contains(GetUpdateRegion().GetBox()))
            event.Skip();
    });
    const long style = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER;
    const PromptSource strings = [](unsigned id) { return Text(id); };
    auto addTools = [&](wxAuiToolBar* bar, std::initializer_list<int> ids)
    {
        for (int id : ids)
        {
            if (id == 0)
                bar->AddSeparator();
            else if (id == ID_DRIVE)
            {
                // The font is set before the control exists: setting it on
                // the control compares it with the inherited one, which wx
                // does by measuring both on the screen.
                m_pDriveCombo = new wxComboBox;
                m_pDriveCombo->SetFont(m_boldFont);
                m_pDriveCombo->Create(bar, ID_DRIVE, wxString(), wxDefaultPosition, wxSize(120, -1), 0, nullptr,
                                      wxCB_READONLY | wxCB_DROPDOWN);
                // Handled here, before the choice could travel on as it is.
                m_pDriveCombo->Bind(wxEVT_COMBOBOX, &CMainFrame::OnDriveCombo, this);
                m_pDriveCombo->SetToolTip(CommandTooltip(ID_DRIVE, strings));
                FillDriveCombo();
                FitDriveComboToItsDrives();
                bar->AddControl(m_pDriveCombo);
            }
            else
                bar->AddTool(id, wxString(), ToolPlaceholder(), CommandTooltip(id, strings), wxITEM_NORMAL);
            if (id != 0)
                bar->SetToolLongHelp(id, CommandPrompt(id, strings));
        }
        bar->Realize();
        m_toolbars.push_back(bar);
    };

    auto* standard = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    addTools(standard, {ID_FILE_NEW,
                        ID_FILE_OPEN,
                        ID_FILE_SAVE,
                        0,
                        ID_FILE_PRINT_PREVIEW,
                        ID_PRINT_CATALOG,
                        0,
                        ID_NEW_CD,
                        ID_CD_INFO,
                        ID_ASSIGN_CD,
                        ID_EDIT_CATALOG,
                        0,
                        ID_FIND_CD,
                        0,
                        ID_VOLUME_WINDOW,
                        0,
                        ID_SMALL_PLAYER,
                        0,
                        ID_DRIVE,
                        0,
                        ID_STATISTICS,
                        0,
                        ID_CONTEXT_HELP,
                        ID_APP_ABOUT});
    auto* virtualCD = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    addTools(virtualCD, {ID_VCD_LOAD, ID_VCD_SAVE, 0, ID_VCD_ADD_TRACKS, ID_VCD_CHOOSE_FOLDER, 0, ID_VCD_DELETE_MARKED,
                         ID_VCD_MOVE_UP, ID_VCD_MOVE_DOWN, ID_VCD_PLAY_SETTINGS});

    m_auiManager.AddPane(standard, wxAuiPaneInfo().Name(kStandardBar).Caption("Standard").ToolbarPane().Top().Row(0));
    m_auiManager.AddPane(virtualCD,
                         wxAuiPaneInfo().Name(kVirtualCDBar).Caption(Text(564)).ToolbarPane().Top().Row(0).Position(1));
    const wxString perspective = CConfig::ReadGlobalRegistryKeyString(kToolbarState, wxString());
    if (!perspective.empty())
        m_auiManager.LoadPerspective(perspective, false);
    m_auiManager.Update();
}

// At least the default width; wider where a drive's name in the bold font
// would be cut by GTK's drop-down button, up to twice that, so a disc image's
// long path does not push the other toolbar away.
void CMainFrame::FitDriveComboToItsDrives()
{
    constexpr int kDefaultWidth = 120;
    constexpr int kWidestWidth = 2 * kDefaultWidth;
    int widest = 0;
    for (unsigned int i = 0; i < m_pDriveCombo->GetCount(); ++i)
        widest = std::max(widest, m_pDriveCombo->GetTextExtent(m_pDriveCombo->GetString(i)).x);
    const int width = std::clamp(m_pDriveCombo->GetSizeFromTextSize(widest).x, kDefaultWidth, kWidestWidth);
    m_pDriveCombo->SetMinSize(wxSize(width, -1));
    m_pDriveCombo->SetSize(wxSize(width, -1));
}

void CMainFrame::FillDriveCombo()
{
    if (!m_pDriveCombo)
        return;
    CMisc::FillComboBoxWithCDDrives(m_pDriveCombo, true);
    const int count = static_cast<int>(m_pDriveCombo->GetCount());
    if (count == 0 || !m_host.config)
        return;
    const int entry = m_host.config->m_VirtualCD ? count - 1 : m_host.config->m_CDDevice;
    m_pDriveCombo->SetSelection(entry >= 0 && entry < count ? entry : 0);
}

wxMenuBar* CMainFrame::ActiveMenuBar()
{
    if (wxMDIChildFrame* child = GetActiveChild(); child && child->GetMenuBar())
        return child->GetMenuBar();
    return GetMenuBar();
}

std::vector<wxMenuBar*> CMainFrame::MenuBars()
{
    std::vector<wxMenuBar*> bars;
    if (GetMenuBar())
        bars.push_back(GetMenuBar());
    for (wxWindow* child : GetChildren())
    {
        auto* frame = dynamic_cast<wxMDIChildFrame*>(child);
        if (frame && frame->GetMenuBar())
            bars.push_back(frame->GetMenuBar());
    }
    if (wxMDIClientWindowBase* client = GetClientWindow())
    {
        for (wxWindow* child : client->GetChildren())
        {
            auto* frame = dynamic_cast<wxMDIChildFrame*>(child);
            if (frame && frame->GetMenuBar())
                bars.push_back(frame->GetMenuBar());
        }
    }
    return bars;
}

void CMainFrame::RebuildToolsMenu(wxMenuBar* bar, const CConfig& config)
{
    if (!bar)
        return;
    const bool withCatalog = static_cast<int>(bar->GetMenuCount()) > kExtrasPopupWithCatalog + 1;
    wxMenu* extras =
        bar->GetMenu(static_cast<size_t>(withCatalog ? kExtrasPopupWithCatalog : kExtrasPopupWithoutCatalog));
    const size_t first = withCatalog ? kFirstToolWithCatalog : kFirstToolWithoutCatalog;
    if (!extras)
        return;
    while (extras->GetMenuItemCount() > first)
        extras->Destroy(extras->FindItemByPosition(first));
    const int count = std::clamp(config.m_ToolCount, 0, kMaxTools);
    if (count == 0)
        return;
    extras->AppendSeparator();
    for (int i = 0; i < count; ++i)
        extras->Append(ID_TOOL_FIRST + i, config.m_Tools[static_cast<size_t>(i)].MenuText,
                       CommandPrompt(ID_TOOL_FIRST, [](unsigned id) { return Text(id); }));
}

void CMainFrame::RebuildToolsMenu()
{
    if (!m_host.config)
        return;
    for (wxMenuBar* bar : MenuBars())
        RebuildToolsMenu(bar, *m_host.config);
}

void CMainFrame::RebuildPlugInsMenu()
{
    if (!m_host.plugIns)
        return;
    for (wxMenuBar* bar : MenuBars())
    {
        if (bar->GetMenuCount() <= kViewPopup)
            continue;
        wxMenuItem* item = bar->GetMenu(kViewPopup)->FindItemByPosition(kPlugInsPopupInView);
        if (item && item->GetSubMenu())
            m_host.plugIns->AddPlugInsToMenu(item->GetSubMenu());
    }
}

void CMainFrame::RebuildRecentFiles()
{
    wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
    std::vector<wxString> wanted;
    for (size_t i = 0; history && i < history->GetCount(); ++i)
        wanted.push_back(
            wxString::Format("&%d %s", static_cast<int>(i + 1), PlacedMnemonic(history->GetHistoryFile(i))));
    for (wxMenuBar* bar : MenuBars())
    {
        wxMenu* file = bar->GetMenu(0);
        // Where the list stands: the placeholder or the first entry.
        size_t position = 0;
        bool found = false;
        std::vector<wxString> shown;
        for (size_t i = 0; i < file->GetMenuItemCount(); ++i)
        {
            const wxMenuItem* item = file->FindItemByPosition(i);
            const int id = item->GetId();
            if (id == ID_FILE_MRU_FILE1 || (id >= wxID_FILE1 && id <= wxID_FILE9))
            {
                if (!found)
                    position = i;
                found = true;
                if (id != ID_FILE_MRU_FILE1)
                    shown.push_back(item->GetItemLabel());
            }
        }
        // A menu changed while GTK opens it keeps its old height and
        // scrolls: change it only when the list did.
        if (!found)
            continue;
        if (shown == wanted)
        {
            if (wxMenuItem* placeholder = file->FindItem(ID_FILE_MRU_FILE1))
                placeholder->Enable(false);
            continue;
        }
        for (size_t i = file->GetMenuItemCount(); i-- > position;)
        {
            const int id = file->FindItemByPosition(i)->GetId();
            if (id == ID_FILE_MRU_FILE1 || (id >= wxID_FILE1 && id <= wxID_FILE9))
                file->Destroy(file->FindItemByPosition(i));
        }
        if (wanted.empty())
        {
            file->Insert(position, ID_FILE_MRU_FILE1, "Letzte Datei", CommandPrompt(ID_FILE_MRU_FILE1, Text))
                ->Enable(false);
            continue;
        }
        for (size_t i = 0; i < wanted.size(); ++i)
            file->Insert(position + i, wxID_FILE1 + static_cast<int>(i), wanted[i],
                         CommandPrompt(ID_FILE_MRU_FILE1, Text));
    }
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // The recent catalogs change when a catalog opens; the menu is brought
    // up to date before it is opened next. Idle time comes many times a
    // second: the menus are walked only when the list or the bars changed.
    std::vector<wxString> files;
    if (wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr)
    {
        for (size_t i = 0; i < history->GetCount(); ++i)
            files.push_back(history->GetHistoryFile(i));
    }
    std::vector<wxMenuBar*> bars = MenuBars();
    if (files != m_recentFilesShown || bars != m_recentFilesBars)
    {
        RebuildRecentFiles();
        m_recentFilesShown = std::move(files);
        m_recentFilesBars = std::move(bars);
    }
    event.Skip();
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event)
{
    RebuildToolsMenu();
    RebuildPlugInsMenu();
    RebuildRecentFiles();
    event.Skip();
}

void CMainFrame::OnMenuHighlight(wxMenuEvent& event)
{
    // A catalog's menu bar is shown by this frame, but its prompts are not
    // in the frame's own menu bar.
    wxMenuBar* bar = ActiveMenuBar();
    wxMenuItem* item = bar && event.GetMenuId() >= 0 ? bar->FindItem(event.GetMenuId()) : nullptr;
    DoGiveHelp(item ? item->GetHelp() : wxString(), true);
}

bool CMainFrame::PrepareClose()
{
    int exitCommand = 0;
    if (!AskExitSetting(exitCommand))
        return false;
    FinishPrepareClose(exitCommand);
    return true;
}

void CMainFrame::FinishPrepareClose(int exitCommand)
{
    CarryOutExitSetting(exitCommand);
    SaveCloseState();
    if (m_host.plugIns)
        m_host.plugIns->CloseAllPlugIns();
}

bool CMainFrame::AskExitSetting(int& exitCommand, bool mayAsk)
{
    exitCommand = 0;
    if (!GetActiveCDView() || !m_host.config)
        return true;
    switch (m_host.config->m_OnExit)
    {
    case 1:
    {
        // A close that cannot be refused leaves the CD as it is.
        if (!mayAsk)
            return true;
        CCommonCheckDlg dialog(CCommonCheckDlg::kCloseNotice, wxString(), this);
        const int answer = dialog.ShowModal();
        if (answer == wxID_CANCEL)
            return false;
        exitCommand = answer == CCommonCheckDlg::kStopAndExit    ? ID_STOP
                      : answer == CCommonCheckDlg::kEjectAndExit ? ID_EJECT
                                                                 : 0;
        return true;
    }
    case 2:
        exitCommand = ID_STOP;
        return true;
    case 3:
        exitCommand = ID_EJECT;
        return true;
    default:
        return true;
    }
}

void CMainFrame::CarryOutExitSetting(int exitCommand)
{
    CMelvoraView* view = GetActiveCDView();
    if (exitCommand == 0 || !view)
        return;
    // The player's own command, as its button would give it.
    wxCommandEvent playerCommand(wxEVT_MENU, exitCommand);
    view->ProcessEventLocally(playerCommand);
}

void CMainFrame::SaveCloseState()
{
    CConfig::WriteGlobalRegistryKeyString(kToolbarState, m_auiManager.SavePerspective());
    SaveWindowPos(this, "MainWindow", 2);
    if (m_host.saveOpenWindows)
        m_host.saveOpenWindows();
    if (m_host.showVolumeWnd)
        CConfig::WriteGlobalRegistryKeyInt("ShowVolumeWnd", *m_host.showVolumeWnd);
}

void CMainFrame::SaveEndState()
{
    SaveCloseState();
    if (m_host.plugIns)
        m_host.plugIns->RememberActive();
}

bool CMainFrame::Show(bool show)
{
    if (show)
        PrepareFirstShow(this);
    const bool changed = wxDocMDIParentFrame::Show(show);
    if (show && !m_bToolImagesLoaded)
    {
        FlushDisplay();
        LoadToolImages();
    }
    return changed;
}

// The desktop theme's icons are looked up when the frame first shows: the
// theme's first lookup reads its index, about a tenth of the start, and
// nothing is drawn before the frame is on the screen.
void CMainFrame::LoadToolImages()
{
    m_bToolImagesLoaded = true;
    for (wxAuiToolBar* bar : m_toolbars)
    {
        for (size_t i = 0; i < bar->GetToolCount(); ++i)
        {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
            if (!tool || tool->GetKind() != wxITEM_NORMAL || tool->GetWindow())
                continue;
            const wxBitmap image = ToolImage(tool->GetId());
            tool->SetBitmap(image);
            tool->SetDisabledBitmap(image.ConvertToDisabled());
        }
        bar->Refresh(false);
    }
}

void CMainFrame::AcceptDroppedFiles()
{
    SetDropTarget(new CFrameDropTarget(this));
}

void CMainFrame::OnDropFiles(const wxArrayString& files)
{
    Raise();
    wxArrayString others;
    for (const wxString& file : files)
    {
        if (wxFileName(file).GetExt().Lower() == "mvk")
        {
            if (m_host.openDocument)
                m_host.openDocument(file);
        }
        else
            others.push_back(file);
    }
    // Sound files (and folders of them) join the active view's virtual CD.
    if (CMelvoraView* view = GetActiveCDView(); view && !others.empty())
        view->AddDroppedFiles(others);
}

bool CMainFrame::StartTool(int index)
{
    if (!m_host.config || index < 0 || index >= std::min(m_host.config->m_ToolCount, kMaxTools))
        return false;
    const CConfig::STool& tool = m_host.config->m_Tools[static_cast<size_t>(index)];
    CMelvoraDoc* doc = GetActiveCatalogDoc();
    std::vector<wxString> arguments = ToolArguments(tool.Command, doc ? doc->GetFilename() : wxString());
    pid_t pid = 0;
    int error = ENOENT;
    // A child that cannot run its program would fail unseen: look first.
    if (!arguments.empty() && !FindProgram(arguments.front(), tool.InitDir).empty())
        error = SpawnProgram(arguments, tool.InitDir, pid);
    if (error != 0 || pid <= 0)
    {
        ErrorResBox(this, 345, tool.Command, error);
        return false;
    }
    // GLib reaps the tool when it ends.
    g_child_watch_add(pid, [](GPid ended, gint, gpointer) { g_spawn_close_pid(ended); }, nullptr);
    return true;
}

void CMainFrame::UpdateClockPane()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const wxString text = m_now().Format(m_strClockFormat);
    // The time shows minutes: most seconds it has not changed.
    if (text == bar->GetStatusText(kClockPane))
        return;
    const int width = bar->GetTextExtent(text).x + 2;
    if (width != m_nClockWidth)
    {
        m_nClockWidth = width;
        m_paneWidths[kClockPane] = width + kPaneMargin + kGripWidth;
        bar->SetStatusWidths(kStatusPanes, m_paneWidths.data());
    }
    bar->SetStatusText(text, kClockPane);
}

void CMainFrame::UpdateIndicatorPanes()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const bool playing = IsSoundFilePlaying();
    if (playing != m_pSoundFileSymbol->IsShown())
    {
        wxRect rect;
        if (bar->GetFieldRect(kSoundFilePane, rect))
            m_pSoundFileSymbol->Move(rect.x + 2, rect.y + 1);
        m_pSoundFileSymbol->Show(playing);
        bar->SetStatusText(playing ? wxString() : wxString("  "), kSoundFilePane);
    }
    const bool checking = m_host.updateCheckBusy && m_host.updateCheckBusy->load();
    bar->SetStatusText(checking ? "Check" : "", kCheckPane);
    bar->SetStatusText(wxGetKeyState(WXK_CAPITAL) ? Text(59137) : wxString(), kCapsPane);
    bar->SetStatusText(wxGetKeyState(WXK_NUMLOCK) ? Text(59138) : wxString(), kNumPane);
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    if (m_closeState != ECloseState::Open)
    {
        if (event.CanVeto())
            event.Veto();
        // A forced close (the session's end) while the user's close asks:
        // should that close stop, the forced one runs after it.
        else if (m_closeState == ECloseState::Closing)
            m_bForcedCloseWaiting = true;
        return;
    }
    m_closeState = ECloseState::Closing;
    if (!RunCloseSteps(event))
    {
        m_closeState = ECloseState::Open;
        event.Veto();
        if (std::exchange(m_bForcedCloseWaiting, false))
            CallAfter([this] { Close(true); });
        return;
    }
    m_closeState = ECloseState::Closed;
    // The document frame's own handler finds the catalogs closed, and the
    // window goes.
    event.Skip();
}

bool CMainFrame::RunCloseSteps(const wxCloseEvent& event)
{
    // An open menu would go with its frame's menu bar, and tell the frame
    // that it closed while the frame is half destroyed.
    EndOpenMenus();
    // The close's values reach the settings file together.
    reg::CWriteBatch writes;
    if (event.CanVeto())
    {
        m_bSessionEndAgreed = false;
        // Every step that may refuse asks before any step acts (the exit
        // question is the last thing PrepareClose asks): a close refused
        // half way would leave the program running without its plug-ins,
        // floating windows or music, and the next close would keep that.
        CCloseQuestions questions;
        if (!CatalogsCanClose() || !AskCoverEditors() || !PrepareClose())
        {
            questions.Refuse();
            return false;
        }
    }
    else
    {
        // The session's end: nobody is asked, and what its query carried
        // out already is not done twice.
        int exitCommand = 0;
        if (!m_bSessionEndAgreed)
            AskExitSetting(exitCommand, false);
        FinishPrepareClose(exitCommand);
    }
    if (m_host.holdSettingsWrites)
        m_host.holdSettingsWrites(true);
    CloseCoverEditors();
    // The settings are kept before anything goes; then the floating windows
    // close while this frame and the documents they reach into still stand.
    if (m_host.config)
        m_host.config->WriteRegistry();
    CloseFloatingWindows();
    // The catalogs close here rather than in the document frame's handler;
    // they were asked above, so none refuses now.
    wxDocManager* manager = GetDocumentManager();
    if (!manager || manager->CloseDocuments(!event.CanVeto()))
        return true;
    if (m_host.holdSettingsWrites)
        m_host.holdSettingsWrites(false);
    return false;
}

bool CMainFrame::CatalogsCanClose()
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return true;
    for (wxDocument* doc : manager->GetDocumentsVector())
        for (wxView* view : doc->GetViewsVector())
            if (auto* main = dynamic_cast<CMelvoraView*>(view); main && !main->CanClose())
                return false;
    return true;
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    if (m_closeState != ECloseState::Open)
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU || type == wxEVT_TOOL || type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN ||
            type == wxEVT_CHAR)
            return true;
    }
    return wxDocMDIParentFrame::TryBefore(event);
}

void CMainFrame::CloseFloatingWindows()
{
    std::vector<wxTopLevelWindow*> floating;
    for (wxWindow* child : GetChildren())
    {
        if (dynamic_cast<CEqualizerWnd*>(child) || dynamic_cast<CSignalWnd*>(child) ||
            dynamic_cast<CFrequenzAnalyserWnd*>(child) || dynamic_cast<CVolumeWnd*>(child))
            floating.push_back(static_cast<wxTopLevelWindow*>(child));
    }
    if (floating.empty())
        return;
    // As the user's close: each tells its owner.
    for (wxTopLevelWindow* window : floating)
        window->Close(true);
    // Deleted now, not at the next idle time, when the frame is gone too.
    if (wxTheApp)
        wxTheApp->ProcessIdle();
}

namespace
{
// The cover editors are windows of their own that reach into the catalog.
std::vector<CJackoraFrame*> CoverEditors()
{
    std::vector<CJackoraFrame*> editors;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* editor = dynamic_cast<CJackoraFrame*>(window); editor && !editor->IsBeingDeleted())
            editors.push_back(editor);
    return editors;
}
} // namespace

bool CMainFrame::AskCoverEditors()
{
    for (CJackoraFrame* editor : CoverEditors())
        if (!editor->ConfirmDiscard())
            return false;
    return true;
}

void CMainFrame::CloseCoverEditors()
{
    const std::vector<CJackoraFrame*> editors = CoverEditors();
    if (editors.empty())
        return;
    for (CJackoraFrame* editor : editors)
        editor->Close(true);
    // Deleted now, while the catalog they show still stands.
    if (wxTheApp)
        wxTheApp->ProcessIdle();
}

void CMainFrame::OnQueryEndSession(wxCloseEvent& event)
{
    // A close on its way has asked already.
    if (m_closeState != ECloseState::Open)
        return;
    // The settings reach the file before anyone is asked: the desktop may
    // end the program while the question waits.
    if (m_host.config)
    {
        reg::CWriteBatch writes;
        m_host.config->WriteRegistry();
    }
    reg::CWriteBatch writes;
    int exitCommand = 0;
    {
        CCloseQuestions questions;
        if (!AskCoverEditors() || !AskExitSetting(exitCommand))
        {
            questions.Refuse();
            event.Veto();
            return;
        }
    }
    CarryOutExitSetting(exitCommand);
    SaveEndState();
    m_bSessionEndAgreed = true;
}

void CMainFrame::OnTimer(wxTimerEvent&)
{
    UpdateClockPane();
    UpdateIndicatorPanes();
}

void CMainFrame::OnStatusBarDoubleClick(wxMouseEvent& event)
{
    wxStatusBar* bar = GetStatusBar();
    wxRect rect;
    wxPoint point = event.GetPosition();
    if (event.GetEventObject() == m_pSoundFileSymbol)
        point = bar->ScreenToClient(m_pSoundFileSymbol->ClientToScreen(point));
    if (bar && bar->GetFieldRect(kSoundFilePane, rect) && rect.Contains(point) && IsSoundFilePlaying())
    {
        StopSoundFile();
        UpdateIndicatorPanes();
        bar->Refresh();
    }
}

void CMainFrame::OnStatusBarSize(wxSizeEvent& event)
{
    wxRect rect;
    if (m_pSoundFileSymbol && GetStatusBar()->GetFieldRect(kSoundFilePane, rect))
        m_pSoundFileSymbol->Move(rect.x + 2, rect.y + 1);
    event.Skip();
}

void CMainFrame::OnDriveCombo(wxCommandEvent& event)
{
    CMelvoraView* view = GetActiveCDView();
    if (!view || !m_pDriveCombo)
        return;
    wxCommandEvent choice(wxEVT_COMBOBOX, ID_DRIVE);
    choice.SetInt(event.GetSelection());
    choice.SetExtraLong(event.GetSelection() == static_cast<int>(m_pDriveCombo->GetCount()) - 1 ? 1 : 0);
    choice.SetEventObject(m_pDriveCombo);
    view->ProcessEventLocally(choice);
}

void CMainFrame::OnTool(wxCommandEvent& event)
{
    StartTool(event.GetId() - ID_TOOL_FIRST);
}

void CMainFrame::OnUpdateTool(wxUpdateUIEvent& event)
{
    const int index = event.GetId() - ID_TOOL_FIRST;
    event.Enable(GetActiveCDView() && m_host.config && index < m_host.config->m_ToolCount);
}

void CMainFrame::OnUpdateDriveCombo(wxUpdateUIEvent& event)
{
    event.Enable(GetActiveCDView() != nullptr);
}

int RunOptionsSheet(int firstPage)
{
    auto* frame = wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    return frame ? frame->RunOptionsSheet(firstPage) : wxID_CANCEL;
}

int CMainFrame::RunOptionsSheet(int firstPage)
{
    SOptionsHost host;
    host.config = m_host.config;
    host.archive = m_host.archive;
    host.plugIns = m_host.plugIns;
    host.plugInsRead = [this] {
        AddPlugInButtonImages();
        RebuildPlugInsMenu();
        if (m_host.plugInsReread)
            m_host.plugInsReread();
    };
    // The page's results are not examined: a registration that did not take
    // is offered again at the next start.
    host.registerAutoPlay = [](bool own) {
        if (own)
            CAutoPlay::RegisterAutoPlay();
        else
            CAutoPlay::RestoreStandardCDPlayer();
    };
    int result = wxID_CANCEL;
    {
        COptionsSheet sheet(Text(353), this, firstPage, host);
        result = sheet.ShowModal();
    }
    if (result == wxID_OK)
    {
        if (CMelvoraView* view = GetActiveCDView())
            view->LayoutPlayerButtons();
        // Colours, the player's place and the like show in every view.
        if (wxDocManager* manager = GetDocumentManager())
            RefreshAllViews(*manager);
        if (m_host.config)
            m_host.config->WriteRegistry();
    }
    // The archive page changes the client at once, whatever the result.
    if (m_host.archive)
        m_host.archive->WriteRegistry();
    if (m_host.config && m_host.config->m_SymbolInTaskbar && !m_bTrayIcon)
        AddTrayIcon();
    else if (m_host.config && !m_host.config->m_SymbolInTaskbar && m_bTrayIcon)
        RemoveTrayIcon();
    return result;
}

int CMainFrame::RunCustomizeSheet(CDataBase* catalog, int firstPage, bool virtualCD)
{
    if (!m_host.config)
        return wxID_CANCEL;
    SCustomizeHost host;
    host.config = m_host.config;
    host.catalog = catalog;
    host.virtualCD = virtualCD;
    host.shortcuts = &m_shortcuts;
    host.shortcutFile = CShortcutTable::DefaultFile();
    host.applyShortcuts = [this](const CShortcutTable& table) { ApplyShortcuts(table); };
    CCustomizeSheet sheet(this, firstPage, host);
    return sheet.ShowModal();
}

bool CMainFrame::LoadShortcutTable()
{
    CShortcutTable table;
    if (!table.Load(CShortcutTable::DefaultFile()))
        return false;
    ApplyShortcuts(table);
    return true;
}

void CMainFrame::ApplyShortcuts(const CShortcutTable& table)
{
    m_shortcuts = table;
    SetAcceleratorTable(MakeAcceleratorTable(m_shortcuts.GetEntries()));
    for (wxMenuBar* bar : MenuBars())
        ApplyShortcutsToMenuBar(bar, m_shortcuts);
}

void CMainFrame::AddPlugInButtonImages()
{
    if (!m_host.plugIns)
        return;
    for (int i = 0; i < m_host.plugIns->GetPlugInCount(); ++i)
    {
        wxBitmap bitmap = m_host.plugIns->GetPlugInBitmap(i);
        if (bitmap.IsOk())
            m_plugInImages[CPlugInManager::kFirstCommand + i] = bitmap;
    }
}

wxBitmap CMainFrame::GetPlugInButtonImage(int command) const
{
    auto found = m_plugInImages.find(command);
    return found != m_plugInImages.end() ? found->second : wxNullBitmap;
}

void CMainFrame::OnOptions(wxCommandEvent&)
{
    RunOptionsSheet(COptionsSheet::kCDPlayerPage);
}

void CMainFrame::OnCustomize(wxCommandEvent&)
{
    CMelvoraView* view = GetActiveCDView();
    if (view)
        view->StoreCDData();
    if (RunCustomizeSheet(nullptr, 0, false) != wxID_OK)
        return;
    if (m_host.config)
        m_host.config->WriteRegistry();
    RebuildToolsMenu();
    // The grid's columns may have changed.
    if (view)
        view->ShowCDData();
}

void CMainFrame::OnViewToolbars(wxCommandEvent&)
{
    wxAuiPaneInfo& standard = m_auiManager.GetPane(kStandardBar);
    wxAuiPaneInfo& virtualCD = m_auiManager.GetPane(kVirtualCDBar);
    wxArrayString names;
    names.push_back("Standard");
    names.push_back(Text(564));
    wxMultiChoiceDialog dialog(this, wxString::FromUTF8("Sichtbare Symbolleisten:"), "Symbolleisten", names);
    wxArrayInt shown;
    if (standard.IsShown())
        shown.push_back(0);
    if (virtualCD.IsShown())
        shown.push_back(1);
    dialog.SetSelections(shown);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxArrayInt chosen = dialog.GetSelections();
    standard.Show(chosen.Index(0) != wxNOT_FOUND);
    virtualCD.Show(chosen.Index(1) != wxNOT_FOUND);
    m_auiManager.Update();
}

void CMainFrame::OnViewStatusBar(wxCommandEvent&)
{
    if (wxStatusBar* bar = GetStatusBar())
    {
        bar->Show(!bar->IsShown());
        SendSizeEvent();
    }
}

void CMainFrame::OnUpdateViewStatusBar(wxUpdateUIEvent& event)
{
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
}

void CMainFrame::OnRestore(wxCommandEvent&)
{
    if (m_host.config && m_host.config->m_SmallCDPlayer)
    {
        // The mini player stands in for the window.
        CMelvoraView* view = GetActiveCDView();
        if (wxFrame* small = view ? view->GetSmallCDWindow() : nullptr)
        {
            small->Show();
            small->Iconize(false);
            small->Raise();
        }
        return;
    }
    Show();
    if (IsIconized())
        Iconize(false);
    Raise();
}

void CMainFrame::OnIconize(wxIconizeEvent& event)
{
    // With the icon in the notification area the window leaves the task
    // bar while minimised; the tray brings it back.
    if (event.IsIconized() && m_bTrayIcon && m_host.config && m_host.config->m_SymbolInTaskbar)
        Hide();
    event.Skip();
}

void CMainFrame::AddTrayIcon()
{
    if (m_bTrayIcon)
        return;
    m_pTrayIcon = new CTrayIcon(this);
    m_pTrayIcon->ShowState(CTrayIcon::Stopped, "Melvora 2001");
    m_bTrayIcon = true;
}

void CMainFrame::RemoveTrayIcon()
{
    if (!m_bTrayIcon)
        return;
    m_pTrayIcon->RemoveIcon();
    m_pTrayIcon->Destroy();
    m_pTrayIcon = nullptr;
    m_bTrayIcon = false;
}

void CMainFrame::UpdateTrayIcon(int playState, const wxString& tip)
{
    if (m_bTrayIcon)
        m_pTrayIcon->ShowState(playState, tip);
}

void CMainFrame::OnHomepage(wxCommandEvent&)
{
    CMisc::OpenURL(kHomepage);
}

// The menu shows tips whatever the start-up setting says.
void CMainFrame::OnTips(wxCommandEvent&)
{
    CTipDlg dialog(this, GetAppServices() ? GetAppServices()->GetProgramDirectory() : wxString());
    dialog.ShowModal();
}

void CMainFrame::OnAbout(wxCommandEvent&)
{
    CAboutDlg dialog(this);
    dialog.ShowModal();
}

void CMainFrame::OnExit(wxCommandEvent&)
{
    Close();
}

void CMainFrame::OnWindowArrange(wxCommandEvent& event)
{
    // Catalog windows are tabs here: these have nothing to arrange.
    if (event.GetId() == ID_WINDOW_CASCADE)
        Cascade();
    else if (event.GetId() == ID_WINDOW_ARRANGE)
        ArrangeIcons();
    else
        Tile(event.GetId() == ID_WINDOW_TILE_HORZ ? wxHORIZONTAL : wxVERTICAL);
}

void CMainFrame::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (history && index < history->GetCount() && m_host.openDocument)
        m_host.openDocument(history->GetHistoryFile(index));
}

// The printer and paper of every print to come, the cover editor's too.
void CMainFrame::OnPrintSetup(wxCommandEvent&)
{
    RunPrinterSetup(this);
}

void CMainFrame::OnNotAvailable(wxCommandEvent& event)
{
    // The application's own commands (catalog files) come after the frame.
    if (wxTheApp && wxTheApp->ProcessEventLocally(event))
        return;
    MessageResBox(39990, wxOK | wxICON_INFORMATION);
}
