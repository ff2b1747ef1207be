#pragma once

// One open SQLite database file, closed when the object goes. Every
// connection knows the GERMAN collation and the German LIKE.

#include "DbValue.h"

#include <wx/string.h>

#include <memory>

struct sqlite3;
class CDbStatement;
class CDbStatementPool;

class CDbConnection
{
public:
    CDbConnection() = default;
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // Opens an existing file (never creates one); read-only on request.
    bool Open(const wxString& path, bool readOnly);
    // Creates a new file or opens an existing one for writing (build tools, tests).
    bool OpenOrCreate(const wxString& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    bool IsReadOnly() const;

    // Runs statements without parameters (our own fixed SQL); false on error.
    bool Exec(const wxString& sql);
    // Runs one statement with bound values; false on error.
    bool Exec(const wxString& sql, const CDbValues& values);

    // A statement of the program's own SQL, prepared once and kept on the
    // connection for the next use of the same text (CDbStatementPool).
    CDbStatement Statement(const wxString& sql) const;

    int64_t LastInsertId() const;
    int Changes() const;
    // The last error text of the connection (empty when none).
    wxString ErrorText() const;

    sqlite3* Handle() const { return m_db; }

private:
    bool Setup();

    sqlite3* m_db = nullptr;
    std::shared_ptr<CDbStatementPool> m_pool;
};
