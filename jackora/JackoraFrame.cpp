/*
 * Runs the cover editor window, which owns a copy of the CD record, the layout, the three picture
 * holders the layout points at and the view that draws it. OpenCoverEditor calls BindDBToLayout
 * first, so the layout is complete before LoadFrame builds menus, bars and view and binds the
 * handlers. Menu items and tools both arrive in OnCommand and go through RunCommand to the file
 * commands or to OnToolbarButton. Loads and the template dialog work on a copy that replaces
 * m_Layout only on success, and m_bModified decides whether ConfirmDiscard asks before the layout
 * is dropped.
 */
#include "JackoraFrame.h"

#include "CoverFileChooser.h"
#include "CoverPrintout.h"
#include "CoverZweckformDlg.h"
#include "FirstShow.h"
#include "JackoraIds.h"
#include "JackoraStrings.h"
#include "JackoraView.h"
#include "MessageBoxes.h"
#include "PrinterSetupDlg.h"
#include "SharedPrintData.h"
#include "files/OpenFileLock.h"
#include "meldb/DataBase.h"
#include "xdg/UserData.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// Filter and extension handed to ChooseCoverFile for every open and save.
const char* const kLayoutFilter = "Cover Layouts (*.cly)|*.cly||";
const char* const kLayoutExtension = ".cly";
// The program's refusal to replace a catalog in use.
constexpr unsigned kLayoutOverCatalogInUse = 39992;

// Shared by every editor frame in the process; SetDataFolder also clears the last layout folder.
wxString g_strDataFolder;
wxString g_strLastLayoutFolder;

wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

// The absolute folder of a path, for comparing folders.
wxString FolderOf(const wxString& path)
{
    wxFileName name(path);
    // Dots, relative parts and a leading tilde are resolved, so two spellings of one folder
    // compare equal.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath();
}

// The status-bar prompt of a command, and its tooltip (the part after the
// line break, else the prompt).
wxString Prompt(int number)
{
    // Example: "Opens a layout\nOpen" gives the prompt "Opens a layout" and the tooltip "Open"; a
    // text without a line break serves as both.
    return JackoraText(number).BeforeFirst('\n');
}

wxString Tooltip(int number)
{
    const wxString text = JackoraText(number);
    return text.Contains("\n") ? text.AfterFirst('\n') : text;
}

// The toolbar's pictures that no icon theme has: drawn once, 16 x 16.
wxBitmap DrawnTool(int id)
{
    // A 24-bit bitmap; an id without a case stays a plain light grey square.
    wxBitmap bitmap(16, 16, 24);
    {
        // The DC lives in its own block so it releases the bitmap before the bitmap is returned.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(0xF0, 0xF0, 0xF0)));
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        switch (id)
        {
        case ID_JK_TB_ZOOM:
            dc.DrawCircle(6, 6, 4);
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.DrawLine(9, 9, 14, 14);
            break;
        case ID_JK_TB_FRONT:
            dc.DrawRectangle(3, 2, 11, 11);
            dc.DrawLine(5, 5, 12, 5);
            break;
        case ID_JK_TB_BACK:
            dc.DrawRectangle(1, 3, 14, 10);
            dc.DrawLine(3, 3, 3, 13);
            dc.DrawLine(12, 3, 12, 13);
            break;
        case ID_JK_TB_BOTH:
            dc.DrawRectangle(1, 1, 8, 8);
            dc.DrawRectangle(5, 7, 10, 8);
            break;
        case ID_JK_TB_LABEL:
            dc.SetBrush(wxBrush(wxColour(0xC0, 0xC0, 0xE0)));
            dc.DrawCircle(8, 8, 7);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(8, 8, 2);
            break;
        case ID_JK_TB_TEMPLATES:
            dc.DrawRectangle(2, 1, 12, 14);
            dc.DrawRectangle(4, 3, 8, 4);
            dc.DrawRectangle(4, 9, 8, 4);
            break;
        case ID_JK_TB_BORDERS:
            dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
            dc.DrawRectangle(2, 2, 12, 12);
            break;
        default:
            break;
        }
    }
    return bitmap;
}

wxBitmap ThemeTool(const wxArtID& art)
{
    return wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16));
}

