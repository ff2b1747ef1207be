// The areas every cover shares: shapes, text fitting, alignment offsets and
// text boxes, and the front cover and the CD label. The back is in
// CoverBackArea.cpp.

#include "CoverArea.h"

#include "CoverLayout.h"
#include "CoverPicture.h"
#include "meldb/CD.h"

#include <cstdlib>

namespace
{
constexpr int kFrontTextSquare = 1100; // the front texts' square, 5 mm inside the cover
constexpr int kFrontMargin = 50;
} // namespace

// On screen the origins stay the area's page position; when printing they are moved back by the
// printer offsets.
CCoverArea::CCoverArea(ICoverCanvas& canvas, int areaX, int areaY, int printerOffsetX, int printerOffsetY)
    : m_canvas(canvas), m_nOriginX(areaX), m_nOriginY(areaY)
{
    if (canvas.IsPrinting())
    {
        m_nOriginX -= printerOffsetX;
        m_nOriginY -= printerOffsetY;
    }
}

// Drops one character at a time and measures again with "..." appended until the text fits within
// |width|, so a text too wide becomes "Hell...", then "Hel...", and so on. Each step costs one
// canvas measurement.
wxString CCoverArea::FitText(const CCoverTextStyle& style, int width, wxSize& size)
{
    const int limit = std::abs(width);
    const wxString& text = style.m_strText;
    CCoverTextStyle measured(style);
    size = Measure(measured);
    size_t n = text.length();
    while (size.x > limit && n > 0)
    {
        --n;
        measured.m_strText = text.Left(n) + "...";
        size = Measure(measured);
    }
    return n == 0 ? wxString() : measured.m_strText;
}

int CCoverArea::GetXOffset(const CCoverTextStyle& style, int code, int width, wxSize& size)
{
    size = Measure(style);
    switch (code)
    {
    // kAlignTop is placed like right alignment, at the far end of the length. With a width of 1100
    // and a text 300 wide, right gives 800 and centre gives 400; any other code, including left
    // and free, gives 0.
    case kAlignTop: // from the spines
    case kAlignRight:
        return std::abs(width) - size.x;
    case kAlignCentre:
        return (width - size.x) / 2;
    default:
        return 0;
    }
}

int CCoverArea::GetYOffset(const CCoverTextStyle& style, int code, int height, wxSize& size)
{
    size = Measure(style);
    switch (code)
    {
    case kAlignBottom:
        return height - size.y;
    case kAlignCentre:
        return (height - size.y) / 2;
    default:
        return 0;
    }
}

// Returns the absolute value, so the line arithmetic in DrawTextBoxes stays positive whatever sign
// the canvas returns.
int CCoverArea::GetLineHeight(const SCoverLogFont& font)
{
    return std::abs(m_canvas.GetLineHeight(font));
}

void CCoverArea::DrawShapes(bool border)
{
    // Without borders the frame colour is replaced by the fill, so the outline merges into the
    // shape. Rectangles are drawn before ellipses.
    for (const CCoverShape& shape : m_Rectangles)
        m_canvas.DrawRectangle(shape.m_rect, border ? shape.m_crFrame : shape.m_crFill, shape.m_crFill);
    for (const CCoverShape& shape : m_Ellipses)
        m_canvas.DrawEllipse(shape.m_rect, border ? shape.m_crFrame : shape.m_crFill, shape.m_crFill);
}

void CCoverArea::DrawTexts()
{
    for (const CCoverTextStyle& text : m_Texts)
        text.Draw(m_canvas);
}

void CCoverArea::DrawPicture(CCoverPicture* holder, const wxString& file, const SCoverRect& rect)
{
    if (holder && holder->Load(file))
        m_canvas.DrawPicture(*holder, rect);
}

