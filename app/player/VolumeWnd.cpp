#include "player/VolumeWnd.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "player/VolumeDlg.h"
#include "ui/WindowPosition.h"

namespace
{
const char* const kVolumePositionName = "VolumeWndPos";
constexpr int kPositionMode = 0;
constexpr int kVolumeCaption = 92;
} // namespace

CVolumeWnd::CVolumeWnd(std::function<void()> onClosed) : m_onClosed(std::move(onClosed))
{
}

CVolumeWnd::~CVolumeWnd()
{
    // Destroyed with its parent, without Destroy.
    Closing();
}

bool CVolumeWnd::Create(wxWindow* parent)
{
    // The resize border lets the toolkit take the sizes of the two views;
    // the dialog's size hints keep the user from resizing.
    if (!wxMiniFrame::Create(parent, wxID_ANY, get_string(kVolumeCaption), wxPoint(100, 100), wxSize(100, 200),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW |
                                 wxFRAME_FLOAT_ON_PARENT))
        return false;
    m_pDlg = new CVolumeDlg(this);
    SetClientSize(m_pDlg->GetFullSize());
    // Shown from the start, so the compact view can measure the window.
    Show();
    RestoreWindowPos(this, kVolumePositionName, kPositionMode);
    m_pDlg->SetFullView(CConfig::ReadGlobalRegistryKeyInt("ShowFullVolumeDlg", 1) != 0);
    Bind(wxEVT_ACTIVATE, &CVolumeWnd::OnActivate, this);
    return true;
}

bool CVolumeWnd::Destroy()
{
    Closing();
    return wxMiniFrame::Destroy();
}

void CVolumeWnd::Closing()
{
    if (!m_onClosed)
        return;
    if (GetHandle())
        SaveWindowPos(this, kVolumePositionName, kPositionMode);
    if (m_pDlg)
        m_pDlg->SaveView();
    auto onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    onClosed();
}

void CVolumeWnd::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_pDlg)
        m_pDlg->ReadVolumes();
}

void ToggleVolumeWnd(int& bShowVolumeWnd, CVolumeWnd*& pVolumeWnd, wxWindow* parent)
{
    if (bShowVolumeWnd)
    {
        if (pVolumeWnd)
            pVolumeWnd->Destroy();
        pVolumeWnd = nullptr;
        bShowVolumeWnd = 0;
        return;
    }
    bShowVolumeWnd = 1;
    pVolumeWnd = new CVolumeWnd(
        [&bShowVolumeWnd, &pVolumeWnd]
        {
            bShowVolumeWnd = 0;
            pVolumeWnd = nullptr;
        });
    // A window that could not be made clears the flag again as it goes.
    CVolumeWnd* window = pVolumeWnd;
    if (!window->Create(parent))
        delete window;
}
