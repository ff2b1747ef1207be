#pragma once

// A free text box on an area of the cover: free text, or the CD's title or
// artist, in a rectangle relative to the area's top-left corner (y upwards).

#include "CoverTextStyle.h"

#include <vector>

class CCoverTextBox
{
public:
    enum EKind : int
    {
        kFreeText = 0,
        kCDTitle = 1,
        kCDArtist = 2,
    };

    CCoverTextBox() = default;
    explicit CCoverTextBox(const SCoverRect& rect) : m_rcBox(rect) {}

    bool Write(CCoverArchiveOut& ar) const;
    bool Read(CCoverArchiveIn& ar);

    // The free text split into lines at line feeds, carriage returns removed.
    static std::vector<wxString> SplitLines(const wxString& text);

    bool operator==(const CCoverTextBox&) const = default;

    int m_bTransparent = 1;
    COLORREF m_crBoxBackground = kCoverWhite;
    COLORREF m_crBoxFrame = kCoverWhite;
    int m_nKind = kFreeText;
    SCoverRect m_rcBox;
    CCoverTextStyle m_Style;
    std::vector<wxString> m_Lines;

    static constexpr std::size_t kMinRecordBytes = 4 + 16 + 4 + 3 * 4 + CCoverTextStyle::kMinRecordBytes;
};
