#pragma once

// Plain values of the cover layout: colours as the layout file stores them
// (0x00BBGGRR) and rectangles in the layout's units (0.1 mm, y upwards).

#include <wx/colour.h>

#include <cstdint>

using COLORREF = std::uint32_t;

inline constexpr COLORREF kCoverBlack = 0x000000;
inline constexpr COLORREF kCoverWhite = 0xFFFFFF;

inline wxColour CoverColour(COLORREF colour)
{
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline COLORREF CoverColorRef(const wxColour& colour)
{
    return static_cast<COLORREF>(colour.Red()) | static_cast<COLORREF>(colour.Green()) << 8 |
           static_cast<COLORREF>(colour.Blue()) << 16;
}

struct SCoverRect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    bool operator==(const SCoverRect&) const = default;
};

// Alignment codes of every text of the cover editor.
enum ECoverAlign : int
{
    kAlignTop = 0,
    kAlignBottom = 1,
    kAlignLeft = 2,
    kAlignRight = 3,
    kAlignCentre = 4,
    kAlignAppend = 5,
    kAlignFree = 6,
};
