/*
 * Saves a window's position to the global configuration and restores it. Modes 0 and 1 store left
 * and top as separate integers, with mode 1 adding right and bottom; mode 2 stores a binary
 * placement record of 32-bit fields. Restoring decides an action from the stored values and the
 * desktop size, applies it, and keeps the frame on the work area. After a show, a timer waits for
 * the window manager to frame the window and then moves the whole frame onto its screen. Windows
 * given a stored place are remembered until StandsInItsPlace sees them where they were put, or
 * standing still.
 */
#include "ui/WindowPosition.h"

#include "Config.h"
#include "FirstShow.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Little-endian: 0x01020304 is stored as 04 03 02 01, and -1 as four FF bytes, which Get32 reads
// back as -1.
void Put32(std::uint8_t* p, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

std::int32_t Get32(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// The desktop's size: all screens together, as the stored positions count.
wxSize ScreenSize()
{
    // Example: screens of 1920x1080 at 0,0 and 1280x1024 at 1920,0 unite to a size of 3200x1080.
    // With no display the union stays empty, and the main display's size is used.
    wxRect all;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        all.Union(wxDisplay(i).GetGeometry());
    return all.IsEmpty() ? wxGetDisplaySize() : wxSize(all.GetRight() + 1, all.GetBottom() + 1);
}

bool ReadPlacement(const wxString& prefix, SWindowPlacement& placement)
{
    // The buffer starts zeroed, so a read that fills nothing leaves length 0, and the function
    // returns false.
    std::array<std::uint8_t, SWindowPlacement::kSize> bytes{};
    CConfig::ReadGlobalRegistryKeyBinary(prefix, "", bytes.data(), SWindowPlacement::kSize);
    placement = SWindowPlacement::FromBytes(bytes);
    return placement.length != 0;
}

// The visible part of the screen the rectangle lies on (the nearest one),
// without panels and docks.
wxRect DesktopArea(const wxRect& rect)
{
    // A rectangle whose top-left corner lies on no screen, such as one at negative coordinates, is
    // tried again with that corner moved to at least 0,0. Display 0 is the last resort.
    int index = wxDisplay::GetFromPoint(rect.GetPosition());
    if (index == wxNOT_FOUND)
        index = wxDisplay::GetFromPoint(wxPoint(std::max(rect.x, 0), std::max(rect.y, 0)));
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    const wxRect area = display.GetClientArea();
    return area.IsEmpty() ? display.GetGeometry() : area;
}

// Top-level windows only: a child's position is its parent's business.
wxRect OnDesktop(wxWindow* window, const wxRect& rect)
{
    if (!window->IsTopLevel())
        return rect;
    return KeepOnDesktop(rect, DesktopArea(rect));
}

// The whole frame, with its decorations as far as they are known, on the
// work area; a maximised, minimised or full-screen window is the window
// manager's.
void KeepFrameOnWorkArea(wxWindow* window)
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    // This works on the rectangle wx knows before the window manager frames the window. The shown
    // frame is checked later, by KeepShownFrameOnWorkArea.
    if (!frame || !frame->IsTopLevel() || frame->IsMaximized() || frame->IsIconized() || frame->IsFullScreen())
        return;
    const wxRect rect = frame->GetRect();
    const wxRect kept = OnDesktop(frame, rect);
    if (kept != rect)
        frame->SetSize(kept);
}

// The shown window's whole frame, as the display shows it, moved (and
// shrunk where needed) onto the work area of its screen.
void KeepShownFrameOnWorkArea(wxTopLevelWindow* frame)
{
    if (frame->IsMaximized() || frame->IsIconized() || frame->IsFullScreen())
        return;
    const wxRect shown = GetFrameOnScreen(frame);
    const wxRect kept = KeepOnDesktop(shown, DesktopArea(shown));
    if (kept == shown)
        return;
    // The shown frame includes decorations, so only the difference is taken off the window's size:
    // shown 1000x800 and kept 1000x760 takes 40 off the height. The size is set before the move.
    if (kept.GetSize() != shown.GetSize())
        frame->SetSize(frame->GetSize() - (shown.GetSize() - kept.GetSize()));
    MoveFrameTo(frame, kept.GetPosition());
}

// The watch ticks every 20 ms and gives up after 150 ticks.
constexpr int kPlacementPollMilliseconds = 20;
constexpr int kPlacementWaitMilliseconds = 3000;

// Where the window manager puts a new window, and how tall its decorations
// make it, is known only once it has framed the shown window: the window
// is checked then (for a while at most).
class CPlacementWatch : public wxTimer
{
public:
    explicit CPlacementWatch(wxTopLevelWindow* frame) : m_frame(frame) {}

    void Notify() override
    {
        m_waited += kPlacementPollMilliseconds;
        const bool placed = m_frame && !m_frame->IsBeingDeleted() && IsPlacedOnScreen(m_frame.get());
        if (!placed && m_frame && m_waited < kPlacementWaitMilliseconds)
            return;
        // Stop comes first so that no further tick arrives. The watch was made with new in
        // WatchPlacement, and the shared_ptr in the posted call below is its only owner.
        Stop();
        if (placed)
            KeepShownFrameOnWorkArea(m_frame.get());
        // Deleted after its Notify has returned.
        wxTheApp->CallAfter([self = std::shared_ptr<CPlacementWatch>(this)] {});
    }

private:
    // Weak, so a window destroyed during the wait reads as null and ends the watch without a move.
    wxWeakRef<wxTopLevelWindow> m_frame;
    int m_waited = 0;
};

void WatchPlacement(wxWindow* window)
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    // Without an application, no call can be posted to delete the watch, so none is started.
    if (!frame || !wxTheApp)
        return;
    (new CPlacementWatch(frame))->Start(kPlacementPollMilliseconds);
}

