#pragma once

// Text information of an enhanced audio CD (CD-Extra): the files
// cdplus/info.cdp and cdplus/sub_info.<language> in the root of the disc's
// file system. Index 0 of every list is the disc, index n track n; lists grow
// to the highest index stored, with empty texts or 0 where nothing was stored.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class CCDExtra
{
public:
    wxArrayString m_aAlbumTitle;
    wxArrayString m_aUPC;
    wxArrayString m_aISBN;
    wxArrayString m_aCopyright;
    wxArrayString m_aTitle;
    wxArrayString m_aComment;
    wxArrayString m_aArtist;
    wxArrayString m_aArtist2;
    wxArrayString m_aComposer;
    wxArrayString m_aOriginalComposer;
    wxArrayString m_aCreationDate; // YYYYMMDD
    wxArrayString m_aItem13;
    wxArrayString m_aPublisher;
    std::vector<std::int16_t> m_aItem65;
    std::vector<std::int16_t> m_aBPM;
    std::vector<std::int16_t> m_aKey;
    // The tracks have different artists: the disc is a sampler.
    bool m_bMultipleArtists = false;

    // Reads the information below a disc's root folder (names matched without
    // regard to case, as ISO 9660 discs show them). Every list is emptied
    // first; false when either file cannot be opened.
    bool Read(const wxString& rootFolder);

private:
    void Clear();
    void ReadItems(const std::string& bytes);
    wxArrayString* TextListFor(int type);
};
