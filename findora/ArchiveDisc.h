#pragma once

// What an archive tells about a disc, apart from the catalog's record classes:
// the CDDB client fills it, the catalog record is filled from it.

#include <wx/string.h>

#include <vector>

struct SArchiveTrack
{
    wxString title;
    wxString artist; // empty: the disc's artist
    wxString comment;
    wxString lyrics;
    int bpm = 0;
};

struct SArchiveDisc
{
    wxString artist;
    wxString title;
    wxString category; // the genre as the archive names it
    wxString medium;
    wxString comment;
    int year = 0; // 0: not given
    std::vector<SArchiveTrack> tracks;
};

// One entry of an archive's answer to a query.
struct SArchiveMatch
{
    wxString category; // the archive's own category (CDDB: rock, jazz, ...)
    wxString discid;   // 8 hex digits
    wxString title;    // "artist / title" as the archive lists it
};