// Windows restored from a stored position are checked once more when they
// first show, also where the program at large does not watch every window.
void KeepFrameOnWorkAreaWhenShown(wxWindow* window)
{
    if (!window->IsTopLevel() || !wxTheApp)
        return;
    // Shared between the handler's copies, this flag lets only the first show start a watch,
    // though the handler stays bound.
    auto pending = std::make_shared<bool>(true);
    window->Bind(wxEVT_SHOW,
                 [window, pending](wxShowEvent& event)
                 {
                     // Skipped so that the show event still reaches the window's other handlers.
                     event.Skip();
                     if (!event.IsShown() || !*pending)
                         return;
                     *pending = false;
                     WatchPlacement(window);
                 });
}

// A frame a restore put a top-level window in, awaited until the display
// shows it there. A manager that keeps the window elsewhere (openbox places
// a window asked for at 0,0 itself) leaves it standing still elsewhere.
struct SAwaitedPlace
{
    wxWeakRef<wxTopLevelWindow> window;
    wxRect frame;
    wxRect lastSeen; // where the display showed it at the last look
};

std::vector<SAwaitedPlace>& PlacesAwaited()
{
    static std::vector<SAwaitedPlace> places;
    // Entries whose window has been destroyed are dropped on every access.
    std::erase_if(places, [](const SAwaitedPlace& place) { return !place.window; });
    return places;
}

void AwaitPlace(wxWindow* window)
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    if (!frame || frame->IsMaximized() || frame->IsIconized())
        return;
    auto& places = PlacesAwaited();
    // A window restored again replaces its earlier entry.
    std::erase_if(places, [frame](const SAwaitedPlace& place) { return place.window.get() == frame; });
    // RestoreWindowPos calls this last, so the awaited frame is the rectangle after Apply and the
    // work-area clamp.
    places.push_back({frame, frame->GetRect(), wxRect()});
}

// Whether the restore puts the window in a place of its own.
bool GivesAPlace(const SRestoreAction& action)
{
    // Centre and Nothing leave the place to the window manager or to the window itself, so they
    // are not awaited.
    return action.kind == SRestoreAction::Move || action.kind == SRestoreAction::MoveAndSize ||
           action.kind == SRestoreAction::Place;
}

void Apply(wxWindow* window, const SRestoreAction& action)
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
    switch (action.kind)
    {
    case SRestoreAction::Nothing:
        break;
    // A top-level window is first shrunk to its screen's work area and then centred on the screen.
    // A child is centred by Centre.
    case SRestoreAction::Centre:
        if (frame)
        {
            frame->SetSize(OnDesktop(frame, frame->GetRect()).GetSize());
            frame->CentreOnScreen();
        }
        else
            window->Centre();
        break;
    // Only the stored position is used: the window keeps its current size, and the rectangle's
    // zero size from DecideRestoreRect is ignored.
    case SRestoreAction::Move:
        window->SetSize(OnDesktop(window, wxRect(action.rect.GetPosition(), window->GetSize())));
        break;
    case SRestoreAction::MoveAndSize:
        window->SetSize(OnDesktop(window, action.rect));
        window->Refresh();
        break;
    case SRestoreAction::Place:
        // Unmaximising first lets SetSize set the normal rectangle. Maximising or minimising by
        // the stored showCmd comes after it.
        if (frame && frame->IsMaximized())
            frame->Maximize(false);
        window->SetSize(OnDesktop(window, action.rect));
        if (frame && action.showCmd == SWindowPlacement::kShowMaximized)
            frame->Maximize(true);
        else if (frame && action.showCmd == SWindowPlacement::kShowMinimized)
            frame->Iconize(true);
        break;
    }
}
} // namespace

