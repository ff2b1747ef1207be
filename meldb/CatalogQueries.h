#pragma once

// The fixed statements of the catalog window's lists and tree, of the
// statistics and of the lending check, as this catalog runs them. Every
// condition carries its values (CSqlText); a caller runs it with
// CDBQuery::QueryStartFreeSQL / QueryStart and the values, or with
// CDataBase::Abfrage.
//
// Result columns of the list statements have one name each: in the joined
// track list the CD columns that share a name with a track column are named
// "CD.szTitel", "CD.szKennzeichen", "CD.szKommentar", "CD.szFeld1".."5" and
// "CD.IDArtist"; the track's own columns keep their bare names (also
// reachable as "Lied.szTitel" ...), and szArtistName is the track's artist.

#include "SqlText.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDataBase;
class CSelection;

namespace catalogsql
{
// The catalog window's CD list: the quick search's artist and CD title when
// it holds either, else the filter's CD criteria; sorted by the filter.
CSqlText CDListStatement(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch);

struct STrackListStatement
{
    CSqlText sql;
    bool joined = false; // CD columns are part of the result
};
// The catalog window's track list; cdColumns: the list shows a CD field.
STrackListStatement TrackListStatement(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                                       bool cdColumns);

// How a track list statement without an order of its own hands out its
// rows, read from its plan: the result columns whose values rise along them
// (empty: not known, or the statement has an order).
std::vector<wxString> TrackListStreamOrder(CDataBase& db, const CSqlText& statement);
// The rest of a track search, from the row whose values of the columns of
// TrackListStreamOrder are from on, in the same order, with the rest's row
// count (kRowCountColumn): the tracks are read once in table order and only
// the found ones are joined and sorted. Empty where the search looks at
// more than the tracks' own columns, or finds every track.
CSqlText TrackSearchRest(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                         bool cdColumns, const std::vector<wxString>& order, const CDbValues& from);

// A list statement that also gives the number of its rows in a last column
// (kRowCountColumn) of every row. SQLite then gathers the whole result
// before the first row: cheap for a statement that sorts its whole result
// anyway, and for a search that keeps few of the rows it reads.
inline constexpr const char* kRowCountColumn = "nListRowCount";
CSqlText WithRowCount(const CSqlText& listStatement);
// Whether SQLite sorts the whole result of a statement before its first row
// (no index gives its order).
bool SortsWholeResult(CDataBase& db, const CSqlText& statement);

// Conditions of the artist tree: the artists at the root (a CArtist query,
// order "sSortKey"), the CDs of an artist (a CCD query, order "szTitel") and
// the tracks of a CD (a CTrack query, order "wLiedNummer").
CSqlText ArtistTreeCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch);
CSqlText ArtistCDsCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch,
                            long artistId);
CSqlText CDTracksCondition(const CDataBase& db, const CSelection& filter, const CSelection& quickSearch, long cdId);

// The statistics, by the index of their entry (0 to 16).
constexpr int kStatisticCount = 17;
struct SStatisticResult
{
    bool found = false; // false: the catalog has no value for it
    double value = 0;   // the number behind the text (ms for lengths)
    wxString text;      // as the dialog shows it
};
bool RunStatistic(CDataBase& db, int index, SStatisticResult& result);
// For the extremes (indexes 2, 3, 8, 10, 11): resets the selection and sets
// both bounds of the range to the value; listMode 1 lists tracks, 0 CDs.
// False for the other indexes.
bool StatisticSelection(int index, long value, CSelection& selection, int& listMode);

// Lending of one CD: whether it is lent, and ending the lending (value: IDCD).
constexpr const char* kLentCD = "SELECT IDCD FROM VerlieheneCDs WHERE IDCD = ?";
constexpr const char* kDeleteLending = "DELETE FROM VerlieheneCDs WHERE IDCD = ?";
} // namespace catalogsql
