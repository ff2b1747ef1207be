/*
 * Carries out the catalog window's record changes directly on the database. Multi-step edits run
 * inside a transaction that is rolled back on the first failed step. Single edits load a CD
 * record, change one title and write the record. The recorded-file helpers read or clear a track's
 * recorded-file name and build its path. User text goes into the statements as bound values.
 */
#include "catalog/CatalogRecords.h"

#include "CD.h"
#include "DataBase.h"
#include "DbStatement.h"
#include "FileNames.h"
#include "GermanCollate.h"

#include <wx/filename.h>

bool CCatalogRecords::WriteEditedCD(CCD& cd, int oldTrackCount)
{
    if (!m_db.BeginTransaction())
        return false;
    bool ok = true;
    // Track rows are deleted only when the count changed. The delete and the write share one
    // transaction, so a failure in either undoes both.
    if (cd.GetTrackCount() != oldTrackCount)
        ok = m_db.ExecuteSQL("DELETE FROM Lied WHERE Lied.IDCD = ?", DbValues(cd.m_IDCD));
    ok = ok && cd.Write();
    if (!ok)
    {
        m_db.RollbackTransaction();
        return false;
    }
    // A write that failed inside marks the unit: its commit rolls back.
    return m_db.CommitTransaction();
}

bool IsSameNameButCase(const wxString& a, const wxString& b)
{
    return CaseFold(a.utf8_string()) == CaseFold(b.utf8_string());
}

bool CCatalogRecords::RenameArtist(const wxString& oldName, const wxString& newName)
{
    // An empty new name is refused before the transaction begins, so there is nothing to roll
    // back.
    if (newName.empty() || !m_db.BeginTransaction())
        return false;
    const long oldId = m_db.GetIDFromArtist(oldName);
    // An old name with no artist row (id 0) fails the whole rename and rolls it back.
    bool ok = oldId != 0;
    // Names that differ by more than letter case move every CD and track of the old artist onto
    // newName's artist; the old artist row itself is not deleted here.
    if (ok && !IsSameNameButCase(newName, oldName))
    {
        const long newId = m_db.GetIDFromArtist(newName);
        ok = newId != 0 &&
             m_db.ExecuteSQL("UPDATE CD SET IDArtist = ? WHERE IDArtist = ?", DbValues(newId, oldId)) &&
             m_db.ExecuteSQL("UPDATE Lied SET IDArtist = ? WHERE IDArtist = ?", DbValues(newId, oldId));
    }
    else if (ok)
        ok = m_db.ExecuteSQL("UPDATE Artist SET szArtistName = ? WHERE IDArtist = ?", DbValues(newName, oldId));
    if (!ok)
    {
        m_db.RollbackTransaction();
        return false;
    }
    return m_db.CommitTransaction();
}

std::vector<long> CCatalogRecords::CDsOfArtist(const wxString& name)
{
    std::vector<long> ids;
    CDbStatement st(m_db.GetConnection(), "SELECT CD.IDCD FROM CD INNER JOIN Artist ON Artist.IDArtist = CD.IDArtist "
                                          "WHERE Artist.szArtistName = ? UNION "
                                          "SELECT Lied.IDCD FROM Lied INNER JOIN Artist ON Artist.IDArtist = Lied.IDArtist "
                                          "WHERE Artist.szArtistName = ?");
    // The name is bound twice, once for each half of the UNION. UNION also drops duplicate ids, so
    // a CD matching both as CD artist and as track artist appears once.
    st.Bind(DbValues(name, name));
    while (st.Step())
        ids.push_back(static_cast<long>(st.GetInt(0)));
    return ids;
}

bool CCatalogRecords::SetCDTitle(long cdId, const wxString& title)
{
    CCD cd(&m_db);
    // An unknown CD id returns false before anything is written.
    if (!cd.GetRecordFromID(cdId))
        return false;
    cd.m_szTitel = title;
    return cd.Write();
}

bool CCatalogRecords::SetTrackTitle(long cdId, int trackIndex, const wxString& title)
{
    CCD cd(&m_db);
    // The index is checked against the loaded CD: it is 0-based and must be below its track count.
    if (!cd.GetRecordFromID(cdId) || trackIndex < 0 || trackIndex >= cd.GetTrackCount())
        return false;
    cd.GetTrack(trackIndex)->m_szTitel = title;
    return cd.Write();
}

wxString CCatalogRecords::RecordedFilePath(const wxString& name, int trackNumber, const wxString& recordFolder,
                                           const wxString& catalogPath)
{
    // Example: recordFolder "/rec", name "Live" and track 3 give "/rec/Live/3.wav"; an absolute
    // name such as "/x/a.wav" comes back unchanged.
    if (name.empty() || wxFileName(name).IsAbsolute())
        return name;
    wxString folder = recordFolder;
    if (folder.empty())
        folder = GetPathFromFileName(catalogPath) + "sounds";
    // A separator is added only when the folder lacks one, so "/rec/" and "/rec" lead to the same
    // path.
    if (!IsPathSeparator(folder.Last()))
        folder += "/";
    return wxString::Format("%s%s/%d.wav", folder, name, trackNumber);
}

bool CCatalogRecords::ReadRecordedFile(long cdId, int trackNumber, wxString& name, long& trackId)
{
    bool found = false;
    // These are two queries, the track id first and then its file name; found reflects only the
    // second query.
    trackId = m_db.AbfrageInt("SELECT IDLied FROM Lied WHERE IDCD = ? AND wLiedNummer = ?",
                              DbValues(cdId, static_cast<long>(trackNumber)));
    name = m_db.Abfrage("SELECT szNameRecDatei FROM Lied WHERE IDLied = ?", DbValues(trackId), &found);
    return found;
}

bool CCatalogRecords::ReadRecordedFileOfTrack(long trackId, wxString& name, int& trackNumber)
{
    bool found = false;
    name = m_db.Abfrage("SELECT szNameRecDatei FROM Lied WHERE IDLied = ?", DbValues(trackId), &found);
    // Only found from the name query is returned; the track number is read without checking that a
    // row exists.
    trackNumber = static_cast<int>(m_db.AbfrageInt("SELECT wLiedNummer FROM Lied WHERE IDLied = ?", DbValues(trackId)));
    return found;
}

bool CCatalogRecords::IsAudioFile(const wxString& path)
{
    static const char* const kAudio[] = {"wav", "mp3", "wma", "ogg", "oga", "opus", "flac", "aif", "aiff",
                                         "aifc", "au", "snd", "m4a", "aac", "mid", "midi", "mpc", "ape"};
    // The extension is lowered first, so "A.MP3" matches "mp3"; a listed extension still gives
    // false when the file does not exist.
    const wxString ext = wxFileName(path).GetExt().Lower();
    for (const char* audio : kAudio)
    {
        if (ext == audio)
            return wxFileName::FileExists(path);
    }
    return false;
}

bool CCatalogRecords::ClearRecordedFile(long trackId)
{
    // The name is set to an empty string, not to NULL.
    return m_db.ExecuteSQL("UPDATE Lied SET szNameRecDatei = '' WHERE IDLied = ?", DbValues(trackId));
}
