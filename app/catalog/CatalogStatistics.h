#pragma once

// The seventeen fixed questions of the statistics dialog, answered on a
// catalog without a window. The extremes also give the selection that lists
// the CDs or tracks having the extreme value.

#include "Selection.h"

#include <wx/string.h>

class CDataBase;

struct SStatisticResult
{
    wxString m_strText;
    // Whether "Anzeigen" may list the records; then the selection and the
    // list mode (0 CDs, 1 tracks) say which.
    bool m_bCanShow = false;
    CSelection m_Selection;
    int m_nListMode = 0;
};

class CCatalogStatistics
{
public:
    static constexpr int kCount = 17;
    // The string id of the list entry of each statistic.
    static constexpr int kFirstEntryString = 620;

    explicit CCatalogStatistics(CDataBase& db) : m_db(db) {}

    SStatisticResult Run(int index) const;

    // A length in ms counted as whole seconds, rounded (1499 ms: 1 s, 1500 ms: 2 s).
    static long long RoundedSeconds(long long ms) { return (ms + 500) / 1000; }

private:
    // Sum and count of the rounded seconds of a one-column query.
    bool SumSeconds(const char* sql, long long& seconds, long long& count) const;
    // A single value; false when the query gave none (an empty table).
    bool SingleValue(const char* sql, long long& value) const;

    CDataBase& m_db;
};