wxIcon DrawnIcon()
{
    // 32 x 32 with alpha, drawn in its own DC block like the tools.
    wxBitmap bitmap(32, 32, 32);
    bitmap.UseAlpha();
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(wxColour(0xB0, 0xC8, 0xE8)));
        dc.DrawCircle(16, 16, 14);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawCircle(16, 16, 4);
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

// The program's print data as the editor's print starts from it: the
// layout is an A4 page, which is the paper until a dialog has chosen one.
wxPrintDialogData CoverPrintDialogData()
{
    // A copy of the shared data, so this default does not change the shared setting.
    wxPrintDialogData data(SharedPrintDialogData());
    wxPrintData& print = data.GetPrintData();
    // A4 is set only when the data names neither a paper id nor a custom size.
    if (print.GetPaperId() == wxPAPER_NONE && print.GetPaperSize().x <= 0)
        print.SetPaperId(wxPAPER_A4);
    return data;
}
} // namespace

CJackoraFrame::CJackoraFrame() = default;

CJackoraFrame::~CJackoraFrame() = default;

bool CJackoraFrame::Show(bool show)
{
    // PrepareFirstShow is called on each Show(true), before the frame appears.
    if (show)
        PrepareFirstShow(this);
    return wxFrame::Show(show);
}

void CJackoraFrame::SetDataFolder(const wxString& folder)
{
    g_strLastLayoutFolder.clear();
    g_strDataFolder = folder;
    // A trailing slash is added so file names can be appended directly; an empty folder stays
    // empty and lets GetDataFolder fall back.
    if (!g_strDataFolder.empty() && !g_strDataFolder.EndsWith("/"))
        g_strDataFolder += "/";
}

wxString CJackoraFrame::GetDataFolder()
{
    if (!g_strDataFolder.empty())
        return g_strDataFolder;
    // Without a set folder: the executable's folder with its trailing separator.
    return GetPurePathName(wxStandardPaths::Get().GetExecutablePath());
}

wxRect CJackoraFrame::FitOnWorkArea(const wxRect& frame, const wxRect& workArea)
{
    // The size is cut to the work area first, which keeps each clamp range below non-empty.
    wxRect fitted(frame.GetPosition(),
                  wxSize(std::min(frame.width, workArea.width), std::min(frame.height, workArea.height)));
    // Example: work area at 0,0 of 1920 x 1040 and a 980 x 760 frame at x 1500: x is clamped to
    // 0..940 and becomes 940.
    fitted.x = std::clamp(fitted.x, workArea.x, workArea.GetRight() + 1 - fitted.width);
    fitted.y = std::clamp(fitted.y, workArea.y, workArea.GetBottom() + 1 - fitted.height);
    return fitted;
}

void CJackoraFrame::PlaceOnWorkArea()
{
    const int index = wxDisplay::GetFromWindow(this);
    // A window on no display is placed on display 0.
    const wxRect workArea = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxRect frame = GetScreenRect();
    // An empty work area gives nothing to fit to, and a frame already inside is left alone.
    if (!workArea.IsEmpty() && !workArea.Contains(frame))
        SetSize(FitOnWorkArea(frame, workArea));
}

