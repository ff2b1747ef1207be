// The .cly file of a cover layout: magic "CDLY", version 2, then the design
// member by member (numbers little-endian, strings length-prefixed in
// Windows-1252). Files of versions 0 and 1 are read by CoverLayoutOldFile.cpp.

#include "CoverArchive.h"
#include "CoverLayout.h"
#include "JackoraStrings.h"
#include "files/AtomicFile.h"

#include <wx/file.h>

namespace
{
void WriteBoxes(CCoverArchiveOut& ar, const std::vector<CCoverTextBox>& boxes)
{
    ar.WriteDword(static_cast<std::uint32_t>(boxes.size()));
    for (const CCoverTextBox& box : boxes)
        box.Write(ar);
}

std::vector<CCoverTextBox> ReadBoxes(CCoverArchiveIn& ar)
{
    std::uint32_t count = ar.ReadDword();
    ar.CheckCount(count, CCoverTextBox::kMinRecordBytes);
    std::vector<CCoverTextBox> boxes(count);
    for (CCoverTextBox& box : boxes)
        if (!box.Read(ar))
            throw CCoverArchiveError("damaged text box");
    return boxes;
}

// A style record whose text is not part of the file: the text stays.
void ReadStyleKeepingText(CCoverArchiveIn& ar, CCoverTextStyle& style)
{
    wxString text = style.m_strText;
    if (!style.Read(ar))
        throw CCoverArchiveError("damaged style");
    style.m_strText = text;
}

// Far beyond any layout: a larger file is refused before it is read.
constexpr wxFileOffset kMaxLayoutFileBytes = 16 << 20;

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return false;
    wxFileOffset length = file.Length();
    if (length < 0 || length > kMaxLayoutFileBytes)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(length);
}
} // namespace

void CCoverLayout::WriteBody(CCoverArchiveOut& ar) const
{
    for (int flag : {m_bSpineArtistTitle, m_bChangeBothSpines, m_bChangeAllColumns, m_bLeftSpineArtistTitle,
                     m_bRightSpineArtistTitle, m_bLeftSpineEditedLast, m_bRightSpineEditedLast, m_bBackPictureSpines,
                     m_bBackTextAndPicture, m_bFrontTextAndPicture, m_bLabelTextAndPicture, m_bBackPicture,
                     m_bFrontPicture, m_bLabelPicture})
        ar.WriteInt(flag);
    ar.WriteString(m_strBackPictureFile);
    ar.WriteString(m_strFrontPictureFile);
    ar.WriteString(m_strLabelPictureFile);
    ar.WriteInt(m_nBackListVAlign);
    m_LeftSpineStyle.Write(ar);
    m_RightSpineStyle.Write(ar);
    ar.WriteDword(static_cast<std::uint32_t>(m_Columns.size()));
    for (const CCoverColumn& column : m_Columns)
        column.Write(ar);
    m_FrontArtistStyle.Write(ar);
    m_FrontTitleStyle.Write(ar);
    ar.WriteInt(m_bFrontShowArtist);
    ar.WriteInt(m_bFrontShowTitle);
    for (COLORREF colour :
         {m_crLeftSpineFrame, m_crRightSpineFrame, m_crLeftSpineBackground, m_crRightSpineBackground,
          m_crBackBackground, m_crBackFrame, m_crFrontBackground, m_crFrontFrame, m_crLabelBackground, m_crLabelFrame})
        ar.WriteDword(colour);
    for (int value : {m_nTitleY, m_nArtistY, m_nTitleX, m_nArtistX})
        ar.WriteInt(value);
    WriteBoxes(ar, m_FrontTextBoxes);
    WriteBoxes(ar, m_BackTextBoxes);
    WriteBoxes(ar, m_LabelTextBoxes);
    for (int value : {m_nFrontX, m_nFrontY, m_nBackX, m_nBackY, m_nLabelX, m_nLabelY, m_nTemplateIndex, m_nBrandIndex,
                      m_bUserDefined})
        ar.WriteInt(value);
    ar.WriteInt(m_bBorders);
}

