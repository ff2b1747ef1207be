/*
 * Owns one sqlite3_stmt and reads its rows. Prepare and PrepareText first finalize whatever the
 * object held. Bind fills parameters, Step and Run advance, and the Get methods read the current
 * row. Finalize either finalizes the statement, or, when a live pool and its slot are still known,
 * resets it and moves the whole object back into that slot. ColumnMap caches name lookups across
 * reuses of a pooled statement.
 */
#include "DbStatement.h"

#include "DbConnection.h"
#include "DbStatementPool.h"

#include <sqlite3.h>

#include <string>
#include <utility>

CDbStatement::CDbStatement(const CDbConnection& db, const wxString& sql)
{
    Prepare(db, sql);
}

CDbStatement::~CDbStatement()
{
    Finalize();
}

// The moved-from object keeps no statement, no pool and no slot, so its destructor does nothing.
// m_mappedCount -1 forces a new lookup should it ever map columns again.
CDbStatement::CDbStatement(CDbStatement&& other) noexcept
    : m_st(std::exchange(other.m_st, nullptr)), m_failed(other.m_failed), m_pool(std::move(other.m_pool)),
      m_poolSlot(std::exchange(other.m_poolSlot, nullptr)), m_mappedNames(std::move(other.m_mappedNames)),
      m_columnMap(std::move(other.m_columnMap)), m_mappedCount(std::exchange(other.m_mappedCount, -1))
{
}

CDbStatement& CDbStatement::operator=(CDbStatement&& other) noexcept
{
    if (this != &other)
    {
        // The current statement is finalized or returned to its pool before the other one's is
        // taken over.
        Finalize();
        m_st = std::exchange(other.m_st, nullptr);
        m_failed = other.m_failed;
        m_pool = std::move(other.m_pool);
        m_poolSlot = std::exchange(other.m_poolSlot, nullptr);
        m_mappedNames = std::move(other.m_mappedNames);
        m_columnMap = std::move(other.m_columnMap);
        m_mappedCount = std::exchange(other.m_mappedCount, -1);
    }
    return *this;
}

void CDbStatement::Finalize()
{
    if (!m_st)
        return;
    // If the pool is gone, for example because the connection was closed or reopened, the
    // statement is finalized here.
    std::shared_ptr<CDbStatementPool> pool = m_pool.lock();
    // The pool link is cleared before Give. The object moved into the pool therefore no longer
    // knows the pool, and when Give drops it because the pool is full, its destructor takes the
    // finalize path instead of returning again.
    m_pool.reset();
    SDbPoolSlot* slot = std::exchange(m_poolSlot, nullptr);
    if (!pool || !slot)
    {
        sqlite3_finalize(m_st);
        m_st = nullptr;
        m_mappedNames.clear();
        m_columnMap.clear();
        m_mappedCount = -1;
        return;
    }
    // Back to the pool, as a fresh statement would be: at its start and
    // with no values bound. Its column map goes with it.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
    // After the move *this holds no statement, so its destructor does nothing. m_columnMap travels
    // along, so the next Take of this text can reuse the lookup.
    pool->Give(*slot, std::move(*this));
}

bool CDbStatement::Prepare(const CDbConnection& db, const wxString& sql)
{
    const wxScopedCharBuffer text = sql.utf8_str();
    return PrepareText(db, text.data(), static_cast<int>(text.length()), 0);
}

bool CDbStatement::PrepareText(const CDbConnection& db, const char* sql, int length, unsigned flags)
{
    Finalize();
    m_failed = false;
    if (!db.Handle())
        return false;
    // Text holding only blanks or comments prepares without error but yields no statement, so this
    // returns false.
    if (sqlite3_prepare_v3(db.Handle(), sql, length, flags, &m_st, nullptr) != SQLITE_OK)
        Finalize();
    return m_st != nullptr;
}

namespace
{
// Narrows ASCII text into out; false (out unusable) at the first other character.
bool NarrowAscii(const wxString& text, std::string& out)
{
    const wchar_t* wide = text.wc_str();
    const size_t length = text.length();
    out.resize(length);
    for (size_t i = 0; i < length; ++i)
    {
        // On a non-ASCII character, out is left partly filled, and the caller falls back to the
        // UTF-8 conversion.
        if (static_cast<uint32_t>(wide[i]) >= 0x80)
            return false;
        out[i] = static_cast<char>(wide[i]);
    }
    return true;
}

// Texts go in as UTF-8. Most values are empty or ASCII (a track has a dozen
// text columns): those are bound without the converter and its buffer.
int BindText(sqlite3_stmt* st, int index, const wxString& text)
{
    if (text.empty())
        return sqlite3_bind_text(st, index, "", 0, SQLITE_STATIC);
    // One buffer per thread is reused for every bind. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so the next call may overwrite the buffer.
    thread_local std::string ascii;
    if (NarrowAscii(text, ascii))
        return sqlite3_bind_text(st, index, ascii.data(), static_cast<int>(ascii.size()), SQLITE_TRANSIENT);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return sqlite3_bind_text(st, index, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT);
}
} // namespace

