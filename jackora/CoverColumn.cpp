/*
 * Columns are saved and loaded through the archive classes. Write and Read share one record
 * layout. ReadOld reads the older layout and renumbers its type through TranslateOldColumnType.
 * Both readers fill locals first and assign the members only after every field was read, so a read
 * that fails leaves the column as it was.
 */
#include "CoverColumn.h"

#include "CoverArchive.h"

CCoverColumn::CCoverColumn(int type, int hAlign, double width) : m_nType(type), m_dWidth(width)
{
    // The column's alignment is kept in its style; the style's other fields keep their defaults.
    m_Style.m_nHAlign = hAlign;
}

int TranslateOldColumnType(int oldType)
{
    switch (oldType)
    {
    // Old types 0, 5 and 10 all become a dash column, and old type 8 becomes the second user
    // field.
    case 0:
    case 5:
    case 10:
        return CCoverColumn::kDash;
    case 1:
        return CCoverColumn::kNumber;
    case 2:
        return CCoverColumn::kArtist;
    case 3:
        return CCoverColumn::kTitle;
    case 4:
        return CCoverColumn::kLength;
    case 6:
        return CCoverColumn::kBpm;
    case 7:
        return CCoverColumn::kUserField1;
    case 8:
        return CCoverColumn::kUserField1 + 1;
    case 9:
        return CCoverColumn::kComment;
    case 11:
        return CCoverColumn::kCodes;
    default:
        return CCoverColumn::kEmpty;
    }
}

bool CCoverColumn::Write(CCoverArchiveOut& ar) const
{
    ar.WriteDouble(m_dWidth);
    ar.WriteInt(m_nType);
    m_Style.Write(ar);
    // Only a free-text column stores its text, and Read has to test the same condition or the
    // record that follows would be read from the wrong place.
    if (m_nType == kFreeText)
        ar.WriteString(m_Style.m_strText);
    return true;
}

bool CCoverColumn::Read(CCoverArchiveIn& ar)
{
    try
    {
        double width = ar.ReadDouble();
        int type = ar.ReadInt();
        CCoverTextStyle style;
        if (!style.Read(ar))
            return false;
        if (type == kFreeText)
            style.m_strText = ar.ReadString();
        m_dWidth = width;
        m_nType = type;
        m_Style = style;
        return true;
    }
    catch (const CCoverArchiveError&)
    {
        return false;
    }
}

bool CCoverColumn::ReadOld(CCoverArchiveIn& ar)
{
    try
    {
        int oldType = ar.ReadInt();
        // The field order and the skipped 4 and 12 bytes follow the old record exactly.
        ar.Skip(4);
        double width = ar.ReadDouble();
        ar.Skip(4 + 8);
        CCoverTextStyle style;
        if (!style.ReadOld(ar))
            return false;
        m_nType = TranslateOldColumnType(oldType);
        m_dWidth = width;
        m_Style = style;
        return true;
    }
    catch (const CCoverArchiveError&)
    {
        return false;
    }
}