wxString CJackoraFrame::GetUserLayoutFolder()
{
    const wxString folder = xdg::ProgramDataFolder() + "covers/";
    // Created with owner-only rights, parents included; the folder is returned even if creation
    // fails.
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

wxString CJackoraFrame::LayoutDialogFolder()
{
    // The remembered folder is used only while it still exists.
    if (!g_strLastLayoutFolder.empty() && wxFileName::DirExists(g_strLastLayoutFolder))
        return g_strLastLayoutFolder;
    return GetUserLayoutFolder();
}

void CJackoraFrame::RememberLayoutFolder(const wxString& path)
{
    g_strLastLayoutFolder = FolderOf(path);
}

wxString CJackoraFrame::DefaultLayoutFile() const
{
    // A sampler CD has its own default layout name.
    const wxString name = JackoraText(m_CD.m_bCDSampler ? IDS_JK_SAMPLER_LAYOUT : IDS_JK_DEFAULT_LAYOUT);
    const wxString users = GetUserLayoutFolder() + name;
    // The user's copy of the default layout takes precedence over the program folder's.
    return wxFileName::FileExists(users) ? users : GetDataFolder() + name;
}

wxString CJackoraFrame::GetPurePathName(const wxString& path)
{
    if (path.empty())
        return wxString();
    // A backslash is looked for first, then a slash, then a colon: "/home/u/a.cly" gives
    // "/home/u/", "C:a.cly" gives "C:" and a bare name gives an empty string.
    size_t cut = path.find_last_of('\\');
    if (cut == wxString::npos)
        cut = path.find_last_of('/');
    if (cut == wxString::npos)
        cut = path.find_last_of(':');
    if (cut == wxString::npos)
        return wxString();
    // The folder keeps the separator it was written with; a drive keeps
    // its colon.
    return path.Left(cut + 1);
}

wxString CJackoraFrame::GetPureFileName(const wxString& path)
{
    if (path.empty())
        return wxString();
    const wxChar last = path.Last();
    // A path ending in a separator names no file.
    if (last == '\\' || last == '/' || last == ':')
        return wxString();
    const size_t cut = path.find_last_of("\\/:");
    // No separator gives the whole path, and so does a separator only at index 0: "/a.cly" comes
    // back as "/a.cly".
    if (cut == wxString::npos || cut == 0)
        return path;
    return path.Mid(cut + 1);
}

void CJackoraFrame::BindDBToLayout(CCD* cd, CDataBase* db, bool loadDefault)
{
    // The print context of this platform covers the whole sheet: a printer
    // has no margin of its own to take off before a print job measures it.
    m_Layout.m_nPrinterOffsetX = 0;
    m_Layout.m_nPrinterOffsetY = 0;

    // The editor keeps its own copy of the record and of the captions it
    // needs: the opener's record and catalog may go away before the editor.
    if (cd && cd != &m_CD)
    {
        // Copied and detached from its catalog; when cd already is m_CD, as OnFileNew passes it,
        // nothing is copied.
        m_CD = *cd;
        m_CD.SetDataBase(nullptr);
    }
    // Without a catalog the captions of the last one stay, so OnFileNew keeps them.
    if (db)
        m_TrackFieldCaptions = db->m_strTrackFields;
    // The layout's pointers go to the frame's own record and pictures; the layout is never given a
    // catalog.
    m_Layout.m_pCD = &m_CD;
    m_Layout.m_pDataBase = nullptr;
    m_Layout.m_pFrontPicture = &m_FrontPicture;
    m_Layout.m_pBackPicture = &m_BackPicture;
    m_Layout.m_pLabelPicture = &m_LabelPicture;
    // Marked not loaded, so no picture held for an earlier layout counts as loaded.
    m_FrontPicture.MarkNotLoaded();
    m_BackPicture.MarkNotLoaded();
    m_LabelPicture.MarkNotLoaded();

    // A sampler keeps the columns the layout already has; other CDs get number, title and length
    // at 1, 11 and 2 fourteenths of the width.
    if (!m_CD.m_bCDSampler)
        m_Layout.m_Columns = {CCoverColumn(CCoverColumn::kNumber, kAlignLeft, 1.0 / 14.0),
                              CCoverColumn(CCoverColumn::kTitle, kAlignLeft, 11.0 / 14.0),
                              CCoverColumn(CCoverColumn::kLength, kAlignRight, 2.0 / 14.0)};

    const wxString folder = GetDataFolder();
    if (loadDefault)
    {
        // Loaded into a copy, so a missing or broken default layout leaves m_Layout as built so
        // far.
        CCoverLayout copy(m_Layout);
        if (copy.Load(DefaultLayoutFile()))
        {
            m_Layout = copy;
            // The title changes only when the window exists; called from OpenCoverEditor, this
            // runs before LoadFrame.
            if (GetHandle())
                SetTitle(GetPureFileName(m_Layout.m_strFilePath));
        }
    }

    const wxString formats = JackoraText(IDS_JK_FORMAT_FILE);
    // Label formats are loaded after the default layout has been taken over, into the layout that
    // stays; a failure only warns.
    if (!m_Layout.LoadLabelFormats(folder + formats))
    {
        // Without a window the box has no parent.
        wxMessageDialog box(GetHandle() ? this : nullptr,
                            JackoraText(IDS_JK_NO_TEMPLATES_1) + formats + JackoraText(IDS_JK_NO_TEMPLATES_2),
                            JackoraText(IDS_JK_NO_TEMPLATES_CAPTION), wxOK | wxICON_EXCLAMATION);
        box.ShowModal();
    }

    // Title and artist come from the record on each bind, whatever the loaded layout held.
    m_Layout.m_FrontTitleStyle.m_strText = m_CD.m_szTitel;
    m_Layout.m_FrontArtistStyle.m_strText = m_CD.GetArtist()->m_szArtistName;
    // The separator is " - " only when both title and artist are present, else empty.
    m_Layout.m_strSpineSeparator =
        !m_Layout.m_FrontTitleStyle.m_strText.empty() && !m_Layout.m_FrontArtistStyle.m_strText.empty() ? " - " : "";
}

bool CJackoraFrame::LoadFrame()
{
    if (!Create(nullptr, wxID_ANY, JackoraText(IDS_JK_TITLE), wxDefaultPosition, wxSize(980, 760),
                wxDEFAULT_FRAME_STYLE))
        return false;
    SetIcon(DrawnIcon());
    // Centred on the work area: panels and the frame's decorations count.
    const int display = wxDisplay::GetFromPoint(wxGetMousePosition());
    const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    wxRect frame(wxPoint(), GetSize());
    // Example: a 1920 x 1040 work area at 0,0 and a 980 x 760 frame give (470, 140); a frame
    // larger than the work area gets a negative offset that FitOnWorkArea then shrinks and clamps.
    frame.SetPosition(workArea.GetPosition() + (workArea.GetSize() - frame.GetSize()) / 2);
    SetSize(FitOnWorkArea(frame, workArea));
    CreateMenus();
    // The bars come before the view, which is handed the status bar.
    if (!CreateBars())
        return false;
    m_pView = new CJackoraView(this);
    m_pView->SetStatusBar(m_pStatusBar);
    m_pView->SetLayout(&m_Layout);
    m_pView->SetUserFieldCaptions(m_TrackFieldCaptions);
    // Any change the view reports marks the layout modified.
    m_pView->SetChangeHandler([this] { m_bModified = true; });
    UpdateMenuMarks();

    Bind(wxEVT_MENU, &CJackoraFrame::OnCommand, this);
    Bind(wxEVT_TOOL, &CJackoraFrame::OnCommand, this);
    // Only the toolbar's mode and border tools are updated through UI events; UpdateMenuMarks sets
    // the menu's marks.
    for (int id : {ID_JK_TB_FRONT, ID_JK_TB_BACK, ID_JK_TB_BOTH, ID_JK_TB_LABEL, ID_JK_TB_BORDERS})
        Bind(wxEVT_UPDATE_UI, &CJackoraFrame::MySetRadio, this, id);
    Bind(wxEVT_CLOSE_WINDOW, &CJackoraFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CJackoraFrame::OnIdle, this);

    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'N', ID_JK_FILE_NEW},
                                 {wxACCEL_CTRL, 'O', ID_JK_FILE_OPEN},
                                 {wxACCEL_CTRL, 'S', ID_JK_FILE_SAVE},
                                 {wxACCEL_CTRL, 'P', ID_JK_FILE_PRINT},
                                 {wxACCEL_NORMAL, WXK_F12, ID_JK_FILE_SAVE_AS}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    return true;
}