bool CDbStatement::Bind(int index, const CDbValue& value)
{
    if (!m_st)
        return false;
    int rc = SQLITE_OK;
    // The variant's four types map to NULL, INTEGER, REAL and TEXT.
    if (std::holds_alternative<std::monostate>(value))
        rc = sqlite3_bind_null(m_st, index);
    else if (auto i = std::get_if<int64_t>(&value))
        rc = sqlite3_bind_int64(m_st, index, *i);
    else if (auto d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(m_st, index, *d);
    else
        rc = BindText(m_st, index, std::get<wxString>(value));
    return rc == SQLITE_OK;
}

bool CDbStatement::Bind(const CDbValues& values)
{
    // SQLite numbers parameters from 1, so value i goes to parameter i+1. Binding stops at the
    // first failure, for example a value beyond the last parameter, and leaves the earlier
    // bindings in place.
    for (size_t i = 0; i < values.size(); ++i)
        if (!Bind(static_cast<int>(i + 1), values[i]))
            return false;
    return true;
}

void CDbStatement::Reset()
{
    if (m_st)
        sqlite3_reset(m_st);
    m_failed = false;
}

bool CDbStatement::Step()
{
    if (!m_st)
    {
        // Stepping without a statement counts as a failure, so Run on an invalid statement returns
        // false.
        m_failed = true;
        return false;
    }
    int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends a run cleanly. Any other code, such as SQLITE_BUSY after the timeout, sets
    // m_failed.
    m_failed = rc != SQLITE_DONE;
    return false;
}

bool CDbStatement::Run()
{
    // Any rows are stepped over and discarded. Only the end state matters.
    while (Step())
    {
    }
    return !m_failed;
}

int CDbStatement::ColumnCount() const
{
    return m_st ? sqlite3_column_count(m_st) : 0;
}

int64_t CDbStatement::VmSteps() const
{
    return m_st ? sqlite3_stmt_status(m_st, SQLITE_STMTSTATUS_VM_STEP, 0) : 0;
}

int64_t CDbStatement::FullScanSteps() const
{
    return m_st ? sqlite3_stmt_status(m_st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) : 0;
}

int CDbStatement::ColumnIndex(const wxString& name) const
{
    if (!m_st)
        return -1;
    // All name comparisons are case-insensitive.
    int count = sqlite3_column_count(m_st);
    // A result column named exactly so ("CD.szTitel" as an alias) comes first.
    if (name.Find('.') != wxNOT_FOUND)
        for (int i = 0; i < count; ++i)
            if (name.CmpNoCase(wxString::FromUTF8(sqlite3_column_name(m_st, i))) == 0)
                return i;
    wxString table, column = name;
    // The name is split at its last dot. For "CD.szTitel", table is "CD" and column is "szTitel",
    // and a column named szTitel matches only if its origin table is CD.
    int dot = name.Find('.', true);
    if (dot != wxNOT_FOUND)
    {
        table = name.Left(dot);
        column = name.Mid(dot + 1);
    }
    for (int i = 0; i < count; ++i)
    {
        if (column.CmpNoCase(wxString::FromUTF8(sqlite3_column_name(m_st, i))) != 0)
            continue;
        if (table.empty())
            return i;
        const char* origin = sqlite3_column_table_name(m_st, i);
        // Expression columns have no origin table, so they never match a name that carries a
        // table.
        if (origin && table.CmpNoCase(wxString::FromUTF8(origin)) == 0)
            return i;
    }
    return -1;
}

wxString CDbStatement::ColumnName(int column) const
{
    return m_st ? wxString::FromUTF8(sqlite3_column_name(m_st, column)) : wxString();
}

bool CDbStatement::IsNull(int column) const
{
    return !m_st || sqlite3_column_type(m_st, column) == SQLITE_NULL;
}

int64_t CDbStatement::GetInt(int column) const
{
    return m_st ? sqlite3_column_int64(m_st, column) : 0;
}

double CDbStatement::GetDouble(int column) const
{
    return m_st ? sqlite3_column_double(m_st, column) : 0.0;
}

wxString CDbStatement::GetText(int column) const
{
    if (!m_st)
        return wxString();
    const unsigned char* text = sqlite3_column_text(m_st, column);
    const int bytes = sqlite3_column_bytes(m_st, column);
    // A NULL column gives a null pointer, and an empty text gives 0 bytes. Both yield an empty
    // string.
    if (!text || bytes == 0) // most optional columns: no conversion needed
        return wxString();
    // Short ASCII text (most names and titles) is widened in place; the
    // UTF-8 converter takes two passes and a buffer of its own.
    constexpr int kShort = 256;
    if (bytes <= kShort)
    {
        wchar_t wide[kShort];
        // OR-ing all bytes shows whether any has its high bit set. "Bach" stays below 0x80 and is
        // widened directly. "Händel" in UTF-8 has bytes of 0x80 and above, so it goes to FromUTF8.
        // Texts over 256 bytes always do.
        unsigned char any = 0;
        for (int i = 0; i < bytes; ++i)
        {
            any |= text[i];
            wide[i] = static_cast<wchar_t>(text[i]);
        }
        if (any < 0x80)
            return wxString(wide, static_cast<size_t>(bytes));
    }
    return wxString::FromUTF8(reinterpret_cast<const char*>(text), bytes);
}

CDbValue CDbStatement::GetValue(int column) const
{
    if (!m_st)
        return std::monostate{};
    // A BLOB falls into default and is read as text too.
    switch (sqlite3_column_type(m_st, column))
    {
    case SQLITE_INTEGER:
        return GetInt(column);
    case SQLITE_FLOAT:
        return GetDouble(column);
    case SQLITE_NULL:
        return std::monostate{};
    default:
        return GetText(column);
    }
}

const std::vector<int>& CDbStatement::ColumnMap(const std::vector<wxString>& names)
{
    // A schema change can prepare the statement anew with other columns.
    if (m_mappedCount != ColumnCount() || names != m_mappedNames)
    {
        m_columnMap.clear();
        for (const wxString& name : names)
            m_columnMap.push_back(ColumnIndex(name));
        m_mappedNames = names;
        m_mappedCount = ColumnCount();
    }
    return m_columnMap;
}