void CCoverLayout::ReadBody(CCoverArchiveIn& ar)
{
    for (int* flag : {&m_bSpineArtistTitle, &m_bChangeBothSpines, &m_bChangeAllColumns, &m_bLeftSpineArtistTitle,
                      &m_bRightSpineArtistTitle, &m_bLeftSpineEditedLast, &m_bRightSpineEditedLast,
                      &m_bBackPictureSpines, &m_bBackTextAndPicture, &m_bFrontTextAndPicture, &m_bLabelTextAndPicture,
                      &m_bBackPicture, &m_bFrontPicture, &m_bLabelPicture})
        *flag = ar.ReadInt();
    m_strBackPictureFile = ar.ReadString();
    m_strFrontPictureFile = ar.ReadString();
    m_strLabelPictureFile = ar.ReadString();
    m_nBackListVAlign = ar.ReadInt();
    ReadStyleKeepingText(ar, m_LeftSpineStyle);
    ReadStyleKeepingText(ar, m_RightSpineStyle);
    std::uint32_t columnCount = ar.ReadDword();
    ar.CheckCount(columnCount, CCoverColumn::kMinRecordBytes);
    m_Columns.assign(columnCount, CCoverColumn());
    for (CCoverColumn& column : m_Columns)
        if (!column.Read(ar))
            throw CCoverArchiveError("damaged column");
    ReadStyleKeepingText(ar, m_FrontArtistStyle);
    ReadStyleKeepingText(ar, m_FrontTitleStyle);
    m_bFrontShowArtist = ar.ReadInt();
    m_bFrontShowTitle = ar.ReadInt();
    for (COLORREF* colour : {&m_crLeftSpineFrame, &m_crRightSpineFrame, &m_crLeftSpineBackground,
                             &m_crRightSpineBackground, &m_crBackBackground, &m_crBackFrame, &m_crFrontBackground,
                             &m_crFrontFrame, &m_crLabelBackground, &m_crLabelFrame})
        *colour = ar.ReadDword();
    for (int* value : {&m_nTitleY, &m_nArtistY, &m_nTitleX, &m_nArtistX})
        *value = ar.ReadInt();
    m_FrontTextBoxes = ReadBoxes(ar);
    m_BackTextBoxes = ReadBoxes(ar);
    m_LabelTextBoxes = ReadBoxes(ar);
    for (int* value : {&m_nFrontX, &m_nFrontY, &m_nBackX, &m_nBackY, &m_nLabelX, &m_nLabelY, &m_nTemplateIndex,
                       &m_nBrandIndex, &m_bUserDefined})
        *value = ar.ReadInt();
    m_bBorders = ar.ReadInt();
    // Whatever follows is not read.
}

std::string CCoverLayout::SaveToBytes() const
{
    CCoverArchiveOut ar;
    ar.WriteDword(kMagic);
    ar.WriteDword(kVersion);
    WriteBody(ar);
    return ar.Bytes();
}

bool CCoverLayout::LoadFromBytes(const std::string& bytes)
{
    // Read into a copy, so that a bad file leaves this layout as it was.
    CCoverLayout loaded(*this);
    try
    {
        CCoverArchiveIn ar(bytes);
        if (ar.BytesLeft() < 8)
            throw CCoverArchiveError("too short");
        if (ar.ReadDword() != kMagic)
        {
            m_strLastError = JackoraText(IDS_JK_FILE_NOT_LAYOUT);
            return false;
        }
        std::uint32_t version = ar.ReadDword();
        if (version >= kVersion)
            loaded.ReadBody(ar);
        else
        {
            loaded.m_bFrontShowArtist = 1;
            loaded.m_bFrontShowTitle = 1;
            loaded.LoadOldVersion(ar);
        }
    }
    catch (const CCoverArchiveError&)
    {
        m_strLastError = JackoraText(IDS_JK_FILE_DAMAGED);
        return false;
    }
    // Keep the run-time pointers of this layout: they point into members
    // that the assignment keeps in place.
    wxRect* active = m_pActiveRect;
    wxRect* marked = m_pMarkedRect;
    wxRect* activeArea = m_pActiveAreaRect;
    *this = loaded;
    m_pActiveRect = active;
    m_pMarkedRect = marked;
    m_pActiveAreaRect = activeArea;
    // The boxes of the old lists are gone, and with them the selection.
    m_pSelectedTextBox = nullptr;
    m_nSelectedTextBox = -1;
    m_strLastError.clear();
    return true;
}

bool CCoverLayout::Load(const wxString& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
    {
        m_strLastError = JackoraText(IDS_JK_FILE_UNREADABLE);
        return false;
    }
    if (!LoadFromBytes(bytes))
        return false;
    m_strFilePath = path;
    return true;
}

bool CCoverLayout::Save(const wxString& path)
{
    // Written beside the target and renamed over it: a failed save leaves the
    // old file whole, and a save killed half way leaves a temporary file
    // that the next save into that folder removes.
    const bool written = files::WriteFileAtomically(path, SaveToBytes());
    if (!written)
    {
        m_strLastError = JackoraText(IDS_JK_FILE_NOT_WRITTEN);
        return false;
    }
    m_strFilePath = path;
    m_strLastError.clear();
    return true;
}
