/*
 * Draws the big player's pictures once and keeps them in one shared object that Get returns. The
 * constructor paints the panel into a 24-bit bitmap through a memory DC and a graphics context. It
 * draws the gradient face, the display bezel, the slider plates and the captions, then every
 * button of BuildPlayerButtons(0) moved into panel coordinates, and the lamp and pause-bar sockets
 * on top. Each button gets a centred label, a left-aligned lamp label shrunk to fit, or a drawn
 * transport symbol. The lamps, pause bars and busy lights are solid rectangles with a darker edge,
 * and the title frames are six 12 x 12 alpha images of a ring.
 */
#include "player/PlayerArtwork.h"

#include "player/PlayerLayout.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

namespace
{
const wxColour kPanelTop(92, 97, 106);
const wxColour kPanelBottom(52, 55, 61);
const wxColour kButtonTop(118, 123, 132);
const wxColour kButtonBottom(72, 76, 84);
const wxColour kKeyTop(98, 103, 112);
const wxColour kKeyBottom(64, 68, 75);
const wxColour kLabel(222, 226, 232);
const wxColour kSocket(24, 25, 28);

// The edge is a one-pixel outline drawn over the fill's border pixels, so a 7 x 4 lamp keeps a 5 x
// 2 field of the fill colour inside.
wxBitmap SolidBitmap(int width, int height, const wxColour& fill, const wxColour& edge)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(fill));
    dc.Clear();
    dc.SetPen(wxPen(edge));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, width, height);
    return bitmap;
}

// Panel coordinates of a button of the table (the table is relative to X,
// the panel sits at X + 2, 2).
wxRect ToPanel(wxRect rect)
{
    // The table's rectangles are built with X 0, so moving them by (-2, -2) places them in the
    // bitmap: REW's table corner (131, 95) becomes (129, 93).
    rect.Offset(-player_layout::kPanelLeft, -player_layout::kPanelTop);
    return rect;
}

// The outline is one pixel smaller than r so its stroke stays inside the rectangle. The highlight
// runs one pixel below the top and is inset by the radius to stay clear of the rounded corners.
void FillRounded(wxGraphicsContext& gc, const wxRect& r, double radius, const wxColour& top, const wxColour& bottom)
{
    gc.SetPen(wxPen(wxColour(20, 21, 24)));
    gc.SetBrush(gc.CreateLinearGradientBrush(r.x, r.y, r.x, r.GetBottom(), top, bottom));
    gc.DrawRoundedRectangle(r.x, r.y, r.width - 1, r.height - 1, radius);
    gc.SetPen(wxPen(wxColour(255, 255, 255, 60)));
    gc.StrokeLine(r.x + radius, r.y + 1, r.GetRight() - radius, r.y + 1);
}

void Label(wxGraphicsContext& gc, const wxRect& r, const wxString& text)
{
    double width = 0, height = 0;
    gc.GetTextExtent(text, &width, &height);
    // The measured extent centres the text both ways; text wider than r spills out evenly on both
    // sides.
    gc.DrawText(text, r.x + (r.width - width) / 2, r.y + (r.height - height) / 2);
}

// x is the left edge of a w-wide box, and right only decides which side holds the tip. Two
// triangles at cx - 9 and cx, each 9 wide, make a double arrow from cx - 9 to cx + 9.
void Triangle(wxGraphicsPath& path, double x, double cy, double w, double h, bool right)
{
    const double tip = right ? x + w : x;
    const double base = right ? x : x + w;
    path.MoveToPoint(base, cy - h / 2);
    path.AddLineToPoint(tip, cy);
    path.AddLineToPoint(base, cy + h / 2);
    path.CloseSubpath();
}

// The symbol of a transport button, centred in r.
void Symbol(wxGraphicsContext& gc, const wxRect& r, unsigned id)
{
    const double cx = r.x + r.width / 2.0;
    const double cy = r.y + r.height / 2.0;
    // All shapes go into one path that is filled once at the end; ids without a symbol return
    // before any fill.
    wxGraphicsPath path = gc.CreatePath();
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kLabel));
    switch (id)
    {
    case 1307: // REW
        Triangle(path, cx - 9, cy, 9, 10, false);
        Triangle(path, cx, cy, 9, 10, false);
        break;
    case 1308: // FF
        Triangle(path, cx - 9, cy, 9, 10, true);
        Triangle(path, cx, cy, 9, 10, true);
        break;
    case 32780: // previous track
        // The 2-pixel bar takes cx - 10 to cx - 8, just left of the two triangles that span cx - 8
        // to cx + 8; next track mirrors this.
        path.AddRectangle(cx - 10, cy - 5, 2, 10);
        Triangle(path, cx - 8, cy, 8, 10, false);
        Triangle(path, cx, cy, 8, 10, false);
        break;
    case 32779: // next track
        Triangle(path, cx - 8, cy, 8, 10, true);
        Triangle(path, cx, cy, 8, 10, true);
        path.AddRectangle(cx + 8, cy - 5, 2, 10);
        break;
    case 1309: // EJECT
        path.MoveToPoint(cx - 7, cy + 1);
        path.AddLineToPoint(cx, cy - 6);
        path.AddLineToPoint(cx + 7, cy + 1);
        path.CloseSubpath();
        path.AddRectangle(cx - 7, cy + 3, 14, 3);
        break;
    case 32778: // REC
        // REC alone replaces the label brush, so its dot is filled red.
        gc.SetBrush(wxBrush(wxColour(220, 40, 40)));
        path.AddCircle(cx, cy, 5);
        break;
    case 1300: // PLAY
        Triangle(path, cx - 5, cy, 11, 12, true);
        break;
    case 1302: // STOP
        path.AddRectangle(cx - 5, cy - 5, 10, 10);
        break;
    default:
        return;
    }
    gc.FillPath(path);
}

