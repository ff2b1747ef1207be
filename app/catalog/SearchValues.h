#pragma once

// What the two pages of the search sheet show: a selection as texts and one
// index, and the way back. Times show as "mm:ss" and come back in whole
// seconds; counts show as numbers; 0 shows as an empty field.

#include <wx/string.h>

#include <array>
#include <cstdint>

class CSelection;

// The all entry of the category and medium lists: "<All>".
wxString SearchAllEntry();
// A time text of a search field: empty, seconds, or minutes:seconds, giving
// at most the largest 32-bit time. False for anything else (too long,
// negative or too large).
bool IsValidSearchTime(const wxString& text);

struct SSearchCDValues
{
    int nCDType = 0; // -1: none chosen
    wxString strArtist;
    wxString strTitle;
    wxString strLengthFrom;
    wxString strLengthTo;
    wxString strTracksFrom;
    wxString strTracksTo;
    wxString strDateFrom;
    wxString strDateTo;
    wxString strArchiveNumber;
    wxString strCategory; // the all entry, or a name
    wxString strMedium;
    wxString strComment;
    wxString strCodes;
    std::array<wxString, 5> strFields;
};

struct SSearchTrackValues
{
    wxString strArtist;
    wxString strName;
    wxString strLengthFrom;
    wxString strLengthTo;
    wxString strBpmFrom;
    wxString strBpmTo;
    wxString strComment;
    wxString strLyrics;
    wxString strSoundFile;
    wxString strCodes;
    std::array<wxString, 5> strFields;
};

class CSearchValues
{
public:
    // The selection's criteria as the pages show them.
    void Load(const CSelection& selection);
    // Writes the values into the selection; its other members (sort keys,
    // the values no page shows) stay. The time texts must be valid.
    void Store(CSelection& selection) const;

    SSearchCDValues m_CD;
    SSearchTrackValues m_Track;
};
