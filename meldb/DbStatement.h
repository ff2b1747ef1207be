#pragma once

// One prepared statement, finalized when the object goes. Values from
// outside always reach SQL through Bind, never through the statement text.

#include "DbValue.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;
class CDbConnection;
class CDbStatementPool;
struct SDbPoolSlot;

class CDbStatement
{
public:
    CDbStatement() = default;
    CDbStatement(const CDbConnection& db, const wxString& sql);
    ~CDbStatement();
    CDbStatement(CDbStatement&& other) noexcept;
    CDbStatement& operator=(CDbStatement&& other) noexcept;
    CDbStatement(const CDbStatement&) = delete;
    CDbStatement& operator=(const CDbStatement&) = delete;

    bool Prepare(const CDbConnection& db, const wxString& sql);
    bool IsValid() const { return m_st != nullptr; }

    // Binds values to the parameters 1..n in order; false when one fails.
    bool Bind(const CDbValues& values);
    bool Bind(int index, const CDbValue& value);
    // Starts over: the next Step returns the first row again; bindings stay.
    void Reset();

    // Advances to the next row: true on a row, false at the end or on error.
    bool Step();
    // Runs to the end; true when no error happened.
    bool Run();
    // True when the last Step or Run failed.
    bool Failed() const { return m_failed; }

    int ColumnCount() const;
    // The virtual-machine operations SQLite ran for the statement so far:
    // its work, whatever the plan.
    int64_t VmSteps() const;
    // The rows it read so far by full scans of a table or an index.
    int64_t FullScanSteps() const;
    // The index of a result column by name ("szTitel", or "CD.szTitel" for
    // the column of one table in a join); -1 when there is none.
    int ColumnIndex(const wxString& name) const;
    wxString ColumnName(int column) const;
    bool IsNull(int column) const;
    int64_t GetInt(int column) const;
    double GetDouble(int column) const;
    wxString GetText(int column) const;
    CDbValue GetValue(int column) const;

    // The result positions of columns named as ColumnIndex takes them (-1
    // for one the statement lacks). Looked up by name once; a statement
    // used again with the same names answers from what it found then.
    const std::vector<int>& ColumnMap(const std::vector<wxString>& names);

private:
    friend class CDbConnection;

    bool PrepareText(const CDbConnection& db, const char* sql, int length, unsigned flags);
    void Finalize();

    sqlite3_stmt* m_st = nullptr;
    bool m_failed = false;
    // Set on a statement of the connection's pool: it goes back there.
    std::weak_ptr<CDbStatementPool> m_pool;
    SDbPoolSlot* m_poolSlot = nullptr;
    std::vector<wxString> m_mappedNames;
    std::vector<int> m_columnMap;
    int m_mappedCount = -1;
};