std::array<std::uint8_t, SWindowPlacement::kSize> SWindowPlacement::ToBytes() const
{
    std::array<std::uint8_t, kSize> bytes{};
    // The eleven fields go out in this order, 4 bytes each at offset 4*i. FromBytes reads the same
    // order, so the two lists must change together.
    const std::int32_t values[] = {length, flags, showCmd, minX, minY, maxX, maxY, left, top, right, bottom};
    for (size_t i = 0; i < std::size(values); ++i)
        Put32(bytes.data() + 4 * i, values[i]);
    return bytes;
}

SWindowPlacement SWindowPlacement::FromBytes(const std::array<std::uint8_t, kSize>& bytes)
{
    SWindowPlacement p;
    std::int32_t* fields[] = {&p.length, &p.flags, &p.showCmd, &p.minX,  &p.minY,  &p.maxX,
                              &p.maxY,   &p.left,  &p.top,     &p.right, &p.bottom};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = Get32(bytes.data() + 4 * i);
    return p;
}

wxRect KeepOnDesktop(const wxRect& window, const wxRect& desktop)
{
    wxRect kept = window;
    // Capping the size first keeps each clamp's lower bound at or below its upper one. Example:
    // with a work area of 0,0 and 1920x1040, a window at 1800,100 sized 400x300 moves to x 1520.
    kept.width = std::min(kept.width, desktop.width);
    kept.height = std::min(kept.height, desktop.height);
    kept.x = std::clamp(kept.x, desktop.x, desktop.GetRight() + 1 - kept.width);
    kept.y = std::clamp(kept.y, desktop.y, desktop.GetBottom() + 1 - kept.height);
    return kept;
}

SRestoreAction DecideRestoreRect(int mode, int left, int top, int right, int bottom, const wxSize& screen)
{
    SRestoreAction action;
    // Left is -1 when nothing was stored, which also centres. A left or top within 2 pixels of the
    // far edge counts as off screen, so left 1918 on a 1920-wide screen centres; a negative top is
    // kept.
    if (left < 0 || left >= screen.x - 2 || top >= screen.y - 2)
    {
        action.kind = SRestoreAction::Centre;
        return action;
    }
    // Right and bottom are stored one past the last pixel, so left 100 and right 900 give width
    // 800. The right default of -1 falls back to a move only.
    if (mode == 1 && right > 0)
    {
        action.kind = SRestoreAction::MoveAndSize;
        action.rect = wxRect(left, top, right - left, bottom - top);
    }
    else
    {
        action.kind = SRestoreAction::Move;
        action.rect = wxRect(left, top, 0, 0);
    }
    return action;
}

SRestoreAction DecideRestorePlacement(const SWindowPlacement& placement, const wxSize& screen)
{
    SRestoreAction action;
    // Without a stored record, the action stays default-constructed.
    if (placement.length == 0)
        return action;
    if (placement.left < screen.x - 2 && placement.top < screen.y - 2)
    {
        action.kind = SRestoreAction::Place;
        // The stored corners are exclusive and wxRect's corner form is inclusive, hence the -1:
        // top 50 and bottom 650 give height 600.
        action.rect =
            wxRect(wxPoint(placement.left, placement.top), wxPoint(placement.right - 1, placement.bottom - 1));
        action.showCmd = placement.showCmd;
    }
    else
    {
        action.kind = SRestoreAction::Centre;
    }
    return action;
}

