#pragma once

// Window positions kept as global settings values under one name per window,
// in three modes: 0 left and top; 1 the full rectangle; 2 the 44-byte window
// placement record (normal rectangle and maximised or minimised state).

#include <wx/eventfilter.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <optional>

class wxTopLevelWindow;
class wxWindow;

// The window placement record as it is stored: eleven 32-bit values, length
// (44), flags, show command, minimised position, maximised position and the
// normal rectangle (left, top, right, bottom).
struct SWindowPlacement
{
    static constexpr int kSize = 44;
    static constexpr std::int32_t kShowNormal = 1;
    static constexpr std::int32_t kShowMinimized = 2;
    static constexpr std::int32_t kShowMaximized = 3;

    std::int32_t length = 0;
    std::int32_t flags = 0;
    std::int32_t showCmd = 0;
    std::int32_t minX = -1, minY = -1;
    std::int32_t maxX = -1, maxY = -1;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    std::array<std::uint8_t, kSize> ToBytes() const;
    static SWindowPlacement FromBytes(const std::array<std::uint8_t, kSize>& bytes);
};

// What a restore does with a window.
struct SRestoreAction
{
    enum EKind
    {
        Nothing,
        Centre,
        Move,        // to rect's corner, keeping the size
        MoveAndSize, // to rect
        Place,       // rect and the placement's show command
    };
    EKind kind = Nothing;
    wxRect rect;
    std::int32_t showCmd = SWindowPlacement::kShowNormal;
};

// The restore of modes 0 and 1 from the stored values (absent ones as the
// defaults Left -1, Top 0, Right -1, Bottom 0) on a screen of that size.
SRestoreAction DecideRestoreRect(int mode, int left, int top, int right, int bottom, const wxSize& screen);
// The restore of mode 2 from the stored record (all zeros when absent).
SRestoreAction DecideRestorePlacement(const SWindowPlacement& placement, const wxSize& screen);

// A window rectangle moved (and shrunk where it is larger) so that it lies
// wholly on the visible desktop area.
wxRect KeepOnDesktop(const wxRect& window, const wxRect& desktop);

// Stores the window's position under prefix in the given mode (any mode but
// 1 and 2 counts as 0).
void SaveWindowPos(wxWindow* window, const wxString& prefix, int mode);
// Applies a stored position, or centres the window when the stored one lies
// off the screen; in mode 2 nothing while no placement is stored. A top-level
// window, restored or where it first stands, is then moved (and shrunk where
// needed) so that the whole frame lies on the work area, the desktop without
// its panels; once more when it first shows, once the window manager has
// placed and framed it.
void RestoreWindowPos(wxWindow* window, const wxString& prefix, int mode);

// Whether the top-level window stands where it stays: the window manager
// has placed and framed it, and no move or resize of ours waits (the place
// a restore gave it included, which the manager may carry out only after
// the window first stood elsewhere; a manager that keeps it elsewhere leaves
// it standing still there). A maximised or minimised window is the
// manager's.
bool StandsInItsPlace(wxTopLevelWindow* window);

// While it lives, every top-level window that shows is moved (and shrunk
// where needed) so that its whole frame lies on the work area, once the
// window manager has placed it; a maximised, minimised or full-screen one is
// the manager's. The program keeps one for its run.
class CKeepShownWindowsOnScreen : public wxEventFilter
{
public:
    CKeepShownWindowsOnScreen();
    ~CKeepShownWindowsOnScreen() override;
    CKeepShownWindowsOnScreen(const CKeepShownWindowsOnScreen&) = delete;
    CKeepShownWindowsOnScreen& operator=(const CKeepShownWindowsOnScreen&) = delete;

    int FilterEvent(wxEvent& event) override;
};
