/*
 * Saves and restores a top-level window's rectangle and maximized state as global settings values.
 * Mode 1 uses four integer values named after the window; any other mode uses one binary
 * SPlacement record. Right and bottom are stored one past the last pixel and are turned back into
 * inclusive corners on restore. Restoring centres the window when nothing usable is stored or the
 * stored top-left corner is off every display.
 */
#include "shell/WindowPlacement.h"

#include "Config.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <cstdint>

namespace
{
// Read and written whole as one binary value, so its fixed-width fields keep the record the same
// size on every build.
struct SPlacement
{
    // 1 or 0; mode 1 never stores it, so there it stays 0.
    std::int32_t maximized = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Example: with a single display whose area starts at (0, 0), a rectangle starting at (-10, 5)
// tests the point (-8, 7), which is on no display, so it is rejected.
bool IsOnScreen(const wxRect& rect)
{
    // The top-left corner, less a margin of 2 pixels, must be on a display.
    return rect.width > 0 && rect.height > 0 &&
           wxDisplay::GetFromPoint(rect.GetTopLeft() + wxPoint(2, 2)) != wxNOT_FOUND;
}
} // namespace

void SaveWindowPos(const wxTopLevelWindow* window, const wxString& name, int mode)
{
    if (!window)
        return;
    // While maximized or iconized, GetRect is not the normal rectangle, so that rectangle is not
    // saved.
    const bool keepRect = window->IsMaximized() || window->IsIconized();
    const wxRect rect = window->GetRect();
    if (mode == 1)
    {
        if (keepRect)
            return; // the normal rectangle stays as it was saved
        CConfig::WriteGlobalRegistryKeyInt(name + "Left", rect.GetLeft());
        CConfig::WriteGlobalRegistryKeyInt(name + "Top", rect.GetTop());
        // Exclusive edge: x 100 and width 300 give GetRight 399, saved as 400.
        CConfig::WriteGlobalRegistryKeyInt(name + "Right", rect.GetRight() + 1);
        CConfig::WriteGlobalRegistryKeyInt(name + "Bottom", rect.GetBottom() + 1);
        return;
    }
    // Starts zeroed; if the old record cannot be read, the current rectangle is used even for a
    // maximized window.
    SPlacement placement;
    // A maximized or iconized window keeps the normal rectangle saved before.
    if (!keepRect || !CConfig::ReadGlobalRegistryKeyBinary(name, nullptr, &placement, sizeof(placement)))
    {
        placement.left = rect.GetLeft();
        placement.top = rect.GetTop();
        placement.right = rect.GetRight() + 1;
        placement.bottom = rect.GetBottom() + 1;
    }
    // Updated on every save, even when the old rectangle is kept; an iconized window that is not
    // maximized saves 0.
    placement.maximized = window->IsMaximized() ? 1 : 0;
    CConfig::WriteGlobalRegistryKeyBinary(name, &placement, sizeof(placement));
}

bool RestoreWindowPos(wxTopLevelWindow* window, const wxString& name, int mode)
{
    if (!window)
        return false;
    SPlacement placement;
    bool found = false;
    if (mode == 1)
    {
        placement.left = CConfig::ReadGlobalRegistryKeyInt(name + "Left", 0);
        placement.top = CConfig::ReadGlobalRegistryKeyInt(name + "Top", 0);
        placement.right = CConfig::ReadGlobalRegistryKeyInt(name + "Right", 0);
        placement.bottom = CConfig::ReadGlobalRegistryKeyInt(name + "Bottom", 0);
        // Missing keys read as 0, so an absent or empty rectangle counts as not found.
        found = placement.right > placement.left;
    }
    else
        found = CConfig::ReadGlobalRegistryKeyBinary(name, nullptr, &placement, sizeof(placement));
    // Back to inclusive corners: left 100 and right 400 give right corner 399 and a width of 300.
    wxRect rect(wxPoint(placement.left, placement.top), wxPoint(placement.right - 1, placement.bottom - 1));
    if (!found || !IsOnScreen(rect))
    {
        // Keeps the window's current size.
        window->Centre();
        return false;
    }
    // The size is set before maximizing, so the saved rectangle is the one applied first.
    window->SetSize(rect);
    if (placement.maximized)
        window->Maximize();
    return true;
}
