/*
 * Builds the texts and images of the catalog tree. ReadCDItemRows reads only the CD columns the
 * tree shows, and CDText turns either such a row or a full CCD into the same label, so both paths
 * look alike. TrackText and CDSetText label the other nodes. WithoutCount strips the bracketed
 * suffix these labels end with, and ArtistImage picks an artist icon.
 */
#include "catalog/CatalogTreeItems.h"

#include "CD.h"
#include "DataBase.h"
#include "DbConnection.h"
#include "DbStatement.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "Track.h"

#include <algorithm>

namespace cattree
{
std::vector<SCDItemRow> ReadCDItemRows(CDataBase& db, const CSqlText& condition, const wxString& order)
{
    std::vector<SCDItemRow> rows;
    if (!db.IsDataBaseOpened())
        return rows;
    wxString sql = "SELECT IDCD, szTitel, dwGesamtlaenge, cAnzahlLieder, IDCDSet, wNummerImSet FROM CD";
    // The condition's SQL is inserted here and its values are bound below; the order text is
    // appended as given.
    if (!condition.IsEmpty())
        sql += " WHERE " + condition.GetSql();
    if (!order.empty())
        sql += " ORDER BY " + order;
    CDbStatement st = db.GetConnection().Statement(sql);
    // A closed catalog, an invalid statement or a failed bind all give an empty list.
    if (!st.IsValid() || !st.Bind(condition.GetValues()))
        return rows;
    while (st.Step())
    {
        SCDItemRow& row = rows.emplace_back();
        // Columns are read by their position in the SELECT above, so the two must change together.
        row.m_IDCD = static_cast<long>(st.GetInt(0));
        row.m_szTitel = st.GetText(1);
        row.m_dwGesamtlaenge = static_cast<long>(st.GetInt(2));
        // Kept in the bounds the full record keeps it in.
        row.m_cAnzahlLieder = std::clamp(static_cast<int>(st.GetInt(3)), 0, kMaxTracks);
        row.m_IDCDSet = static_cast<long>(st.GetInt(4));
        row.m_wNummerImSet = static_cast<int>(st.GetInt(5));
    }
    return rows;
}

wxString CDText(const SCDItemRow& cd)
{
    const int tracks = cd.m_cAnzahlLieder;
    const wxString word = get_string(tracks == 1 ? 8 : 9);
    const wxString length = CMisc::Long2Time(cd.m_dwGesamtlaenge);
    // A CD in a set also shows its number within the set, for example "Title [#2, 12 ..., 61:20]".
    if (cd.m_IDCDSet != 0)
        return wxString::Format("%s [#%d, %d %s, %s]", cd.m_szTitel, cd.m_wNummerImSet, tracks, word, length);
    return wxString::Format("%s [%d %s, %s]", cd.m_szTitel, tracks, word, length);
}

wxString CDText(const CCD& cd)
{
    return CDText(
        SCDItemRow{cd.m_IDCD, cd.m_szTitel, cd.m_dwGesamtlaenge, cd.GetTrackCount(), cd.m_IDCDSet, cd.m_wNummerImSet});
}

wxString TrackText(const CTrack& track, bool sampler)
{
    // An empty title is shown as a placeholder text in angle brackets.
    const wxString title = track.m_szTitel.empty() ? "<" + get_string(396) + ">" : track.m_szTitel;
    const wxString& artist = track.GetArtist()->m_szArtistName;
    // The artist is shown only on a sampler, and only when it has a name.
    wxString text = sampler && !artist.empty() ? wxString::Format("%d. %s - %s", track.m_wLiedNummer, artist, title)
                                               : wxString::Format("%d. %s", track.m_wLiedNummer, title);
    if (track.m_dwLaenge != 0)
        text += " [" + CMisc::Long2Time(track.m_dwLaenge) + "]";
    return text;
}

wxString CDSetText(const wxString& name, int cds)
{
    return wxString::Format("%s [%d %s]", name, cds, get_string(cds == 1 ? 349 : 348));
}

wxString WithoutCount(const wxString& text)
{
    // The last " [" is used, so "Best [Live] [3 ...]" loses only its count and keeps "[Live]".
    const size_t bracket = text.rfind(" [");
    return bracket == wxString::npos ? text : text.Left(bracket);
}

int ArtistImage(int group, int sex)
{
    if (group == 1)
    {
        // In a group, values 0 and 2 share the plain group image, and unknown values fall back to
        // ImageArtist.
        switch (sex)
        {
        case 0:
        case 2:
            return ImageArtistGroup;
        case 1:
            return ImageArtistGroupMale;
        case 3:
            return ImageArtistGroupMixed;
        default:
            return ImageArtist;
        }
    }
    // Outside a group only value 1 gets its own image; every other value uses ImageArtist.
    return sex == 1 ? ImageArtistMale : ImageArtist;
}
} // namespace cattree
