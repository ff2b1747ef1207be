/*
 * Runs the borderless mini player frame, which paints its face, lamps, digit display and title
 * line from the view's and player's state. Mouse presses on the display move the window; presses
 * on buttons become commands, or wind the player while a hold button is held. Each paint
 * recomputes the display values. UpdateDisplay recomputes them outside painting and repaints the
 * display area only when something shown has changed. Every menu command, including those from
 * buttons and F11, is passed on to the main window.
 */
#include "player/SmallCDWindow.h"

#include "AppServices.h"
#include "Config.h"
#include "Drawing.h"
#include "player/Player.h"
#include "player/PlayerArtwork.h"
#include "player/SmallPlayerArtwork.h"
#include "player/SmallPlayerLayout.h"
#include "ui/DigitDisplay.h"
#include "ui/DisplayBitmaps.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>

namespace
{
// Commands of the display's menu (historic numbers, all below wx's own ids).
constexpr int kSmallPlayerCommand = 187;
constexpr int kAlwaysOnTopCommand = 1310;
constexpr int kExitCommand = 17000 + (57665 - 57344);
constexpr int kRewindButton = 1307;
constexpr int kForwardButton = 1308;

wxColour ColourOf(CConfig::Colour colour)
{
    // wxColour reads the unsigned long as a packed RGB value.
    return wxColour(static_cast<unsigned long>(colour));
}

CColorBitmap* DisplayBitmap(CColorBitmap CDisplayBitmaps::*member)
{
    // Returns null when no display bitmaps exist, and the drawing helpers are handed that null.
    CDisplayBitmaps* bitmaps = GetDisplayBitmaps();
    return bitmaps ? &(bitmaps->*member) : nullptr;
}

// The id a button's command travels under (numbers wx cannot take are moved
// as the command table does).
int CommandOfButton(unsigned number)
{
    const int n = static_cast<int>(number);
    // Numbers from 32768 up to 33099 are shifted to start at 16000, so 32800 becomes 16032; 1307
    // stays as it is.
    return n >= 32768 && n < 33100 ? n - 32768 + 16000 : n;
}

wxWindow* MainWindow(const wxWindow* self)
{
    // Returns null when the top window is this frame itself, so commands are never handed back to
    // it.
    wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return main != self ? main : nullptr;
}
} // namespace

bool CSmallCDWindow::Create(const wxString& title, const wxPoint& position, bool show, bool alwaysOnTop)
{
    // Without a border the frame has no system caption; the display area serves as the caption for
    // moving and for the menu.
    const long style = wxBORDER_NONE | (alwaysOnTop ? wxSTAY_ON_TOP : 0);
    if (!wxFrame::Create(nullptr, wxID_ANY, title, position, wxDefaultSize, style))
        return false;
    SetClientSize(small_player::kWidth, small_player::kHeight);
    // The paint background style goes with the wxAutoBufferedPaintDC used in OnPaint, and it turns
    // off the separate background erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A frame without controls gets no key events unless it takes the focus.
    SetCanFocus(true);
    m_Buttons = BuildSmallPlayerButtons();
    wxIcon icon;
    // The window icon is a 32 by 32 piece cut from the big player's panel artwork.
    icon.CopyFromBitmap(CPlayerArtwork::Get().m_Panel.GetSubBitmap(wxRect(172, 125, 32, 32)));
    SetIcon(icon);
    Bind(wxEVT_PAINT, &CSmallCDWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSmallCDWindow::OnLeftDown, this);
    // A double click is handled as another press, so quick repeated clicks on a button each count.
    Bind(wxEVT_LEFT_DCLICK, &CSmallCDWindow::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSmallCDWindow::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSmallCDWindow::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CSmallCDWindow::OnRightDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSmallCDWindow::OnCaptureLost, this);
    Bind(wxEVT_ICONIZE, &CSmallCDWindow::OnIconize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CSmallCDWindow::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CSmallCDWindow::OnCharHook, this);
    Bind(wxEVT_MENU, &CSmallCDWindow::OnCommand, this);
    if (show)
        Show();
    return true;
}