wxString ButtonLabel(unsigned id)
{
    switch (id)
    {
    case 1311:
        return "LAP/REM";
    case 1312:
        return "SHUFFLE";
    case 1316:
        return "PROGRAM";
    case 1315:
        return wxString::FromUTF8("A\u2194B");
    case 1313:
        return "REPEAT";
    case 1314:
        return "INTRO";
    case 1319:
        return "EDIT";
    case 1318:
        return "INDEX";
    case 1301:
        return "PAUSE";
    default:
        // The 45 keypad ids 5001-5045 read 1 to 43, then 0 and 10+. Transport ids fall through to
        // an empty string, which makes DrawPanel draw a symbol instead.
        if (id >= 5001 && id <= 5043)
            return wxString::Format("%u", id - 5000);
        if (id == 5044)
            return "0";
        if (id == 5045)
            return "10+";
        return wxString();
    }
}

bool HasLamp(unsigned id)
{
    // These five mode buttons are the ones whose rectangles each hold one of the five points of
    // kLampSockets.
    return id == 1312 || id == 1316 || id == 1315 || id == 1313 || id == 1314;
}

// Lamp sockets of the mode buttons, in panel coordinates.
const wxPoint kLampSockets[] = {{110, 113}, {110, 128}, {110, 143}, {387, 98}, {387, 113}};

// The socket inside a mode button (panel coordinates).
wxPoint LampSocketOf(const wxRect& button)
{
    // In panel coordinates the shuffle button spans (66, 108)-(122, 120), so it holds (110, 113);
    // each mode button holds exactly one socket.
    for (const wxPoint& socket : kLampSockets)
    {
        if (button.Contains(socket))
            return socket;
    }
    // The button's top-right corner stands in when no socket lies inside it.
    return wxPoint(button.GetRight(), button.y);
}

void DrawPanel(wxGraphicsContext& gc)
{
    using namespace player_layout;
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, kPanelHeight, kPanelTop, kPanelBottom));
    gc.DrawRectangle(0, 0, kPanelWidth, kPanelHeight);
    gc.SetPen(wxPen(wxColour(150, 155, 164)));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The half-pixel offset puts the one-pixel frame on whole pixels rather than blurring it
    // across two.
    gc.DrawRectangle(0.5, 0.5, kPanelWidth - 1, kPanelHeight - 1);

    // The bezel of the display, which the view fills with the display colour.
    gc.SetPen(wxPen(wxColour(28, 29, 33), 2));
    gc.SetBrush(wxBrush(wxColour(8, 8, 10)));
    gc.DrawRoundedRectangle(66, 18, 335, 72, 3);

    // The volume slider's groove plate and, below it, the plate under the
    // source name, which the view writes at y 141 in its display font: the
    // plate holds the whole text and stays clear of the A-B button.
    gc.SetPen(wxPen(wxColour(40, 42, 47)));
    gc.SetBrush(wxBrush(wxColour(66, 70, 77)));
    gc.DrawRoundedRectangle(14, 16, 48, 121, 4);
    gc.SetBrush(wxBrush(wxColour(150, 154, 160)));
    gc.DrawRoundedRectangle(9, 138, 56, 20, 3);

    gc.SetFont(wxFont(wxFontInfo(6).Family(wxFONTFAMILY_SWISS).Bold()), kLabel);
    Label(gc, wxRect(14, 4, 48, 10), "VOLUME");
    gc.SetFont(wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold()), kLabel);
    Label(gc, wxRect(405, 4, 129, 12), "TRACK SELECT");
    gc.SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold().Italic()), wxColour(200, 206, 214));
    Label(gc, wxRect(300, 154, 240, 14), "MELVORA 2001  COMPACT DISC PLAYER");

    const wxFont buttonFont(wxFontInfo(6).Family(wxFONTFAMILY_SWISS).Bold());
    for (const CCDPlayerButton& button : BuildPlayerButtons(0))
    {
        const wxRect r = ToPanel(button.m_rect);
        // Ids of 5001 and above get radius 2 and the key gradient; all lower ids get radius 3 and
        // the button gradient.
        const bool key = button.m_nID >= 5001;
        FillRounded(gc, r, key ? 2 : 3, key ? kKeyTop : kButtonTop, key ? kKeyBottom : kButtonBottom);
        gc.SetFont(buttonFont, kLabel);
        const wxString label = ButtonLabel(button.m_nID);
        if (button.m_nID == 1301) // PAUSE: label above the two pause bars
            Label(gc, wxRect(r.x, r.y + 1, r.width, 10), label);
        else if (HasLamp(button.m_nID))
        {
            // Left-aligned, the lamp socket on the right; a font smaller
            // still where the label would run under the socket.
            const double room = LampSocketOf(r).x - 2 - (r.x + 4);
            double width = 0, height = 0;
            // Sizes step down by 0.25 from 5.5 and stop at the first that fits. If none fits, size
            // 4 stays, and its height is used for the vertical centring.
            for (double points = 5.5; points >= 4; points -= 0.25)
            {
                gc.SetFont(wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS).Bold()), kLabel);
                gc.GetTextExtent(label, &width, &height);
                if (width <= room)
                    break;
            }
            gc.DrawText(label, r.x + 4, r.y + (r.height - height) / 2);
        }
        else if (!label.empty())
            Label(gc, r, label);
        else
            Symbol(gc, r, button.m_nID);
    }

    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(kSocket));
    // Each socket is 9 x 6, starting one pixel up and left of its point, which leaves a one-pixel
    // rim around a 7 x 4 area at that point.
    for (const wxPoint& socket : kLampSockets)
        gc.DrawRectangle(socket.x - 1, socket.y - 1, 9, 6);
    // These two 5 x 13 sockets lie inside the PAUSE button, below its label at y 124-134. They
    // leave a one-pixel rim around a 3 x 11 area, the size of the pause bars.
    for (int x : {270, 276})
        gc.DrawRectangle(x - 1, 136, 5, 13);
}

