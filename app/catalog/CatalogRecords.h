#pragma once

// What the catalog window's record commands change in the catalog, without
// a window: the view asks the user, this class does the work, each change
// all or nothing, every typed text a bound value.

#include <wx/string.h>

#include <vector>

class CCD;
class CDataBase;

// Two names that differ in letter case alone, folded the catalog's way (not
// the process locale's, which may fold no umlaut).
bool IsSameNameButCase(const wxString& a, const wxString& b);

class CCatalogRecords
{
public:
    explicit CCatalogRecords(CDataBase& db) : m_db(db) {}

    // Stores a CD after its editor's OK. When its track count is no longer
    // oldTrackCount, its track rows are deleted first; a failed write rolls
    // that back too, so the CD keeps its tracks. True when stored.
    bool WriteEditedCD(CCD& cd, int oldTrackCount);

    // Renames an artist from the tree. Another name moves the artist's CDs
    // and tracks to the artist of that name (made when missing), in one
    // transaction; a change of letter case alone respells the artist.
    bool RenameArtist(const wxString& oldName, const wxString& newName);
    // The CDs of the artist name, as the CD's or a track's artist.
    std::vector<long> CDsOfArtist(const wxString& name);
    // The title of a CD / of the track at a 0-based index; the CD is written.
    bool SetCDTitle(long cdId, const wxString& title);
    bool SetTrackTitle(long cdId, int trackIndex, const wxString& title);

    // Where a track's recorded file lives. A name with a folder stands as it
    // is; a bare name is a folder under the folder of recordings (or else
    // "sounds" beside the catalog file) holding "<trackNumber>.wav".
    static wxString RecordedFilePath(const wxString& name, int trackNumber, const wxString& recordFolder,
                                     const wxString& catalogPath);
    // The recorded-file name of the CD's track with that number, and the
    // track's id; false when there is no such track.
    bool ReadRecordedFile(long cdId, int trackNumber, wxString& name, long& trackId);
    // The same for a track by its id (the CD it is on comes back too).
    bool ReadRecordedFileOfTrack(long trackId, wxString& name, int& trackNumber);
    // Whether a path names a sound file by its extension: only those go to
    // the desktop's default application.
    static bool IsAudioFile(const wxString& path);
    // Forgets a track's recorded file.
    bool ClearRecordedFile(long trackId);

private:
    CDataBase& m_db;
};