CJackoraFrame* CJackoraFrame::OpenCoverEditor(CCD* cd, CDataBase* db)
{
    auto* frame = new CJackoraFrame;
    // The layout is bound before any window exists, so the view is handed a complete layout.
    frame->BindDBToLayout(cd, db, true);
    if (!frame->LoadFrame())
    {
        // A frame without its window is no window of the program's.
        if (frame->GetHandle())
            frame->Destroy();
        else
            delete frame;
        wxMessageDialog box(nullptr, JackoraText(IDS_JK_NO_WINDOW), JackoraText(IDS_JK_ERROR_CAPTION),
                            wxOK | wxICON_ERROR);
        box.ShowModal();
        return nullptr;
    }
    // Shown only after the build succeeded.
    frame->Show();
    return frame;
}

void CJackoraFrame::CreateMenus()
{
    auto* file = new wxMenu;
    file->Append(ID_JK_FILE_NEW, U("Standard Cover&layout\tCtrl+N"), Prompt(ID_JK_FILE_NEW));
    file->Append(ID_JK_FILE_OPEN, U("Ö&ffnen...\tCtrl+O"), Prompt(ID_JK_FILE_OPEN));
    file->Append(ID_JK_FILE_SAVE, U("S&peichern\tCtrl+S"), Prompt(ID_JK_FILE_SAVE));
    file->Append(ID_JK_FILE_SAVE_AS, U("Speichern &unter...\tF12"), Prompt(ID_JK_FILE_SAVE_AS));
    file->AppendSeparator();
    file->Append(ID_JK_FILE_PRINT, U("&Drucken...\tCtrl+P"), Prompt(57607));
    file->Append(ID_JK_FILE_PRINT_PREVIEW, U("Sei&tenansicht"));
    file->Append(ID_JK_FILE_PRINT_SETUP, U("Drucker&einrichtung..."));
    file->AppendSeparator();
    file->Append(ID_JK_FILE_CLOSE, U("&Schließen"), Prompt(ID_JK_FILE_CLOSE));

    auto* view = new wxMenu;
    view->AppendCheckItem(ID_JK_VIEW_ZOOM, U("&Zoom"), Prompt(ID_JK_VIEW_ZOOM));
    view->AppendSeparator();
    view->AppendRadioItem(ID_JK_VIEW_FRONT, U("&Vorderes Cover"), Prompt(ID_JK_VIEW_FRONT));
    view->AppendRadioItem(ID_JK_VIEW_BACK, U("&Hinteres Cover"), Prompt(ID_JK_VIEW_BACK));
    view->AppendRadioItem(ID_JK_VIEW_BOTH, U("&Beide Cover"), Prompt(ID_JK_VIEW_BOTH));
    view->AppendRadioItem(ID_JK_VIEW_LABEL, U("CD &Label"), Prompt(ID_JK_VIEW_LABEL));
    view->AppendSeparator();
    view->Append(ID_JK_VIEW_TEMPLATES, U("&Formatvorlagen..."), Prompt(ID_JK_VIEW_TEMPLATES));
    view->AppendSeparator();
    view->AppendCheckItem(ID_JK_VIEW_BORDERS, U("&Ränder zeichnen"), Prompt(ID_JK_VIEW_BORDERS));

    auto* bar = new wxMenuBar;
    bar->Append(file, U("&Datei"));
    bar->Append(view, U("&Ansicht"));
    SetMenuBar(bar);
}