bool CSmallCDWindow::Show(bool show)
{
    const bool changed = wxFrame::Show(show);
    // Focus is taken on every show so that the char hook receives F11 straight away.
    if (show)
        SetFocus();
    return changed;
}

void CSmallCDWindow::SetAlwaysOnTop(bool onTop)
{
    const long style = GetWindowStyleFlag();
    // Only the stay-on-top bit changes; all other style flags are kept.
    SetWindowStyleFlag(onTop ? style | wxSTAY_ON_TOP : style & ~wxSTAY_ON_TOP);
}

// The display

void CSmallCDWindow::ComputeDisplay(long position)
{
    if (!m_pView)
        return;
    const SLedInput input = m_pView->GetDisplayInput();
    CPlayer* player = m_pView->GetSmallPlayerTransport();
    // The track tens come from the player, or are 0 without one.
    m_Display = ComputeSmallDisplay(input, m_pView->ResolveDisplayPosition(position),
                                    player ? player->m_nTrackTens : 0);
    // The player's current track follows what the display computation decided.
    if (player)
        player->m_nCurrentTrack = m_Display.currentTrack;
    m_pView->SetShownTrackTime(m_Display.trackTimeMS);
    m_strDrive = m_pView->GetDriveName();
    m_bRemain = input.remainingTimes;
}

void CSmallCDWindow::UpdateDisplay(long position)
{
    // A hidden frame computes nothing; the next paint recomputes the values anyway.
    if (!IsShown())
        return;
    const SSmallDisplayValues before = m_Display;
    const wxString drive = m_strDrive;
    const bool remain = m_bRemain;
    ComputeDisplay(position);
    // Track times are compared in whole seconds: going from 12300 to 12900 ms causes no repaint,
    // but 12900 to 13000 ms does. The rectangle covers the digit area.
    if (before.trackText != m_Display.trackText || before.trackTimeMS / 1000 != m_Display.trackTimeMS / 1000 ||
        drive != m_strDrive || remain != m_bRemain)
        RefreshRect(wxRect(5, 5, 188, 33), false);
}

void CSmallCDWindow::InvalidateButtons(bool blink)
{
    // While any window holds the mouse capture, as during a press or a move of this frame, no
    // buttons are refreshed.
    if (wxWindow::GetCapture())
        return;
    const int flag = blink ? PLAYERBUTTON_BLINK : PLAYERBUTTON_STATE;
    for (const CCDPlayerButton& button : m_Buttons)
    {
        if (button.m_nFlags & flag)
            RefreshRect(button.m_rect, false);
    }
}

// Painting

void CSmallCDWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CSmallCDWindow::Draw(wxDC& dc)
{
    DrawFace(dc);
    // The pressed image is drawn only while the mouse is still inside the pressed button; sliding
    // off shows the button raised.
    if (m_Press.IsPressed() && m_Press.IsInside())
        DrawButton(dc, m_Press.GetButton(), true);
    DrawStaticDisplay(dc);
    // The values as they are now, as the position's owner sees it.
    ComputeDisplay(0);
    DrawDisplay(dc);
    DrawTitleLine(dc);
}

void CSmallCDWindow::ShowTitleLine(const STitleLineStep& step)
{
    m_TitleLine = step;
    if (IsShown())
        RefreshRect(small_player::TitleLineRect(), false);
}

