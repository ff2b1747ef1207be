/*
 * Stores and restores a text style in the layout file's record order and draws its text. The order
 * is alignments, position, colours and background mode, then the font's five integers, eight bytes
 * and face name. Read and ReadOld share ReadBody and differ only in how the old file version's
 * alignments and position are taken. Both turn a CCoverArchiveError from the archive into false.
 */
#include "CoverTextStyle.h"

#include "CoverArchive.h"
#include "CoverCanvas.h"

int TranslateOldAlignment(int code)
{
    // Codes 0 to 5 are renumbered; any other code is returned unchanged.
    switch (code)
    {
    case 0:
        return kAlignLeft;
    case 1:
        return kAlignRight;
    case 2:
        return kAlignCentre;
    case 3:
        return kAlignTop;
    case 4:
        return kAlignBottom;
    case 5:
        return kAlignFree;
    default:
        return code;
    }
}

bool CCoverTextStyle::Write(CCoverArchiveOut& ar) const
{
    // The order must match ReadBody's.
    ar.WriteInt(m_nHAlign);
    ar.WriteInt(m_nVAlign);
    ar.WriteInt(m_nX);
    ar.WriteInt(m_nY);
    ar.WriteDword(m_crBackground);
    ar.WriteDword(m_crText);
    ar.WriteInt(m_nBkMode);
    WriteFont(ar);
    return true;
}

void CCoverTextStyle::WriteFont(CCoverArchiveOut& ar) const
{
    ar.WriteInt(m_Font.lfHeight);
    ar.WriteInt(m_Font.lfWidth);
    ar.WriteInt(m_Font.lfEscapement);
    ar.WriteInt(m_Font.lfOrientation);
    ar.WriteInt(m_Font.lfWeight);
    for (std::uint8_t byte : {m_Font.lfItalic, m_Font.lfUnderline, m_Font.lfStrikeOut, m_Font.lfCharSet,
                              m_Font.lfOutPrecision, m_Font.lfClipPrecision, m_Font.lfQuality, m_Font.lfPitchAndFamily})
        ar.WriteByte(byte);
    // Cut to kMaxFaceName characters so the name fits the stored field.
    ar.WriteString(m_Font.lfFaceName.Left(SCoverLogFont::kMaxFaceName));
}

void CCoverTextStyle::ReadFont(CCoverArchiveIn& ar)
{
    // Read into a local and assigned only at the end, so a record that runs out inside the font
    // leaves m_Font as it was.
    SCoverLogFont font;
    font.lfHeight = ar.ReadInt();
    font.lfWidth = ar.ReadInt();
    font.lfEscapement = ar.ReadInt();
    font.lfOrientation = ar.ReadInt();
    font.lfWeight = ar.ReadInt();
    for (std::uint8_t* byte : {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet,
                               &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily})
        *byte = ar.ReadByte();
    // A longer name than the field holds is cut to what the field keeps.
    font.lfFaceName = ar.ReadString().Left(SCoverLogFont::kMaxFaceName);
    m_Font = font;
}

void CCoverTextStyle::ReadBody(CCoverArchiveIn& ar, bool old)
{
    // All fields go to locals first and members are set only after ReadFont returns, so a throw
    // anywhere in the record leaves the whole style unchanged.
    int hAlign = ar.ReadInt();
    int vAlign = ar.ReadInt();
    int x = ar.ReadInt();
    int y = ar.ReadInt();
    COLORREF background = ar.ReadDword();
    COLORREF text = ar.ReadDword();
    int bkMode = ar.ReadInt();
    ReadFont(ar);
    m_nHAlign = old ? TranslateOldAlignment(hAlign) : hAlign;
    m_nVAlign = old ? TranslateOldAlignment(vAlign) : vAlign;
    // The old version's x and y are read to stay in step with the record but dropped; the style
    // keeps its current position.
    if (!old)
    {
        m_nX = x;
        m_nY = y;
    }
    m_crBackground = background;
    m_crText = text;
    m_nBkMode = bkMode;
}

bool CCoverTextStyle::Read(CCoverArchiveIn& ar)
{
    try
    {
        ReadBody(ar, false);
        return true;
    }
    catch (const CCoverArchiveError&)
    {
        return false;
    }
}

bool CCoverTextStyle::ReadOld(CCoverArchiveIn& ar)
{
    try
    {
        ReadBody(ar, true);
        return true;
    }
    catch (const CCoverArchiveError&)
    {
        return false;
    }
}

void CCoverTextStyle::Draw(ICoverCanvas& canvas) const
{
    // Empty text draws nothing, not even a background.
    if (m_strText.empty())
        return;
    // The flag goes on a copy, so the stored font, and with it the written file and operator==,
    // stay as read.
    CCoverTextStyle drawn(*this);
    // Turned text turns the right way in a y-up mapping (CLIP_LH_ANGLES).
    drawn.m_Font.lfClipPrecision |= 0x10;
    canvas.DrawText(drawn);
}
