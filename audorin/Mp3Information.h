#pragma once

// The ID3 fields of an MP3 file and the rules by which they are read from
// and written into its tags (version 1 at the end of the file, version 2 at
// its start).

#include <wx/string.h>

#include <cstdint>

class CMp3Information
{
public:
    CMp3Information() = default;

    // The track number (1 for the first track) and the number of tracks of the
    // CD; the caller sets both.
    std::uint32_t m_nTrack = 0;
    std::uint32_t m_nTrackCount = 0;
    wxString m_strArtist;
    wxString m_strTitle;
    wxString m_strComment;
    wxString m_strAlbum;
    wxString m_strYear;
};

// Which tags a write produces, as the setting VirtualCDID3Version holds them.
enum EID3Version
{
    kID3Version1 = 0,
    kID3Version2 = 1,
    kID3VersionBoth = 2,
};

// Title, artist, comment and year of a file: each from the first frame of its
// kind in the version 2 tag, else from the version 1 tag; empty without either.
CMp3Information ReadMp3Tags(const wxString& file);

// Writes artist, title and comment into the file's tags: each replaces the
// frames of its kind, an empty text leaves them as they are; other frames stay.
// version: an EID3Version; any other value writes nothing. True when the tags
// were written.
bool WriteMp3TextTags(const wxString& file, const CMp3Information& info, int version);

// Writes every field of info (track as "n/count", artist, title, comment,
// album, year) the same way. Track 0 leaves the track frame as it is.
bool WriteMp3AllTags(const wxString& file, const CMp3Information& info, int version);

// The ID3 version the settings object asks for (0 when the program gave none).
int ConfiguredID3Version();