void CCoverArea::DrawTextBoxes(const CCoverLayout& layout, const std::vector<CCoverTextBox>& boxes, bool drawTexts,
                               int xShift)
{
    const int ox = m_nOriginX;
    const int oy = m_nOriginY;
    // Each box is a copy, so the artist or title line filled in below never changes the layout's
    // own boxes.
    for (CCoverTextBox box : boxes)
    {
        // An artist or title box with no lines gets one line from the bound CD: the artist name
        // for kCDArtist, the title otherwise, and an empty line when no CD is bound.
        if (box.m_Lines.empty() && box.m_nKind != CCoverTextBox::kFreeText)
        {
            const CCD* cd = layout.m_pCD;
            wxString line;
            if (cd)
                line = box.m_nKind == CCoverTextBox::kCDArtist ? cd->GetArtist()->m_szArtistName : cd->m_szTitel;
            box.m_Lines.push_back(line);
        }
        const SCoverRect& r = box.m_rcBox;
        const int h = GetLineHeight(box.m_Style.m_Font);
        const int boxHeight = std::abs(r.top - r.bottom);
        int fitting = 0;
        // Adds lines while (lines + 1) times h stays below the box height. A box 200 high with h
        // of 60 takes 3 lines (180), leaving v at 20 for bottom and 10 for centre alignment.
        while (fitting < static_cast<int>(box.m_Lines.size()) && boxHeight > (fitting + 1) * h)
            ++fitting;
        const int total = h * fitting;
        int v = 0;
        if (box.m_Style.m_nVAlign == kAlignBottom)
            v = boxHeight - total;
        else if (box.m_Style.m_nVAlign == kAlignCentre)
            v = (boxHeight - total) / 2;

        // An opaque box gets a background rectangle. Its x coordinates gain the origin and xShift,
        // while its y coordinates lose the origin, since page y runs downwards as negative
        // numbers.
        if (!box.m_bTransparent)
            m_canvas.DrawRectangle(SCoverRect{ox + r.left + xShift, r.top - oy, ox + r.right + xShift, r.bottom - oy},
                                   box.m_crBoxFrame, box.m_crBoxBackground);

        CCoverTextStyle style(box.m_Style);
        for (int i = 0; i < fitting; ++i)
        {
            const int a = i * h;
            style.m_strText = box.m_Lines[i];
            wxSize size;
            style.m_strText = FitText(style, r.right - r.left, size);
            wxSize unused;
            style.m_nX = ox + r.left + xShift + GetXOffset(style, style.m_nHAlign, r.right - r.left, unused);
            style.m_nY = r.top - oy - a - v;
            // A line is drawn only when texts are wanted and its height fits in what remains of
            // the box below the line's top.
            if (drawTexts && size.y < boxHeight - a)
                style.Draw(m_canvas);
        }
    }
}

// Free positions are kept in tenths of layout units, so a stored freeX of 90 places the text at x
// 900. A text that would reach past the cover less both margins is pushed against the far side of
// the 1100 square. The position used, free or aligned, is written back in tenths, truncated.
void CCoverArea::LayoutFrontText(const CCoverTextStyle& source, int& freeX, int& freeY, bool collect, SCoverRect& rect)
{
    CCoverTextStyle style(source);
    wxSize size;
    style.m_strText = FitText(style, kFrontTextSquare, size);
    const int cx = size.x;
    const int cy = size.y;
    wxSize unused;
    int x = 0;
    if (style.m_nHAlign == kAlignFree)
    {
        x = freeX * 10;
        if (cx + x + kFrontMargin * 2 > CCoverLayout::kFrontSize)
            x = kFrontTextSquare - cx;
    }
    else
        x = GetXOffset(style, style.m_nHAlign, kFrontTextSquare, unused);
    freeX = x / 10;
    int y = 0;
    if (style.m_nVAlign == kAlignFree)
    {
        y = freeY * 10;
        if (cy + y + kFrontMargin * 2 > CCoverLayout::kFrontSize)
            y = kFrontTextSquare - cy;
    }
    else
        y = GetYOffset(style, style.m_nVAlign, kFrontTextSquare, unused);
    freeY = y / 10;

    style.m_nX = m_nOriginX + x + kFrontMargin;
    // Page y grows downwards as negative numbers, so the origin and offset are subtracted, and the
    // rect extends downwards by the text height.
    style.m_nY = -m_nOriginY - y - kFrontMargin;
    rect = SCoverRect{style.m_nX, style.m_nY, style.m_nX + cx, style.m_nY - cy};
    if (collect)
        m_Texts.push_back(style);
}