bool CJackoraFrame::CreateBars()
{
    m_pToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    m_pStatusBar = CreateStatusBar(4);
    if (!m_pToolBar || !m_pStatusBar)
        return false;
    // Pane 0 stretches and takes the menu and tool help; panes 1 to 3 show the key indicators
    // OnIdle writes.
    const int widths[] = {-1, 40, 40, 40};
    m_pStatusBar->SetStatusWidths(4, widths);
    SetStatusBarPane(0);

    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    // Each tool's short help is the tooltip part of its text and its long help the prompt part.
    auto add = [this](int id, const wxBitmap& bitmap, wxItemKind kind, int prompt)
    { m_pToolBar->AddTool(id, wxString(), bitmap, Tooltip(prompt), kind)->SetLongHelp(Prompt(prompt)); };
    add(ID_JK_FILE_NEW, ThemeTool(wxART_NEW), wxITEM_NORMAL, ID_JK_FILE_NEW);
    add(ID_JK_FILE_OPEN, ThemeTool(wxART_FILE_OPEN), wxITEM_NORMAL, ID_JK_FILE_OPEN);
    add(ID_JK_FILE_SAVE, ThemeTool(wxART_FILE_SAVE), wxITEM_NORMAL, ID_JK_FILE_SAVE);
    m_pToolBar->AddSeparator();
    add(ID_JK_FILE_PRINT, ThemeTool(wxART_PRINT), wxITEM_NORMAL, 57607);
    m_pToolBar->AddSeparator();
    add(ID_JK_TB_ZOOM, DrawnTool(ID_JK_TB_ZOOM), wxITEM_CHECK, ID_JK_TB_ZOOM);
    m_pToolBar->AddSeparator();
    add(ID_JK_TB_FRONT, DrawnTool(ID_JK_TB_FRONT), wxITEM_CHECK, ID_JK_TB_FRONT);
    add(ID_JK_TB_BACK, DrawnTool(ID_JK_TB_BACK), wxITEM_CHECK, ID_JK_TB_BACK);
    add(ID_JK_TB_BOTH, DrawnTool(ID_JK_TB_BOTH), wxITEM_CHECK, ID_JK_TB_BOTH);
    add(ID_JK_TB_LABEL, DrawnTool(ID_JK_TB_LABEL), wxITEM_CHECK, ID_JK_TB_LABEL);
    m_pToolBar->AddSeparator();
    add(ID_JK_TB_TEMPLATES, DrawnTool(ID_JK_TB_TEMPLATES), wxITEM_NORMAL, ID_JK_TB_TEMPLATES);
    m_pToolBar->AddSeparator();
    add(ID_JK_TB_BORDERS, DrawnTool(ID_JK_TB_BORDERS), wxITEM_CHECK, ID_JK_TB_BORDERS);
    // The bars fail as a whole when the toolbar does not realize.
    return m_pToolBar->Realize();
}