void SaveWindowPos(wxWindow* window, const wxString& prefix, int mode)
{
    if (!window)
        return;
    if (mode == 2)
    {
        SWindowPlacement placement;
        // A length equal to the record size marks the record as present for later reads.
        placement.length = SWindowPlacement::kSize;
        placement.showCmd = SWindowPlacement::kShowNormal;
        wxRect normal = window->GetScreenRect();
        auto* frame = dynamic_cast<wxTopLevelWindow*>(window);
        if (frame && (frame->IsMaximized() || frame->IsIconized()))
        {
            placement.showCmd =
                frame->IsMaximized() ? SWindowPlacement::kShowMaximized : SWindowPlacement::kShowMinimized;
            // The window knows no normal rectangle while maximised or
            // minimised: keep the one stored last.
            if (SWindowPlacement stored; ReadPlacement(prefix, stored))
                normal = wxRect(wxPoint(stored.left, stored.top), wxPoint(stored.right - 1, stored.bottom - 1));
        }
        placement.left = normal.GetLeft();
        placement.top = normal.GetTop();
        // Right and bottom are stored one past the last pixel, as the restore expects.
        placement.right = normal.GetRight() + 1;
        placement.bottom = normal.GetBottom() + 1;
        const auto bytes = placement.ToBytes();
        CConfig::WriteGlobalRegistryKeyBinary(prefix, bytes.data(), SWindowPlacement::kSize);
        return;
    }
    const wxRect rect = window->GetScreenRect();
    CConfig::WriteGlobalRegistryKeyInt(prefix + "Left", rect.GetLeft());
    CConfig::WriteGlobalRegistryKeyInt(prefix + "Top", rect.GetTop());
    if (mode == 1)
    {
        CConfig::WriteGlobalRegistryKeyInt(prefix + "Right", rect.GetRight() + 1);
        CConfig::WriteGlobalRegistryKeyInt(prefix + "Bottom", rect.GetBottom() + 1);
    }
}

void RestoreWindowPos(wxWindow* window, const wxString& prefix, int mode)
{
    if (!window)
        return;
    SRestoreAction action;
    if (mode == 2)
    {
        SWindowPlacement placement;
        // The result is ignored because a missing record has length 0, which
        // DecideRestorePlacement already handles.
        ReadPlacement(prefix, placement);
        action = DecideRestorePlacement(placement, ScreenSize());
    }
    else
    {
        // The default left of -1 makes DecideRestoreRect centre the window, and the default right
        // of -1 makes it move only.
        const int left = CConfig::ReadGlobalRegistryKeyInt(prefix + "Left", -1);
        const int top = CConfig::ReadGlobalRegistryKeyInt(prefix + "Top", 0);
        const int right = CConfig::ReadGlobalRegistryKeyInt(prefix + "Right", -1);
        const int bottom = CConfig::ReadGlobalRegistryKeyInt(prefix + "Bottom", 0);
        action = DecideRestoreRect(mode, left, top, right, bottom, ScreenSize());
    }
    Apply(window, action);
    // Also where nothing was stored: the window's own first place.
    KeepFrameOnWorkArea(window);
    KeepFrameOnWorkAreaWhenShown(window);
    if (GivesAPlace(action))
        AwaitPlace(window);
}

bool StandsInItsPlace(wxTopLevelWindow* window)
{
    if (!StandsWhereItStays(window))
        return false;
    auto& places = PlacesAwaited();
    const auto awaited = std::find_if(places.begin(), places.end(),
                                      [window](const SAwaitedPlace& place) { return place.window.get() == window; });
    if (awaited == places.end())
        return true;
    const wxRect shown = GetFrameOnScreen(window);
    // Example: asked for 0,0 and shown at 10,30, the first look records 10,30 and returns false.
    // The next look finds 10,30 again, drops the entry and returns true.
    if (shown != awaited->frame && shown != awaited->lastSeen && !window->IsMaximized() && !window->IsIconized())
    {
        awaited->lastSeen = shown;
        return false;
    }
    places.erase(awaited);
    return true;
}

CKeepShownWindowsOnScreen::CKeepShownWindowsOnScreen()
{
    // This filter sees the events of the whole application until the destructor removes it.
    wxEvtHandler::AddFilter(this);
}

CKeepShownWindowsOnScreen::~CKeepShownWindowsOnScreen()
{
    wxEvtHandler::RemoveFilter(this);
}

int CKeepShownWindowsOnScreen::FilterEvent(wxEvent& event)
{
    // Every window shown is handed on, and WatchPlacement ignores those that are not top-level.
    // Event_Skip lets the event carry on as usual.
    if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown())
        WatchPlacement(dynamic_cast<wxWindow*>(event.GetEventObject()));
    return Event_Skip;
}