void CCoverArea::LayoutFront(CCoverLayout& layout)
{
    // Texts are collected only when no picture covers the front or when texts are wanted over it.
    // The rectangles are computed in either case.
    const bool collect = !layout.m_bFrontPicture || layout.m_bFrontTextAndPicture;
    const int size = CCoverLayout::kFrontSize;
    m_rcFirst = SCoverRect{m_nOriginX, -m_nOriginY, m_nOriginX + size, -m_nOriginY - size};
    m_Texts.clear();
    // Hidden texts leave empty rectangles rather than ones kept from an earlier layout.
    m_rcSecond = SCoverRect{};
    m_rcThird = SCoverRect{};
    if (layout.m_bFrontShowArtist)
        LayoutFrontText(layout.m_FrontArtistStyle, layout.m_nArtistX, layout.m_nArtistY, collect, m_rcSecond);
    if (layout.m_bFrontShowTitle)
        LayoutFrontText(layout.m_FrontTitleStyle, layout.m_nTitleX, layout.m_nTitleY, collect, m_rcThird);
}

void CCoverArea::DrawFront(const CCoverLayout& layout)
{
    const int ox = m_nOriginX;
    const int oy = m_nOriginY;
    const int size = CCoverLayout::kFrontSize;
    // The front rectangle is built again here from the origin, but the texts drawn come from
    // LayoutFront, which must run first.
    m_Rectangles = {
        CCoverShape{layout.m_crFrontFrame, layout.m_crFrontBackground, SCoverRect{ox, -oy, ox + size, -oy - size}}};
    DrawShapes(layout.m_bBorders != 0);
    // The picture rectangle reaches one unit further right and down than the cover rectangle.
    if (layout.m_bFrontPicture)
        DrawPicture(layout.m_pFrontPicture, layout.m_strFrontPictureFile,
                    SCoverRect{ox, -oy, ox + size + 1, -oy - size - 1});
    DrawTexts();
    // Text box texts are drawn only when m_bFrontTextAndPicture is set; the boxes' backgrounds are
    // drawn either way.
    DrawTextBoxes(layout, layout.m_FrontTextBoxes, layout.m_bFrontTextAndPicture != 0, 0);
}

void CCoverArea::LayoutLabel(const CCoverLayout&)
{
    const int ox = m_nOriginX;
    const int oy = m_nOriginY;
    const int size = CCoverLayout::kLabelSize;
    const int hole = CCoverLayout::kLabelHoleOffset;
    m_rcFirst = SCoverRect{ox, -oy, ox + size, -oy - size};
    // The hole is a square kLabelHoleSize wide, set kLabelHoleOffset in from the label's top-left
    // corner in both directions.
    m_rcSecond = SCoverRect{ox + hole, -oy - hole, ox + hole + CCoverLayout::kLabelHoleSize,
                            -oy - hole - CCoverLayout::kLabelHoleSize};
    m_Texts.clear();
}

void CCoverArea::DrawLabel(const CCoverLayout& layout)
{
    // Both rectangles come from LayoutLabel, which must run first. The hole is drawn as a second
    // ellipse, in the same colours, over the label.
    m_Ellipses = {CCoverShape{layout.m_crLabelFrame, layout.m_crLabelBackground, m_rcFirst},
                  CCoverShape{layout.m_crLabelFrame, layout.m_crLabelBackground, m_rcSecond}};
    DrawShapes(layout.m_bBorders != 0);
    const int ox = m_nOriginX;
    const int oy = m_nOriginY;
    const int size = CCoverLayout::kLabelSize;
    if (layout.m_bLabelPicture)
        DrawPicture(layout.m_pLabelPicture, layout.m_strLabelPictureFile,
                    SCoverRect{ox, -oy, ox + size + 1, -oy - size - 1});
    DrawTexts();
    DrawTextBoxes(layout, layout.m_LabelTextBoxes, layout.m_bLabelTextAndPicture != 0, 0);
}
