#pragma once

// The filter and sort of a catalog list: bounds and texts for CD fields and
// track fields, a code expression for CDs and one for tracks, and up to three
// sort fields with their directions. A number of 0 or an empty text means no
// bound or no criterion. The program reads and writes the members directly;
// the catalog (CDataBase) turns a selection into its query.

#include "melmisc/FieldList.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

class CDataBase;
class wxWindow;

// Directions of a sort key.
constexpr int kSortDescending = 0;
constexpr int kSortAscending = 1;
constexpr int kSortKeys = 3;

// Sampler criterion (m_nCDType).
enum ECDType : int16_t
{
    CDTypeAll = 0,
    CDTypeNoSampler = 1,
    CDTypeOnlySampler = 2
};

class CSelection
{
public:
    CSelection();
    virtual ~CSelection() = default;
    CSelection(const CSelection&) = default;
    CSelection& operator=(const CSelection&) = default;

    // Clears every criterion; the sort fields stay.
    void Reset();
    // No criterion at all / none for CDs / none for tracks.
    bool IsEmpty() const { return IsEmptyCD() && IsEmptyTrack(); }
    bool IsEmptyCD() const;
    bool IsEmptyTrack() const;
    // True when one of the sort fields is a CD field (id below 100).
    bool IsSortedByCDField() const;

    // Makes a field the main sort key with a direction (kSortAscending or
    // kSortDescending); the former keys follow it, at most three in all.
    void SetSortKey(unsigned fieldId, int direction);
    // The direction of sort key i (0 to 2).
    int GetSortDirection(int i) const { return (i >= 0 && i < kSortKeys) ? m_nSortKey[i] : kSortAscending; }

    // The criteria and the sort order as texts for print headers; the catalog
    // gives the captions of its date and user fields (may be null).
    wxString GetSelectionString(const CDataBase* db) const;
    wxString GetSortString(const CDataBase* db) const;

    // The sort dialog: mode 1 offers CD fields, 2 CD and track fields.
    // wxID_OK after the keys were taken over, else wxID_CANCEL.
    int DoSortDlg(CDataBase* db, int mode, wxWindow* parent = nullptr);

    // Stores / reads every member under a registry key (a backslash path).
    // Restore gives a new, empty selection when nothing was saved there and
    // returns whether the key existed.
    bool Save(const wxString& key) const;
    bool Restore(const wxString& key);

    // CD side.
    int32_t m_lCDLengthFrom = 0; // ms
    int32_t m_lCDLengthTo = 0;
    int16_t m_nTracksFrom = 0;
    int16_t m_nTracksTo = 0;
    // Kept and copied, never used for the search.
    int16_t m_nUnused1 = 0;
    int16_t m_nUnused2 = 0;
    wxString m_strUnused;
    int16_t m_nCDType = CDTypeAll;
    wxString m_strArtist;
    wxString m_strTitle;
    wxString m_strCategory;
    wxString m_strMedium;
    wxString m_strArchiveNumber;
    wxString m_strDateFrom; // as typed, in the catalog's date format
    wxString m_strDateTo;
    wxString m_strCDCodes; // code expression: "A and B or C"
    wxString m_strCDComment;
    std::array<wxString, 5> m_strCDField;
    // Track side.
    wxString m_strTrackArtist;
    wxString m_strTrackName;
    int32_t m_lTrackLengthFrom = 0; // ms
    int32_t m_lTrackLengthTo = 0;
    int16_t m_nBpmFrom = 0;
    int16_t m_nBpmTo = 0;
    wxString m_strTrackCodes;
    wxString m_strTrackComment;
    wxString m_strLyrics;
    std::array<wxString, 5> m_strTrackField;
    wxString m_strSoundFile;
    // Kept for the search sheet's CD page.
    int32_t m_nCDPageValue = 0;
    // Sort fields by field id, the main one first, and their directions.
    CFieldList m_Fields;
    std::array<int32_t, kSortKeys> m_nSortKey{kSortAscending, kSortAscending, kSortAscending};
};
