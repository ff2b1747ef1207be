#pragma once

// The layout view's editing rules, free of any window: the grab zones of the
// selected text box, resizing and moving it inside its area, the rubber
// band's clamp, the element under the pointer, the cursor, the status texts
// and the corner marks. The view feeds them its mouse positions.

#include "CoverGeometry.h"
#include "CoverViewTransform.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <array>
#include <vector>

class CCD;
class CCoverLayout;
class CCoverTextBox;
struct SCoverLogFont;

// Where on the selected text box the pointer is.
struct SCoverGrab
{
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool interior = false;

    bool AnyEdge() const { return top || bottom || left || right; }
    bool operator==(const SCoverGrab&) const = default;
};

// Depth of the grab zones and the smallest sizes a drag leaves.
inline constexpr int kCoverGrabZone = 30;
inline constexpr int kCoverMinLeftDragWidth = 30;
inline constexpr int kCoverMinBoxSize = 80;

// The grab zones at a point relative to the box's top-left corner (layout
// units, y upwards).
SCoverGrab CheckGrab(wxPoint relative, const SCoverRect& box);

// The box after a resize by d (layout units) from the edges grabbed, kept
// inside an area of the width and (negative) height given; atPress is the
// box when the button went down.
SCoverRect ResizeBox(const SCoverRect& box, const SCoverRect& atPress, const SCoverGrab& grab, wxPoint d, int areaWidth,
                     int areaHeight);
// The box moved by d, its size kept, pushed back inside the area.
SCoverRect MoveBox(const SCoverRect& box, wxPoint d, int areaWidth, int areaHeight);

// The point pulled into the rectangle (both edges included).
wxPoint ClampIntoRect(wxPoint point, const wxRect& rect);

// The elements the pointer can be over.
enum class ECoverElement
{
    None,
    LeftSpine,
    RightSpine,
    Back,
    Front,
    FrontArtist,
    FrontTitle,
    Label,
    Box,
};

struct SCoverHit
{
    int area = 4;                                 // 0 front, 1 back, 3 label, 4 none
    ECoverElement areaRect = ECoverElement::None; // the element's area
    ECoverElement active = ECoverElement::None;   // the element itself
    int box = -1;                                 // the text box's index when active is Box
};

// The area code of an area element (4 for none).
int CoverAreaOf(ECoverElement areaRect);

// The element under a client point from the client rectangles and boxes of
// the last paint. previousArea is kept when nothing is found; in zoom mode
// nothing is looked for.
SCoverHit FindCoverElement(const CCoverLayout& layout, wxPoint client, int previousArea);

// The layout's client rectangle of an element (null for None and Box).
wxRect* ClientRectOf(CCoverLayout& layout, ECoverElement element);
ECoverElement ElementOfClientRect(const CCoverLayout& layout, const wxRect* rect);

// Whether a point lies in the ellipse inscribed in the rectangle, and in
// the ring between two such ellipses.
bool IsInEllipse(wxPoint point, const wxRect& rect);
bool IsInRing(wxPoint point, const wxRect& outer, const wxRect& hole);

enum class ECoverCursor
{
    Arrow,
    Zoom,
    Move,
    WestEast,
    NorthSouth,
    NorthWestSouthEast,
    NorthEastSouthWest,
};
ECoverCursor ChooseCoverCursor(bool zoomMode, const SCoverGrab& grab);

// Status-bar texts: the pointer's distance from the page's left and top
// edges in whole millimetres, and the zoom.
wxString CoverPointerStatus(wxPoint layout);
wxString CoverZoomStatus(int zoom);

// The lines a text box shows: the CD's title or artist, or its free text cut
// at line breaks with empty lines dropped (at least one line).
std::vector<wxString> CoverBoxLines(const CCoverTextBox& box, const CCD* cd);

// A stored font as a wx font for the font dialog (its height of 0.1 mm
// shown in points), and the dialog's choice written back: face, size,
// weight, italic, underline and strike-out change; the other fields stay as
// they were, so a layout written back differs only in what the user chose.
wxFont CoverFontToWx(const SCoverLogFont& font);
void CoverFontFromWx(const wxFont& chosen, SCoverLogFont& font);

// The four corner marks of a rectangle (layout units): each a stroke of
// three points, 10 units outside the corner.
std::array<std::array<wxPoint, 3>, 4> CoverCornerMarks(const SCoverRect& rect);
// The client squares that cover the marks of a client rectangle.
std::array<wxRect, 4> CoverCornerMarkSquares(const wxRect& client, const CCoverViewTransform& transform);