void CSmallCDWindow::DrawTitleLine(wxDC& dc)
{
    CConfig* config = AppSettings();
    const wxRect rect = small_player::TitleLineRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The strip is filled first, so an empty text leaves a blank strip behind.
    dc.SetBrush(wxBrush(config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK));
    dc.DrawRectangle(rect);
    if (m_TitleLine.text.empty())
        return;
    wxRect textRect = rect;
    if (m_TitleLine.frame)
    {
        const auto& frames = CPlayerArtwork::Get().m_TitleFrames;
        // The frame index wraps around the frame count: index 7 with 4 frames shows frame 3. The
        // text area then starts 15 pixels to the right.
        dc.DrawBitmap(frames[static_cast<size_t>(m_TitleLine.frameIndex) % frames.size()], rect.x, rect.y, true);
        textRect = wxRect(wxPoint(rect.x + 15, rect.y), rect.GetBottomRight());
    }
    wxDCClipper clip(dc, textRect);
    wxFont font(wxFontInfo(wxSize(0, 12)).Family(wxFONTFAMILY_SWISS));
    if (m_TitleLine.bold)
        font.MakeBold();
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(config ? ColourOf(config->m_DisplayLCDOnColor) : *wxCYAN);
    // The text starts just past the strip's right edge and moves left as drawOffset grows. The
    // clipper cuts off whatever lies outside the text area.
    dc.DrawText(m_TitleLine.text, rect.GetRight() + 1 - m_TitleLine.drawOffset, rect.y);
}

void CSmallCDWindow::DrawFace(wxDC& dc)
{
    const CSmallPlayerArtwork& art = CSmallPlayerArtwork::Get();
    DrawBitmap(dc, art.m_Face, 0, 0);
    CPlayer* player = m_pView ? m_pView->GetSmallPlayerTransport() : nullptr;
    if (!player)
        return;
    auto lamp = [&](bool on) -> const wxBitmap& { return on ? art.m_LampOn : art.m_LampOff; };
    DrawBitmap(dc, lamp(player->m_bShuffle), 188, 64);
    DrawBitmap(dc, lamp(player->m_bProgram), 188, 78);
    // Point A set without B makes the AB lamp follow the view's blink phase; otherwise it shows
    // m_bABActive.
    const bool abBlinks = player->m_nPosA != 0 && player->m_nPosB == 0;
    DrawBitmap(dc, lamp(abBlinks ? m_pView->NextABBlinkPhase() : player->m_bABActive), 188, 92);
    const CPlayerArtwork& big = CPlayerArtwork::Get();
    // The pause mark is drawn twice, at x 101 and x 107.
    for (int x : {101, 107})
        DrawBitmap(dc, player->m_bPaused ? big.m_PauseLit : big.m_PauseDark, x, 84);
    const int repeat = player->m_nRepeatMode;
    // Repeat mode 1 has its own lamp image, mode 2 lights the plain lamp, and any other value
    // leaves it dark.
    DrawBitmap(dc, repeat == 1 ? art.m_LampOne : lamp(repeat == 2), 166, 64);
    DrawBitmap(dc, lamp(player->m_bIntro), 166, 78);
}

void CSmallCDWindow::DrawButton(wxDC& dc, const CCDPlayerButton& button, bool pressed)
{
    // The pressed look is the face's own image of the button one pixel
    // lower, one line shorter.
    const wxRect& r = button.m_rect;
    const wxBitmap& face = CSmallPlayerArtwork::Get().m_Face;
    if (pressed)
        DrawBitmap(dc, face.GetSubBitmap(wxRect(r.x, r.y, r.width, r.height - 1)), r.x, r.y + 1);
    else
        DrawBitmap(dc, face.GetSubBitmap(r), r.x, r.y);
}

void CSmallCDWindow::RefreshButton(const CCDPlayerButton& button)
{
    // The rectangle grows one pixel above and below, which covers the row the pressed image shifts
    // into.
    RefreshRect(wxRect(button.m_rect).Inflate(0, 1), false);
}

