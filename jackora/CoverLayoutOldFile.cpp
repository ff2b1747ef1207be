// The body of layout files of the old versions 0 and 1: styles with the old
// alignment codes, picture modes instead of flags, and no label, text boxes
// or page positions (those keep the values the layout had).

#include "CoverArchive.h"
#include "CoverLayout.h"

namespace
{
void ReadOldStyle(CCoverArchiveIn& ar, CCoverTextStyle& style)
{
    wxString text = style.m_strText;
    if (!style.ReadOld(ar))
        throw CCoverArchiveError("damaged style");
    style.m_strText = text;
}

struct SPictureFlags
{
    int* hasPicture;
    int* coversSpines; // null for the front
    int* textAndPicture;
};

// Picture modes 0 to 4: (has picture, covers spines, text and picture).
void ApplyPictureMode(std::uint32_t mode, const SPictureFlags& flags)
{
    static const int kModes[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    if (mode > 4)
        return;
    *flags.hasPicture = kModes[mode][0];
    if (flags.coversSpines)
        *flags.coversSpines = kModes[mode][1];
    *flags.textAndPicture = kModes[mode][2];
}
} // namespace

void CCoverLayout::LoadOldVersion(CCoverArchiveIn& ar)
{
    ReadOldStyle(ar, m_FrontArtistStyle);
    ReadOldStyle(ar, m_FrontTitleStyle);
    ReadOldStyle(ar, m_LeftSpineStyle);
    ReadOldStyle(ar, m_RightSpineStyle);

    CCoverTextStyle frontColours;
    ReadOldStyle(ar, frontColours);
    m_crFrontBackground = frontColours.m_crBackground;
    m_crFrontFrame = frontColours.m_crText;

    CCoverTextStyle backColours;
    ReadOldStyle(ar, backColours);
    m_crBackBackground = m_crLeftSpineBackground = m_crRightSpineBackground = backColours.m_crBackground;
    m_crBackFrame = m_crLeftSpineFrame = m_crRightSpineFrame = backColours.m_crText;
    m_nBackListVAlign = backColours.m_nVAlign;

    std::uint32_t spineMode = ar.ReadDword();
    if (spineMode == 0)
        m_bSpineArtistTitle = 0;
    else if (spineMode == 2)
        m_bSpineArtistTitle = 1;

    m_strBackPictureFile = ar.ReadString();
    m_strFrontPictureFile = ar.ReadString();
    ApplyPictureMode(ar.ReadDword(), {&m_bBackPicture, &m_bBackPictureSpines, &m_bBackTextAndPicture});
    ApplyPictureMode(ar.ReadDword(), {&m_bFrontPicture, nullptr, &m_bFrontTextAndPicture});

    bool append = ar.ReadDword() != 0;
    m_bChangeAllColumns = ar.ReadInt();
    ar.Skip(4);
    std::uint32_t columnCount = ar.ReadDword();
    constexpr std::size_t kMinOldColumn = 4 + 4 + 8 + 4 + 8 + CCoverTextStyle::kMinRecordBytes;
    ar.CheckCount(columnCount, kMinOldColumn);
    m_Columns.assign(columnCount, CCoverColumn());
    for (CCoverColumn& column : m_Columns)
    {
        if (!column.ReadOld(ar))
            throw CCoverArchiveError("damaged column");
        if (append)
            column.m_Style.m_nHAlign = kAlignAppend;
    }
}
