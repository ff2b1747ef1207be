#pragma once

// The mini player: a small borderless window that stands in for the big
// player while the mini-player setting is on. It shows the track, the track
// time, the time marks, the drive and the mode lamps, and has 15 buttons.
// Its commands go on to the main window, whose frame hands them to the
// active main view, so it drives the same player as the big one.

#include "player/ButtonPress.h"
#include "player/CDPlayerButton.h"
#include "player/LedDisplay.h"
#include "player/SmallDisplay.h"

#include <wx/frame.h>

#include <vector>

class CPlayer;
class wxMenu;

// What the mini player needs of its main view.
class ISmallPlayerHost
{
public:
    virtual ~ISmallPlayerHost() = default;
    // The view's player; null without one.
    virtual CPlayer* GetSmallPlayerTransport() = 0;
    // The play state as the displays read it.
    virtual SLedInput GetDisplayInput() const = 0;
    // A display position: above 0 as it is, below as 0, 0 the CD object's
    // own while playing.
    virtual long ResolveDisplayPosition(long position) = 0;
    // The drive's device or disc image, empty for the virtual CD.
    virtual wxString GetDriveName() const = 0;
    // The track time the display shows now, kept by the view.
    virtual void SetShownTrackTime(long ms) = 0;
    // The A-B lamp's blink phase, shared with the big panel: whether the
    // lamp is lit now; every call moves the phase on.
    virtual bool NextABBlinkPhase() = 0;
};

// One step of the scrolling title line, as the view computed it.
struct STitleLineStep
{
    wxString text;
    int drawOffset = 0; // from the line's right end
    bool bold = false;
    bool frame = false; // the animation frame before the text
    int frameIndex = 0;
};

class CSmallCDWindow : public wxFrame
{
public:
    CSmallCDWindow() = default;

    void SetView(ISmallPlayerHost* view) { m_pView = view; }
    // The window at the stored position (its left and top), titled as the
    // program, shown at once only when asked; top-most when asked.
    bool Create(const wxString& title, const wxPoint& position, bool show, bool alwaysOnTop);
    void SetAlwaysOnTop(bool onTop);
    // Shown, it takes the keyboard, so that its keys (F11) reach it.
    bool Show(bool show = true) override;

    // Computes the display for a position and repaints what changed (only
    // while the window is shown).
    void UpdateDisplay(long position);
    // The title line between the rows of dots.
    void ShowTitleLine(const STitleLineStep& step);
    // Repaints the buttons of the blink group (blink) or of the state group;
    // nothing while any window holds the mouse.
    void InvalidateButtons(bool blink);

    const std::vector<CCDPlayerButton>& GetButtons() const { return m_Buttons; }
    const SSmallDisplayValues& GetDisplayValues() const { return m_Display; }
    // The whole window's picture (the paint, and tests with a memory DC).
    void Draw(wxDC& dc);
    // The menu of a right click on the display.
    wxMenu* CreateDisplayMenu(bool alwaysOnTop) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCommand(wxCommandEvent& event);

    void DrawFace(wxDC& dc);
    void DrawStaticDisplay(wxDC& dc);
    void DrawDisplay(wxDC& dc);
    void DrawTitleLine(wxDC& dc);
    void DrawButton(wxDC& dc, const CCDPlayerButton& button, bool pressed);
    void RefreshButton(const CCDPlayerButton& button);
    void ComputeDisplay(long position);

    CButtonPress m_Press;
    std::vector<CCDPlayerButton> m_Buttons;
    ISmallPlayerHost* m_pView = nullptr;
    SSmallDisplayValues m_Display;
    STitleLineStep m_TitleLine;
    wxString m_strDrive;
    bool m_bRemain = false;
    // Dragging the window by its display.
    bool m_bMoving = false;
    wxPoint m_moveOffset;
};