void CSmallCDWindow::DrawStaticDisplay(wxDC& dc)
{
    CConfig* config = AppSettings();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK));
    dc.DrawRectangle(small_player::DisplayRect());
    DrawDigitBitmap(&dc, DisplayBitmap(&CDisplayBitmaps::m_bmpTrack), 10, 7);
    DrawDigitBitmap(&dc, DisplayBitmap(&CDisplayBitmaps::m_bmpSingle), 83, 7);
    CColorBitmap* dot = DisplayBitmap(&CDisplayBitmaps::m_bmpSeparator);
    // This draws two rows of ten separator dots, 19 pixels apart, from x 9 to x 180.
    for (int i = 0; i < 10; ++i)
    {
        DrawDigitBitmap(&dc, dot, 9 + 19 * i, 38);
        DrawDigitBitmap(&dc, dot, 9 + 19 * i, 52);
    }
}

void CSmallCDWindow::DrawDisplay(wxDC& dc)
{
    CConfig* config = AppSettings();
    DrawDigitString(&dc, 117, 13, FormatPlayTime(m_Display.trackTimeMS));
    DrawDigitString(&dc, 44, 13, m_Display.trackText);
    auto mark = [](CColorBitmap CDisplayBitmaps::*member) { return DisplayBitmap(member); };
    // Remaining-time mode lights REM and darkens LAP; elapsed mode does the reverse.
    DrawDigitBitmap(&dc, mark(m_bRemain ? &CDisplayBitmaps::m_bmpLapOff : &CDisplayBitmaps::m_bmpLapOn), 83, 20);
    DrawDigitBitmap(&dc, mark(m_bRemain ? &CDisplayBitmaps::m_bmpRemOn : &CDisplayBitmaps::m_bmpRemOff), 83, 28);

    dc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(config ? ColourOf(config->m_DisplayLCDOnColor) : *wxCYAN);
    dc.SetTextBackground(config ? ColourOf(config->m_DisplayBgColor) : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    // Up to the ">" lamp of the track number.
    wxDCClipper clip(dc, wxRect(9, 20, 29, 14));
    // ShortDriveName measures with this dc, so the shortened name is fitted in the font just set.
    dc.DrawText(ShortDriveName(m_strDrive, 29, [&dc](const wxString& text) { return dc.GetTextExtent(text).x; }), 9,
                20);
}

// Mouse

void CSmallCDWindow::OnLeftDown(wxMouseEvent& event)
{
    // Clicking takes the focus so that the char hook keeps receiving keys.
    SetFocus();
    const wxPoint point = event.GetPosition();
    if (IsSmallPlayerCaption(point))
    {
        // The display moves the window.
        m_bMoving = true;
        // The offset keeps the grab point relative to the frame, so OnMotion can keep that same
        // point under the mouse.
        m_moveOffset = ClientToScreen(point) - GetPosition();
        // The capture keeps motion and release events coming to this frame even when the mouse
        // leaves it.
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    // A negative result means no button is under the point, and the press is ignored.
    if (m_Press.Press(m_Buttons, point) < 0)
        return;
    const CCDPlayerButton& button = m_Press.GetButton();
    RefreshButton(button);
    if (!HasCapture())
        CaptureMouse();
    CPlayer* player = m_pView ? m_pView->GetSmallPlayerTransport() : nullptr;
    // Hold buttons start winding on the press itself; the release ends it, and they send no
    // command.
    if (player && (button.m_nFlags & PLAYERBUTTON_HOLD))
    {
        // Winds while held, until the button is released.
        if (button.m_nID == kForwardButton)
            player->FastForward(CPlayer::WindButton);
        else if (button.m_nID == kRewindButton)
            player->FastRewind(CPlayer::WindButton);
    }
}

void CSmallCDWindow::OnMotion(wxMouseEvent& event)
{
    if (m_bMoving)
    {
        Move(ClientToScreen(event.GetPosition()) - m_moveOffset);
        return;
    }
    if (m_Press.Move(event.GetPosition()))
        RefreshButton(m_Press.GetButton());
}

void CSmallCDWindow::OnLeftUp(wxMouseEvent& event)
{
    // The capture is released first, on every release path.
    if (HasCapture())
        ReleaseMouse();
    if (m_bMoving)
    {
        m_bMoving = false;
        return;
    }
    if (!m_Press.IsPressed())
        return;
    // The button is copied before Release, so the rectangle and flags used below do not depend on
    // the state of the press afterwards.
    const CCDPlayerButton button = m_Press.GetButton();
    const unsigned command = m_Press.Release(event.GetPosition());
    RefreshButton(button);
    if (button.m_nFlags & PLAYERBUTTON_HOLD)
    {
        if (CPlayer* player = m_pView ? m_pView->GetSmallPlayerTransport() : nullptr)
            player->WindKeyReleased();
        return;
    }
    // A command of 0 sends nothing. Any other command goes through this frame's own handlers,
    // which reach OnCommand and from there the main window.
    if (command != 0)
    {
        wxCommandEvent sent(wxEVT_MENU, CommandOfButton(command));
        sent.SetEventObject(this);
        ProcessWindowEvent(sent);
    }
}

void CSmallCDWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bMoving = false;
    if (m_Press.IsPressed())
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        // A release at -1,-1 lies outside the client area. It ends the press, and the winding if a
        // hold button was pressed.
        up.SetPosition(wxPoint(-1, -1));
        OnLeftUp(up);
    }
}

