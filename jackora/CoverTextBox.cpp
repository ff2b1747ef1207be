/*
 * Turns a text box into its file record and back. Write emits the line list, the rectangle, the
 * kind, the free text only for free-text boxes, the two colours, the transparency flag and then
 * the style record, and Read expects exactly that order.
 */
#include "CoverTextBox.h"

#include "CoverArchive.h"

#include <wx/tokenzr.h>

std::vector<wxString> CCoverTextBox::SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    // wxTOKEN_RET_EMPTY_ALL keeps empty lines, also one after a final line feed; removing "\r"
    // afterwards turns "a\r\nb" into "a" and "b".
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens())
    {
        wxString line = tokens.GetNextToken();
        line.Replace("\r", "");
        lines.push_back(line);
    }
    return lines;
}

bool CCoverTextBox::Write(CCoverArchiveOut& ar) const
{
    ar.WriteDword(static_cast<std::uint32_t>(m_Lines.size()));
    for (const wxString& line : m_Lines)
        ar.WriteString(line);
    ar.WriteInt(m_rcBox.left);
    ar.WriteInt(m_rcBox.top);
    ar.WriteInt(m_rcBox.right);
    ar.WriteInt(m_rcBox.bottom);
    ar.WriteInt(m_nKind);
    // Only a free-text box stores its text; Read reads it under the same condition.
    if (m_nKind == kFreeText)
        ar.WriteString(m_Style.m_strText);
    ar.WriteDword(m_crBoxBackground);
    ar.WriteDword(m_crBoxFrame);
    ar.WriteInt(m_bTransparent);
    return m_Style.Write(ar);
}

bool CCoverTextBox::Read(CCoverArchiveIn& ar)
{
    try
    {
        // Everything is read into a scratch box, so a record that ends early leaves *this
        // unchanged.
        CCoverTextBox box;
        std::uint32_t lineCount = ar.ReadDword();
        // The count goes through the archive's check before it sizes the reserve.
        ar.CheckCount(lineCount, 1);
        box.m_Lines.reserve(lineCount);
        for (std::uint32_t i = 0; i < lineCount; ++i)
            box.m_Lines.push_back(ar.ReadString());
        box.m_rcBox.left = ar.ReadInt();
        box.m_rcBox.top = ar.ReadInt();
        box.m_rcBox.right = ar.ReadInt();
        box.m_rcBox.bottom = ar.ReadInt();
        box.m_nKind = ar.ReadInt();
        wxString freeText;
        if (box.m_nKind == kFreeText)
            freeText = ar.ReadString();
        box.m_crBoxBackground = ar.ReadDword();
        box.m_crBoxFrame = ar.ReadDword();
        box.m_bTransparent = ar.ReadInt();
        if (!box.m_Style.Read(ar))
            return false;
        // The style record carries no text, so the free text read earlier is put back once the
        // style has been read.
        box.m_Style.m_strText = freeText;
        *this = box;
        return true;
    }
    catch (const CCoverArchiveError&)
    {
        return false;
    }
}
