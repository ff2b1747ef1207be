#pragma once

// A statement the user typed (the SQL query dialog): run only when it is one
// single query (it returns rows) that SQLite reports as read-only. It is prepared, never
// handed to sqlite3_exec, so nothing after the first statement can run.
// It runs on a read-only connection of its own, so nothing a typed statement
// does (pragmas, settings SQLite applies while preparing) reaches the
// catalog's connection; an authorizer there lets it read tables and call the
// functions a query needs, nothing else.

#include "DbConnection.h"
#include "DbStatement.h"

#include <wx/string.h>

#include <array>
#include <atomic>
#include <memory>

class CDataBase;

class CFreeSql
{
public:
    // The longest text or blob a typed query may make or read: far beyond
    // any value of a catalog, small enough that no query fills the memory.
    static constexpr int kMaxValueBytes = 1 << 20;

    enum EResult
    {
        Ready,       // prepared; Step walks the rows
        Empty,       // nothing but blanks and comments
        MoreThanOne, // a second statement follows the first
        NotReadOnly, // the statement would change the catalog
        Error        // SQLite refused it (GetErrorText)
    };

    CFreeSql() = default;
    ~CFreeSql();
    CFreeSql(const CFreeSql&) = delete;
    CFreeSql& operator=(const CFreeSql&) = delete;

    // Checks and prepares a statement on the catalog.
    EResult Prepare(CDataBase& db, const wxString& statement);
    // Ends a running query (also from another thread): the current Step
    // fails soon after, even in an endless recursive query.
    void Stop() { m_stop = true; }
    // The reason of the last refusal, as a text for the user.
    const wxString& GetErrorText() const { return m_strError; }
    // Why the last Step failed, as a text for the user.
    wxString GetStepErrorText() const;

    // The rows: Step is true on a row; Failed tells an error from the end.
    bool Step() { return m_statement && m_statement->Step(); }
    bool Failed() const { return m_statement && m_statement->Failed(); }
    int GetColumnCount() const { return m_statement ? m_statement->ColumnCount() : 0; }
    wxString GetColumnName(int column) const { return m_statement ? m_statement->ColumnName(column) : wxString(); }
    CDbValue GetValue(int column) const { return m_statement ? m_statement->GetValue(column) : CDbValue(); }
    // The value of a column as the result table shows it: empty for NULL,
    // integers in decimal, real numbers with "%e", texts as they are.
    wxString GetText(int column) const;

private:
    // Opens the catalog's file again, for reading only and fenced in.
    bool OpenOwnConnection(CDataBase& db);
    static int Authorize(void* self, int action, const char* name, const char* detail, const char* database,
                         const char* trigger);
    static int Progress(void* self);

    CDbConnection m_connection; // before the statement: it outlives it
    std::unique_ptr<CDbStatement> m_statement;
    wxString m_strError;
    std::atomic<bool> m_stop{false};
    // The statement being prepared asked for a change (a write, a pragma, ...).
    bool m_bAskedForChange = false;
};

// The sample statements the SQL dialog offers, in this catalog's SQL.
constexpr std::array<const char*, 5> kSqlSamples = {
    "select * from cd",
    "select * from lied where szTitel like '%the%'",
    "select * from artist order by szArtistName",
    "select szArtistname as Artist, szTitel as Titel from cd, Artist where cd.idartist = artist.idartist",
    "select * from cd inner join cdset on cd.idcdset = cdset.idcdset",
};
