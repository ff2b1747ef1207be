#pragma once

// Drawing of one area of a cover layout (front cover, back inlay with its
// spines, CD label), made anew for every paint and printed page. The layout
// step computes the area's rectangles (with which the view finds the element
// under the mouse) and collects the texts; the drawing step paints shapes,
// picture, texts and text boxes. Everything is in the layout's units on the
// canvas it is given.

#include "CoverCanvas.h"
#include "CoverTextStyle.h"

#include <vector>

class CCoverColumn;
class CCoverLayout;
class CCoverPicture;
class CCoverTextBox;
class CTrack;

struct CCoverShape
{
    COLORREF m_crFrame = kCoverBlack;
    COLORREF m_crFill = kCoverWhite;
    SCoverRect m_rect;
};

class CCoverArea
{
public:
    // The origins are the area's page position, less the printer's margins
    // when the canvas prints.
    CCoverArea(ICoverCanvas& canvas, int areaX, int areaY, int printerOffsetX, int printerOffsetY);

    // Front: the cover, the artist text, the title text. Back: left spine,
    // right spine, the back without spines. Label: the circle, the hole.
    const SCoverRect& GetFirstRect() const { return m_rcFirst; }
    const SCoverRect& GetSecondRect() const { return m_rcSecond; }
    const SCoverRect& GetThirdRect() const { return m_rcThird; }
    const std::vector<CCoverTextStyle>& GetTexts() const { return m_Texts; }
    // The ellipses the label's drawing filled (their outlines are drawn
    // again once the label's clip is gone).
    const std::vector<CCoverShape>& GetEllipses() const { return m_Ellipses; }

    // The front's layout step writes the free positions it used back into
    // the layout.
    void LayoutFront(CCoverLayout& layout);
    void LayoutBack(const CCoverLayout& layout);
    void LayoutLabel(const CCoverLayout& layout);
    void DrawFront(const CCoverLayout& layout);
    void DrawBack(const CCoverLayout& layout);
    void DrawLabel(const CCoverLayout& layout);

    void DrawShapes(bool border);
    void DrawTexts();
    void DrawTextBoxes(const CCoverLayout& layout, const std::vector<CCoverTextBox>& boxes, bool drawTexts, int xShift);

    // The style's text cut with "..." to fit the width; empty when not even
    // its first character fits. size gets the last measurement.
    wxString FitText(const CCoverTextStyle& style, int width, wxSize& size);
    int GetXOffset(const CCoverTextStyle& style, int code, int width, wxSize& size);
    int GetYOffset(const CCoverTextStyle& style, int code, int height, wxSize& size);
    int GetLineHeight(const SCoverLogFont& font);

    // One row of the back's track list; the row's width.
    int DrawTrackRow(bool collect, int y, const CTrack& track, int position, double lineHeight,
                     const CCoverLayout& layout, int xShift);
    static wxString GetColumnText(const CCoverColumn& column, int position, const CTrack& track);
    static wxString FormatLength(unsigned long milliseconds);

    // Width of the back's track list: the back without spines, less 5 mm on
    // either side.
    static constexpr int kListWidth = 1280;
    // Space between the texts of a run of appended columns.
    static constexpr int kRunGap = 25;

private:
    wxSize Measure(const CCoverTextStyle& style) { return m_canvas.GetTextExtent(style.m_Font, style.m_strText); }
    void DrawPicture(CCoverPicture* holder, const wxString& file, const SCoverRect& rect);
    void LayoutFrontText(const CCoverTextStyle& source, int& freeX, int& freeY, bool collect, SCoverRect& rect);

    ICoverCanvas& m_canvas;
    std::vector<CCoverTextStyle> m_Texts;
    std::vector<CCoverShape> m_Rectangles;
    std::vector<CCoverShape> m_Ellipses;
    int m_nOriginX;
    int m_nOriginY;
    SCoverRect m_rcFirst;
    SCoverRect m_rcSecond;
    SCoverRect m_rcThird;
};