void CJackoraFrame::UpdateMenuMarks()
{
    wxMenuBar* bar = GetMenuBar();
    // Does nothing before the menu bar exists.
    if (!bar)
        return;
    static const int kModeItems[] = {ID_JK_VIEW_FRONT, ID_JK_VIEW_BACK, ID_JK_VIEW_BOTH, ID_JK_VIEW_LABEL};
    const int mode = m_Layout.GetViewMode();
    // The view mode indexes kModeItems; a mode outside 0..3 marks the front item.
    bar->Check(mode >= 0 && mode <= 3 ? kModeItems[mode] : ID_JK_VIEW_FRONT, true);
    bar->Check(ID_JK_VIEW_ZOOM, m_Layout.GetZoomMode());
    bar->Check(ID_JK_VIEW_BORDERS, m_Layout.m_bBorders != 0);
    if (m_pToolBar)
        m_pToolBar->ToggleTool(ID_JK_TB_ZOOM, m_Layout.GetZoomMode());
}

void CJackoraFrame::MySetRadio(wxUpdateUIEvent& event)
{
    const int mode = m_Layout.GetViewMode();
    switch (event.GetId())
    {
    case ID_JK_TB_BORDERS:
        // Pressed while borders are not drawn, unlike the menu item.
        event.Check(m_Layout.m_bBorders == 0);
        break;
    case ID_JK_TB_FRONT:
        event.Check(mode == CCoverLayout::kViewFront);
        break;
    case ID_JK_TB_BACK:
        event.Check(mode == CCoverLayout::kViewBack);
        break;
    case ID_JK_TB_BOTH:
        event.Check(mode == CCoverLayout::kViewBoth);
        break;
    case ID_JK_TB_LABEL:
        event.Check(mode == CCoverLayout::kViewLabel);
        break;
    default:
        break;
    }
}

void CJackoraFrame::RedrawAll()
{
    // Cleared before the view check, so afterwards the layout has no active, marked or selected
    // element even without a view.
    m_Layout.m_pActiveRect = nullptr;
    m_Layout.m_pMarkedRect = nullptr;
    m_Layout.m_pSelectedTextBox = nullptr;
    if (!m_pView)
        return;
    m_pView->RequestFullRecalculation();
    m_pView->RequestHeaderRebuild();
    m_pView->RequestMarkRefresh();
    m_pView->MyInvalidateRect(nullptr, true);
}

void CJackoraFrame::OnCommand(wxCommandEvent& event)
{
    RunCommand(event.GetId());
}

void CJackoraFrame::RunCommand(int id)
{
    switch (id)
    {
    case ID_JK_FILE_NEW:
        OnFileNew();
        break;
    case ID_JK_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_JK_FILE_SAVE:
        SaveLayout(false);
        break;
    case ID_JK_FILE_SAVE_AS:
        SaveLayout(true);
        break;
    case ID_JK_FILE_CLOSE:
        Close();
        break;
    case ID_JK_FILE_PRINT:
        OnFilePrint();
        break;
    case ID_JK_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        break;
    case ID_JK_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        break;
    default:
        // Everything else, view commands included, goes to OnToolbarButton, which ignores ids it
        // does not know.
        OnToolbarButton(id);
        break;
    }
}

