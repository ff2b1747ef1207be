#pragma once

// The plain side of the catalog benchmarks: SQLite's C interface alone, as
// sqlite3's command-line program would use it, with nothing of ours but the
// GERMAN collation the catalog's columns are declared with (without it
// SQLite refuses to sort, compare or index those columns at all).

#include "GermanCollate.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <wx/string.h>

#include <string>

namespace bench
{
inline int BareGermanCollate(void*, int la, const void* a, int lb, const void* b)
{
    return GermanCollate(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

// One connection to a catalog file; closed when the object goes.
class CBareCatalog
{
public:
    CBareCatalog(const wxString& path, bool readOnly)
    {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        m_ok = sqlite3_open_v2(path.utf8_str(), &m_db, flags, nullptr) == SQLITE_OK &&
               sqlite3_create_collation(m_db, kGermanCollationName, SQLITE_UTF8, nullptr, BareGermanCollate) ==
                   SQLITE_OK;
    }
    ~CBareCatalog() { sqlite3_close(m_db); }
    CBareCatalog(const CBareCatalog&) = delete;
    CBareCatalog& operator=(const CBareCatalog&) = delete;

    bool IsOk() const { return m_ok; }
    sqlite3* Handle() const { return m_db; }

    // Prepares, steps and finalizes one statement as the command-line
    // program does, every column of every row taken as text; the rows, -1
    // when the statement failed.
    long RunReadingText(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return -1;
        long rows = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        {
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? rows : -1;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
};
} // namespace bench