wxBitmap TitleFrame(int frame)
{
    wxImage image(12, 12);
    image.InitAlpha();
    for (int y = 0; y < 12; ++y)
    {
        for (int x = 0; x < 12; ++x)
        {
            // Distances are measured from pixel centres to the image centre (6, 6). Pixels between
            // radius 1.5 and 5.5 form the opaque ring; all others stay fully transparent.
            const double dx = x + 0.5 - 6, dy = y + 0.5 - 6;
            const double r = std::hypot(dx, dy);
            unsigned char alpha = 0;
            unsigned char level = 150;
            if (r <= 5.5 && r >= 1.5)
            {
                alpha = 255;
                // A bright sector turns by 60 degrees a frame: a spinning disc.
                double angle = std::atan2(dy, dx) * 180 / M_PI - frame * 60.0;
                // atan2 gives -180 to 180 and a frame subtracts up to 300, so adding 720 keeps the
                // angle positive before fmod folds it into 0-360. For frame 5, pixels at -60 to 0
                // degrees fall into the lit 0-60 band.
                angle = std::fmod(angle + 720.0, 360.0);
                level = angle < 60 ? 255 : 120;
            }
            image.SetRGB(x, y, level, level, level);
            image.SetAlpha(x, y, alpha);
        }
    }
    return wxBitmap(image);
}
} // namespace

const CPlayerArtwork& CPlayerArtwork::Get()
{
    // The object is built on the first call and kept until the program ends; every later call
    // returns the same instance.
    static const CPlayerArtwork artwork;
    return artwork;
}

CPlayerArtwork::CPlayerArtwork()
{
    m_Panel = wxBitmap(player_layout::kPanelWidth, player_layout::kPanelHeight, 24);
    {
        wxMemoryDC dc(m_Panel);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        // When no graphics context can be made, the panel stays plain black.
        if (gc)
            DrawPanel(*gc);
    }
    m_LampLit = SolidBitmap(7, 4, wxColour(80, 255, 80), wxColour(30, 140, 30));
    m_LampLit2 = SolidBitmap(7, 4, wxColour(255, 180, 0), wxColour(160, 100, 0));
    m_LampDark = SolidBitmap(7, 4, wxColour(40, 56, 40), wxColour(24, 30, 24));
    m_PauseLit = SolidBitmap(3, 11, wxColour(80, 255, 80), wxColour(30, 140, 30));
    m_PauseDark = SolidBitmap(3, 11, wxColour(40, 56, 40), wxColour(24, 30, 24));
    // Frame i turns the bright sector by 60 * i degrees, so the six frames make one full turn.
    for (int i = 0; i < 6; ++i)
        m_TitleFrames[static_cast<size_t>(i)] = TitleFrame(i);
    m_BusyOn = SolidBitmap(4, 4, wxColour(255, 30, 30), wxColour(150, 0, 0));
    m_BusyOff = SolidBitmap(4, 4, wxColour(70, 10, 10), wxColour(40, 0, 0));
}