void CSmallCDWindow::OnRightDown(wxMouseEvent& event)
{
    // The menu opens only over the display area that serves as the caption.
    if (!IsSmallPlayerCaption(event.GetPosition()))
        return;
    CConfig* config = AppSettings();
    wxMenu* menu = CreateDisplayMenu(config && config->m_AlwaysOnTop);
    PopupMenu(menu, event.GetPosition());
    // PopupMenu returns only after the menu closes, and the chosen command has already arrived
    // through wxEVT_MENU, so the menu can be deleted here.
    delete menu;
}

wxMenu* CSmallCDWindow::CreateDisplayMenu(bool alwaysOnTop) const
{
    auto* menu = new wxMenu;
    menu->Append(kSmallPlayerCommand, "&Normales Bedienfeld\tF11");
    menu->AppendCheckItem(kAlwaysOnTopCommand, "&Immer im Vordergrund")->Check(alwaysOnTop);
    menu->Append(kExitCommand, "&Beenden\tAlt+F4");
    return menu;
}

// Window

void CSmallCDWindow::OnIconize(wxIconizeEvent& event)
{
    CConfig* config = AppSettings();
    // When the taskbar symbol setting is on, minimizing hides the frame; Skip lets the default
    // handling continue.
    if (event.IsIconized() && config && config->m_SymbolInTaskbar)
        Hide();
    event.Skip();
}

void CSmallCDWindow::OnClose(wxCloseEvent& event)
{
    // Closing the mini player ends the program the way the main window's
    // close does: with its exit question and the settings written. The
    // mini player itself goes with its view.
    wxWindow* main = MainWindow(this);
    // A forced close, or one with no separate main window, goes ahead through Skip.
    if (event.CanVeto() && main)
    {
        event.Veto();
        main->Close();
        return;
    }
    event.Skip();
}

// The main window's keys do not reach this window of its own; F11, which
// its menu names, goes back to the big player.
void CSmallCDWindow::OnCharHook(wxKeyEvent& event)
{
    // Any other key, or F11 pressed with a modifier, continues through Skip.
    if (event.GetKeyCode() != WXK_F11 || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    wxCommandEvent sent(wxEVT_MENU, kSmallPlayerCommand);
    sent.SetEventObject(this);
    // The event is handed directly to OnCommand, so F11 takes the same path to the main window as
    // the menu item.
    OnCommand(sent);
}

void CSmallCDWindow::OnCommand(wxCommandEvent& event)
{
    // Every command goes to the main window, which hands it to the active
    // main view.
    if (wxWindow* main = MainWindow(this))
        main->GetEventHandler()->ProcessEvent(event);
}
