/*
 * Shows a cover picture in a small floating frame. LoadCover tries the given name and then the
 * default cover folder, and keeps the last picture that loaded. OpenCover loads first and creates
 * the window only on success or when forced; it then binds the handlers, fits the window to the
 * picture and restores the saved position. Holding the right button makes the window transparent,
 * or lowers it, until the button is released or the capture is lost. The owner's flag is cleared
 * on Destroy and in the destructor.
 */
#include "ui/CoverWnd.h"

#include "AppServices.h"
#include "Config.h"
#include "FileNames.h"
#include "ui/WindowPosition.h"

#include <wx/dcbuffer.h>

namespace
{
// The window's place is saved and restored under this name and mode.
const char* const kPositionName = "JackoraWnd";
constexpr int kPositionMode = 1;
// The size the window is created with, before FitToPicture gives it the picture's size.
constexpr int kDefaultSide = 100;

// Without application services there is no default folder, and the empty name is returned.
wxString DefaultCoverFolder()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetConfig().m_DefaultJackoraPath : wxString();
}

// "/covers" and "a.jpg" give "/covers/a.jpg"; "/covers/" with the same name gives the same path,
// with no doubled separator.
wxString InFolder(const wxString& folder, const wxString& name)
{
    if (!folder.empty() && IsPathSeparator(folder.Last()))
        return folder + name;
    return folder + "/" + name;
}
} // namespace

CViewCover::CViewCover(bool* ownerFlag) : m_pOwnerFlag(ownerFlag)
{
}

CViewCover::~CViewCover()
{
    if (m_pOwnerFlag)
        *m_pOwnerFlag = false;
}

bool CViewCover::Destroy()
{
    // Closed by its box or by the owner: the flag tells at once, and the
    // place is kept for the next window.
    if (GetHandle())
        SaveWindowPos(this, kPositionName, kPositionMode);
    if (m_pOwnerFlag)
        *m_pOwnerFlag = false;
    // Nulled so that the destructor does not write to the flag a second time.
    m_pOwnerFlag = nullptr;
    return wxMiniFrame::Destroy();
}

int CViewCover::TryLoad(const wxString& fullName)
{
    // The name is recorded even when loading fails, so GetFullName reports the last name that was
    // tried.
    m_strFullName = fullName;
    // Loading into a local picture means a failed load leaves the previous m_Picture as it was.
    CPicture picture;
    int result = 0;
    try
    {
        result = picture.Load(fullName);
    }
    catch (const std::exception&)
    {
        // An exception counts as a failed load (0).
        result = 0;
    }
    if (result == 1)
        m_Picture = std::move(picture);
    return result;
}

int CViewCover::LoadCover(const wxString& fileName, bool resize)
{
    const wxString folder = DefaultCoverFolder();
    const bool bare = GetPathFromFileName(fileName).empty();
    // "cover.jpg" with folder "/c" first tries "/c/cover.jpg", and on failure the same path again.
    // "/x/cover.jpg" first tries itself, then "/c/cover.jpg".
    int result = TryLoad(bare && !folder.empty() ? InFolder(folder, fileName) : fileName);
    if (result != 1)
        result = TryLoad(InFolder(folder, GetFileNameFromPath(fileName)));
    m_bLoaded = result == 1;
    // The window can only be resized once it has been created.
    if (m_bLoaded && resize && GetHandle())
        FitToPicture();
    return result;
}

bool CViewCover::OpenCover(const wxString& fileName, wxWindow* parent, bool force)
{
    // The picture is loaded before the window exists, so without force a missing picture creates
    // no window. With force, the window opens and paints grey.
    const int result = LoadCover(fileName, false);
    if (result != 1 && !force)
        return false;
    if (!Create(parent, wxID_ANY, "CD-Cover", wxDefaultPosition, wxSize(kDefaultSide, kDefaultSide),
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                    wxFRAME_FLOAT_ON_PARENT))
        return false;
    // wxAutoBufferedPaintDC in OnPaint needs the paint background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CViewCover::OnPaint, this);
    Bind(wxEVT_SIZE, &CViewCover::OnSize, this);
    Bind(wxEVT_RIGHT_DOWN, &CViewCover::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &CViewCover::OnRightUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CViewCover::OnLeftDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CViewCover::OnCaptureLost, this);
    if (m_bLoaded)
        FitToPicture();
    // The window is fitted to the picture first, and the saved place is applied afterwards.
    RestoreWindowPos(this, kPositionName, kPositionMode);
    Show();
    return true;
}

void CViewCover::FitToPicture()
{
    SetClientSize(static_cast<int>(m_Picture.GetWidth()), static_cast<int>(m_Picture.GetHeight()));
}

void CViewCover::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (m_bLoaded && client.x > 0 && client.y > 0)
    {
        // The picture is stretched over the whole client area, whatever its own size.
        m_Picture.Draw(dc, 0, 0, client.x, client.y, 0);
        return;
    }
    dc.SetBackground(wxBrush(wxColour(192, 192, 192)));
    dc.Clear();
}

void CViewCover::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Because the picture is stretched, any change of size changes every pixel. The window is
    // repainted in full, without erasing first.
    Refresh(false);
}

// Without a compositor a frame cannot turn transparent: it then goes behind
// the other windows while the button is held.
void CViewCover::OnRightDown(wxMouseEvent&)
{
    // The flag lets ShowAgain act only once per press.
    m_bPeeking = true;
    if (!CanSetTransparent() || !SetTransparent(0))
        Lower();
    // Capturing the mouse makes sure the button's release arrives here, even after the window has
    // been lowered behind others.
    if (!HasCapture())
        CaptureMouse();
}

void CViewCover::OnRightUp(wxMouseEvent&)
{
    if (HasCapture())
        ReleaseMouse();
    ShowAgain();
}

void CViewCover::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    ShowAgain();
}

void CViewCover::ShowAgain()
{
    // The release and the capture loss can both arrive for one press; only the first of them
    // restores the window.
    if (!m_bPeeking)
        return;
    m_bPeeking = false;
    if (CanSetTransparent())
        SetTransparent(wxIMAGE_ALPHA_OPAQUE);
    Raise();
}

void CViewCover::OnLeftDoubleClick(wxMouseEvent&)
{
    if (m_bLoaded)
        FitToPicture();
}
