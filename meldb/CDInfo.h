#pragma once

// One CD of the catalog as a flat row, with names in place of ids and its
// tracks as rows of their own, as the search hands it out (CDataBase::
// FindFirst / FindNext / ReadRecord). A row of a track search holds just the
// track found, in the first track row.

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

struct CTrackInfo
{
    long m_lIDLied = 0;
    int16_t m_nNummer = 0;
    wxString m_strArtist;
    wxString m_strTitel;
    long m_lLaenge = 0; // ms
    int16_t m_nBpm = 0;
    wxString m_strKennzeichen;
    wxString m_strKommentar;
    wxString m_strLiedtext;
    wxString m_strRecDatei; // recorded or sound file
    std::array<wxString, 5> m_strFeld;
};

class CCDInfo
{
public:
    // Empties the row.
    void Clear() { *this = CCDInfo(); }

    // Captions of the artist and title values by the sampler rule: "Artist"
    // and "Title", or "Title 1" and "Title 2" for a sampler without the
    // sampler text.
    wxString GetArtistText() const { return GetArtistText(m_bSampler); }
    wxString GetTitleText() const { return GetTitleText(m_bSampler); }
    // The same for any CD by its sampler flag.
    static wxString GetArtistText(bool sampler);
    static wxString GetTitleText(bool sampler);

    int GetTrackCount() const { return static_cast<int>(m_Tracks.size()); }
    // The track row at a 0-based index; null beyond the rows.
    const CTrackInfo* GetTrack(int index) const;

    long m_lIDCD = 0;
    long m_lGesamtlaenge = 0; // ms
    int16_t m_nAnzahlLieder = 0;
    int16_t m_nNummerImSet = 0;
    wxString m_strCDSet;
    bool m_bSampler = false;
    wxString m_strArtist;
    wxString m_strTitel;
    wxString m_strKategorie;
    wxString m_strMedium;
    wxString m_strDatum; // as stored
    wxString m_strArchivNummer;
    wxString m_strKennzeichen;
    wxString m_strKommentar;
    wxString m_strBildDatei; // cover picture file
    wxString m_strIdentity;
    std::array<wxString, 5> m_strFeld;
    std::vector<CTrackInfo> m_Tracks;
};
