#pragma once

// A canvas that draws nothing and remembers what it was asked to draw. Its
// font is simple: each character is half the font's height wide, and a line
// is as high as the font.

#include "CoverCanvas.h"

#include <cstdlib>
#include <vector>

class CRecordingCanvas : public ICoverCanvas
{
public:
    struct SShape
    {
        bool ellipse;
        SCoverRect rect;
        COLORREF frame;
        COLORREF fill;
    };

    explicit CRecordingCanvas(bool printing = false) : m_bPrinting(printing) {}

    bool IsPrinting() const override { return m_bPrinting; }
    wxSize GetTextExtent(const SCoverLogFont& font, const wxString& text) override
    {
        const int height = std::abs(font.lfHeight);
        return wxSize(static_cast<int>(text.length()) * (height / 2), height);
    }
    int GetLineHeight(const SCoverLogFont& font) override { return std::abs(font.lfHeight); }
    void DrawText(const CCoverTextStyle& style) override { m_Texts.push_back(style); }
    void DrawRectangle(const SCoverRect& rect, COLORREF frame, COLORREF fill) override
    {
        m_Shapes.push_back({false, rect, frame, fill});
    }
    void DrawEllipse(const SCoverRect& rect, COLORREF frame, COLORREF fill) override
    {
        m_Shapes.push_back({true, rect, frame, fill});
    }
    void DrawPicture(CCoverPicture&, const SCoverRect& rect) override { m_Pictures.push_back(rect); }

    // The drawn text of that content; null when there is none.
    const CCoverTextStyle* Find(const wxString& text) const
    {
        for (const CCoverTextStyle& style : m_Texts)
            if (style.m_strText == text)
                return &style;
        return nullptr;
    }

    bool m_bPrinting;
    std::vector<CCoverTextStyle> m_Texts;
    std::vector<SShape> m_Shapes;
    std::vector<SCoverRect> m_Pictures;
};