void CJackoraFrame::OnToolbarButton(int id)
{
    const int mode = m_Layout.GetViewMode();
    bool redraw = false;
    auto setMode = [&](int newMode)
    {
        m_Layout.SetViewMode(newMode);
        // A redraw is requested only when the mode really changes.
        redraw = newMode != mode;
    };
    switch (id)
    {
    case ID_JK_TB_ZOOM:
    case ID_JK_VIEW_ZOOM:
        // Zoom leaves redraw false; only the marks below are updated.
        m_Layout.ToggleZoomMode();
        break;
    case ID_JK_TB_FRONT:
    case ID_JK_VIEW_FRONT:
        setMode(CCoverLayout::kViewFront);
        break;
    case ID_JK_TB_BACK:
    case ID_JK_VIEW_BACK:
        setMode(CCoverLayout::kViewBack);
        break;
    case ID_JK_TB_BOTH:
    case ID_JK_VIEW_BOTH:
        setMode(CCoverLayout::kViewBoth);
        break;
    case ID_JK_TB_LABEL:
    case ID_JK_VIEW_LABEL:
        setMode(CCoverLayout::kViewLabel);
        break;
    case ID_JK_TB_TEMPLATES:
    case ID_JK_VIEW_TEMPLATES:
    {
        // The dialog edits a copy: Cancel drops it, OK replaces the layout and marks it modified,
        // and the view is redrawn either way.
        CCoverLayout copy(m_Layout);
        CCoverZweckformDlg dialog(&copy, this);
        if (dialog.ShowModal() == wxID_OK)
        {
            m_Layout = copy;
            m_bModified = true;
        }
        redraw = true;
        break;
    }
    case ID_JK_TB_BORDERS:
    case ID_JK_VIEW_BORDERS:
        m_Layout.ToggleBorders();
        // Borders are stored in the layout, so toggling them counts as a change.
        m_bModified = true;
        redraw = true;
        break;
    default:
        // Unknown ids return before the marks are touched.
        return;
    }
    UpdateMenuMarks();
    if (redraw)
        RedrawAll();
}

bool CJackoraFrame::ConfirmDiscard()
{
    if (!m_bModified)
        return true;
    wxMessageDialog box(this, JackoraText(IDS_JK_SAVE_CHANGES), JackoraText(IDS_JK_TITLE),
                        wxYES_NO | wxCANCEL | wxICON_QUESTION);
    box.SetYesNoCancelLabels(U("&Ja"), U("&Nein"), U("Abbrechen"));
    switch (box.ShowModal())
    {
    case wxID_YES:
        // Yes allows the discard only when the save succeeds; a cancelled or failed save keeps the
        // layout.
        return SaveLayout(false);
    case wxID_NO:
        return true;
    default:
        // Cancel, or closing the box, keeps the layout.
        return false;
    }
}

void CJackoraFrame::ShowError(unsigned id, const wxString& reason)
{
    wxString text = JackoraText(id);
    // The reason follows after a blank line.
    if (!reason.empty())
        text += "\n\n" + reason;
    wxMessageDialog box(this, text, JackoraText(IDS_JK_ERROR_CAPTION), wxOK | wxICON_ERROR);
    box.ShowModal();
}

void CJackoraFrame::OnFileNew()
{
    if (!ConfirmDiscard())
        return;
    // A fresh layout is bound to the same record without loading the default layout file; the
    // catalog captions stay because no catalog is passed.
    m_Layout = CCoverLayout();
    BindDBToLayout(&m_CD, nullptr, false);
    m_bModified = false;
    UpdateMenuMarks();
    RedrawAll();
}

void CJackoraFrame::OnFileOpen()
{
    if (!ConfirmDiscard())
        return;
    const wxString path =
        ChooseCoverFile(true, kLayoutExtension, wxString(), kLayoutFilter, this, LayoutDialogFolder());
    if (!path.empty())
    {
        // Loaded into a copy, so a failed load leaves the current layout; the error text comes
        // from the copy.
        CCoverLayout copy(m_Layout);
        if (copy.Load(path))
        {
            RememberLayoutFolder(path);
            m_Layout = copy;
            m_FrontPicture.MarkNotLoaded();
            m_BackPicture.MarkNotLoaded();
            m_LabelPicture.MarkNotLoaded();
            SetTitle(GetPureFileName(m_Layout.m_strFilePath));
            m_bModified = false;
        }
        else
            ShowError(IDS_JK_LOAD_FAILED, copy.GetLastError());
    }
    // Redrawn also after a cancelled dialog or a failed load.
    RedrawAll();
}

