#pragma once

// Text, placement and font of one text element of a cover layout. The font
// is kept as the layout file stores it (a Windows LOGFONT); the face name
// stays as stored and is matched to an installed font only when drawing.

#include "CoverGeometry.h"

#include <wx/string.h>

#include <cstdint>

class CCoverArchiveIn;
class CCoverArchiveOut;
class ICoverCanvas;

struct SCoverLogFont
{
    // The longest face name the stored field holds (32 with its terminator).
    static constexpr std::size_t kMaxFaceName = 31;

    std::int32_t lfHeight = 32;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    wxString lfFaceName = "Times New Roman";

    bool operator==(const SCoverLogFont&) const = default;
};

class CCoverTextStyle
{
public:
    // Background modes.
    static constexpr int kTransparent = 1;
    static constexpr int kOpaque = 2;

    // Writes the style record (without the text).
    bool Write(CCoverArchiveOut& ar) const;
    // Reads a style record; false when the bytes run out inside it.
    bool Read(CCoverArchiveIn& ar);
    // Reads a style record of the old file version: its position is skipped
    // and its alignments are translated.
    bool ReadOld(CCoverArchiveIn& ar);
    void WriteFont(CCoverArchiveOut& ar) const;

    // Draws the text once at (x, y) in the style's font and colours.
    void Draw(ICoverCanvas& canvas) const;
    void ReadFont(CCoverArchiveIn& ar);

    bool operator==(const CCoverTextStyle&) const = default;

    wxString m_strText;
    int m_nBkMode = kOpaque;
    int m_nHAlign = kAlignLeft;
    int m_nVAlign = kAlignTop;
    int m_nX = 0;
    int m_nY = 0;
    COLORREF m_crText = kCoverBlack;
    COLORREF m_crBackground = kCoverWhite;
    SCoverLogFont m_Font;

    // Bytes of the shortest style record (an empty face name).
    static constexpr std::size_t kMinRecordBytes = 7 * 4 + 5 * 4 + 8 + 1;

private:
    void ReadBody(CCoverArchiveIn& ar, bool old);
};

// The alignment code of an old layout file in today's numbering.
int TranslateOldAlignment(int code);
