/*
 * Maps the Artist table's columns onto CArtist's fields and names the group and sex values for the
 * artist dialog. ReadRow reads by position in GetColumns order, and GetRowValues gives the same
 * columns without the id.
 */
#include "Artist.h"

#include "MelDbStrings.h"

CArtist::CArtist(CDataBase* db) : CDBQuery(db)
{
}

std::vector<wxString> CArtist::GetColumns() const
{
    return {"IDArtist", "szArtistName", "sSortKey", "nGroup", "nSex", "sComment"};
}

void CArtist::ReadRow(const CDbRow& row)
{
    // Indexes follow GetColumns, with 0 as IDArtist, so both lists must change together.
    m_IDArtist = static_cast<long>(row.Int(0));
    m_szArtistName = row.Text(1);
    m_sSortKey = row.Text(2);
    m_nGroup = static_cast<int16_t>(row.Int(3));
    m_nSex = static_cast<int16_t>(row.Int(4));
    m_sComment = row.Text(5);
}

CDbValues CArtist::GetRowValues() const
{
    // Leaves out IDArtist; the values line up with GetColumns from index 1.
    return DbValues(m_szArtistName, m_sSortKey, m_nGroup, m_nSex, m_sComment);
}

void CArtist::ClearFields()
{
    m_IDArtist = 0;
    m_szArtistName.clear();
    m_sSortKey.clear();
    m_nGroup = 0;
    m_nSex = 0;
    m_sComment.clear();
}

// The lists of the artist dialog: entry 0 "<not specified>", then the
// values 1 to 3.
wxString CArtist::GetGroupString(int group)
{
    static const unsigned ids[] = {IDS_GROUP_BAND, IDS_GROUP_SOLO, IDS_GROUP_ORCHESTRA};
    // Values 1 to 3 pick ids[value - 1], so group 2 gives IDS_GROUP_SOLO. Zero, negative or larger
    // values give the bracketed not-specified text.
    if (group >= 1 && group <= 3)
        return MelDbText(ids[group - 1]);
    return "<" + MelDbText(IDS_NOT_SPECIFIED) + ">";
}

wxString CArtist::GetSexString(int sex)
{
    static const unsigned ids[] = {IDS_SEX_MALE, IDS_SEX_FEMALE, IDS_SEX_MIXED};
    if (sex >= 1 && sex <= 3)
        return MelDbText(ids[sex - 1]);
    return "<" + MelDbText(IDS_NOT_SPECIFIED) + ">";
}

wxString CArtist::GetGroupString() const
{
    return GetGroupString(m_nGroup);
}

wxString CArtist::GetSexString() const
{
    return GetSexString(m_nSex);
}
