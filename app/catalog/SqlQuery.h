#pragma once

// A query the user typed, run on the catalog through the read-only free SQL:
// only one SELECT that returns rows; the result as texts. The rows may be
// fetched on a worker thread and the query stopped from another.

#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

class CDataBase;
class CFreeSql;

// The rows a result keeps for the grid; a query may find far more.
inline constexpr size_t kMaxSqlRows = 50000;

struct SSqlResult
{
    std::vector<wxString> m_Columns;
    std::vector<std::vector<wxString>> m_Rows;
    // The query found more than kMaxSqlRows rows; the rest was not kept.
    bool m_bCut = false;
};

enum ESqlRun
{
    SqlNothing,   // an empty statement: nothing happens
    SqlNotSelect, // it does not begin with SELECT
    SqlRefused,   // the catalog refused it (the error text says why)
    SqlNoRows,    // it found nothing
    SqlRows,      // the result holds the rows
    SqlStopped    // the user stopped it
};

class CSqlQuery
{
public:
    CSqlQuery();
    ~CSqlQuery();

    // Checks and prepares the statement on the GUI thread: SqlRows when it
    // is ready to fetch, else why not (error says why for SqlRefused).
    ESqlRun Prepare(CDataBase& db, const wxString& statement, wxString& error);
    // Walks the rows, at most kMaxSqlRows (on any one thread); SqlRows,
    // SqlNoRows, SqlRefused or SqlStopped.
    ESqlRun Fetch(SSqlResult& result, wxString& error);
    // Ends a running Fetch soon (from any thread).
    void Stop();

private:
    std::unique_ptr<CFreeSql> m_pQuery;
    std::atomic<bool> m_bStopped{false};
};

// Prepare and Fetch in one; result is only filled for SqlRows.
ESqlRun RunSqlQuery(CDataBase& db, const wxString& statement, SSqlResult& result, wxString& error);