bool CJackoraFrame::SaveLayout(bool askForName)
{
    // A layout read from the program's folder (its default layouts) is
    // saved as a new one, in a folder of the user's.
    const wxString programFolder = FolderOf(GetDataFolder());
    wxString path = m_Layout.m_strFilePath;
    // A layout from the program folder is treated as not yet saved anywhere.
    const bool programsOwn = !path.empty() && FolderOf(path) == programFolder;
    // The dialog opens when asked, when there is no path yet, or for the program's own layouts; it
    // suggests the current file name when asked or for the program's layouts, and no name
    // otherwise.
    if (askForName || path.empty() || programsOwn)
        path = ChooseCoverFile(false, kLayoutExtension,
                               askForName || programsOwn ? GetPureFileName(m_Layout.m_strFilePath) : wxString(),
                               kLayoutFilter, this, LayoutDialogFolder());
    bool saved = false;
    // A name chosen inside the program folder is refused; an empty path saves nothing and returns
    // false.
    if (!path.empty() && FolderOf(path) == programFolder)
        ShowError(IDS_JK_SAVE_FAILED, JackoraText(IDS_JK_PROGRAM_FOLDER));
    else if (!path.empty())
    {
        saved = m_Layout.Save(path);
        if (saved)
        {
            RememberLayoutFolder(path);
            SetTitle(GetPureFileName(m_Layout.m_strFilePath));
            m_bModified = false;
        }
        else if (files::IsInUse(path))
            ErrorResBox(this, kLayoutOverCatalogInUse, path); // a catalog open here or in another instance
        else
            ShowError(IDS_JK_SAVE_FAILED, m_Layout.GetLastError());
    }
    RedrawAll();
    return saved;
}

void CJackoraFrame::OnFilePrint()
{
    wxPrintDialogData data = CoverPrintDialogData();
    wxPrinter printer(&data);
    // The printout keeps its own copy of the layout and of the print data; of the results below
    // only wxPRINTER_ERROR is reported, so a cancelled dialog stays silent.
    CCoverPrintout printout(m_Layout, data.GetPrintData());
    // The printer and paper of this dialog are the next print's, the
    // catalog's ones too.
    if (printer.Print(this, &printout, true))
        KeepPrintersChoice();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        ShowError(IDS_JK_PRINT_FAILED, wxString());
}

void CJackoraFrame::OnFilePrintPreview()
{
    wxPrintDialogData data = CoverPrintDialogData();
    // One printout is for the preview and one for printing from it; the preview owns both, so
    // deleting a failed preview frees them.
    auto* preview = new wxPrintPreview(new CCoverPrintout(m_Layout, data.GetPrintData()),
                                       new CCoverPrintout(m_Layout, data.GetPrintData()), &data);
    if (!preview->IsOk())
    {
        delete preview;
        ShowError(IDS_JK_PRINT_FAILED, wxString());
        return;
    }
    // A child of the editor, so that it closes with it.
    auto* frame = new wxPreviewFrame(preview, this, U("Seitenansicht"), wxDefaultPosition, wxSize(800, 900));
    // Initialize builds the preview frame's controls and must come before Show.
    frame->Initialize();
    frame->Show();
}

void CJackoraFrame::OnFilePrintSetup()
{
    RunPrinterSetup(this);
}

void CJackoraFrame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed destroys the frame without asking about unsaved changes.
    if (event.CanVeto() && !ConfirmDiscard())
    {
        event.Veto();
        return;
    }
    Destroy();
}

void CJackoraFrame::OnIdle(wxIdleEvent& event)
{
    // Skipped first so other idle handlers still run.
    event.Skip();
    // The window manager tells the decorations' size once the frame is
    // shown; the frame is placed again with them.
    if (!m_bPlacedShown && IsShownOnScreen())
    {
        // Set before placing, so each frame is placed this way only once.
        m_bPlacedShown = true;
        PlaceOnWorkArea();
    }
    if (!m_pStatusBar)
        return;
    // Bit 1 is caps lock, 2 num lock and 4 scroll lock; caps and num on, for example, give 3.
    const int state = (wxGetKeyState(WXK_CAPITAL) ? 1 : 0) | (wxGetKeyState(WXK_NUMLOCK) ? 2 : 0) |
                      (wxGetKeyState(WXK_SCROLL) ? 4 : 0);
    // The panes are rewritten only when a key state has changed.
    if (state == m_nIndicators)
        return;
    m_nIndicators = state;
    m_pStatusBar->SetStatusText(state & 1 ? "UF" : "", 1);
    m_pStatusBar->SetStatusText(state & 2 ? "NUM" : "", 2);
    m_pStatusBar->SetStatusText(state & 4 ? "RF" : "", 3);
}
