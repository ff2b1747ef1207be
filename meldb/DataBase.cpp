/*
 * Opens, checks and closes one catalog connection, runs single statements on it, and keeps the
 * catalog's properties and code texts in member fields. OpenFile resets the reopen count and
 * closes any earlier connection, rolling back pending transactions. It then refuses a file that is
 * missing, lacks the three core tables, or misses parts its stored version needs; only once every
 * check passes are the path, the open mark and the artist watch set. ExecuteSQL, Abfrage and
 * AbfrageInt each prepare, bind and step one statement, and give false, empty text or 0 on any
 * failure. Caller transactions form a stack, and commit, mark and rollback act on its newest
 * entry.
 */
#include "DataBase.h"

#include "CatalogSchema.h"
#include "DbStatement.h"
#include "DbTransaction.h"
#include "MelDbStrings.h"
#include "files/AtomicFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

CDataBase::CDataBase() = default;

CDataBase::~CDataBase()
{
    // The transactions are cleared first, while the connection they were made on is still open.
    m_transactions.clear();
    m_db.Close();
    m_openMark.Release();
}

int CDataBase::Create(const wxString& newPath, const wxString& templatePath)
{
    // Nothing is touched on disk when the target is empty or the template is missing.
    if (newPath.empty() || !wxFileName::FileExists(templatePath))
        return 0;
    // Copy beside the target and rename, so a failed copy never leaves a
    // half-written catalog under the new name; the temporary name is a new
    // file of its own, so no file of the user's is overwritten on the way.
    const wxString prefix = files::TempPrefixBeside(newPath);
    files::RemoveStaleTempFiles(prefix);
    wxString temp = files::CreateOwnTempFile(prefix);
    if (temp.empty())
        return 0;
    if (!wxCopyFile(templatePath, temp, true))
    {
        // A failed copy leaves no temporary file beside the target.
        wxRemoveFile(temp);
        return 0;
    }
    return files::ReplaceWithTempFile(temp, newPath) ? 1 : 0;
}

int CDataBase::Open(const wxString& path, int readOnly, int reportErrors)
{
    // With an empty path on an open catalog only the count rises; after Open(""), Open(""), the
    // first two Close calls just count down and the third really closes. On a closed catalog the
    // last path is opened again, without a report.
    if (path.empty())
    {
        if (m_db.IsOpen())
        {
            ++m_nOpenCount;
            return 1;
        }
        return OpenFile(m_strPath, readOnly != 0) ? 1 : 0;
    }
    if (!OpenFile(path, readOnly != 0))
    {
        if (reportErrors)
            wxLogError("%s", m_strLastError);
        return 0;
    }
    return 1;
}

bool CDataBase::OpenFile(const wxString& path, bool readOnly)
{
    // Zeroed before Close, so Close really closes the current connection instead of only counting
    // down a nesting left from Open("").
    m_nOpenCount = 0;
    Close();
    m_strLastError.clear();
    if (path.empty() || !wxFileName::FileExists(path))
    {
        m_strLastError = wxString::Format(MelDbText(IDS_DB_NOT_FOUND), path);
        return false;
    }
    if (!m_db.Open(path, readOnly) || !IsCatalog())
    {
        m_db.Close();
        m_strLastError = wxString::Format(MelDbText(IDS_DB_NOT_CATALOG), path);
        return false;
    }
    // The version is read first because the parts a catalog must have depend on it.
    const long version = AbfrageInt("SELECT wVersion FROM Master");
    // Without these every search finds nothing and every save fails.
    std::vector<wxString> missing = MissingCatalogParts(m_db, version);
    if (!missing.empty())
    {
        m_db.Close();
        wxString parts;
        for (const wxString& part : missing)
            parts += (parts.empty() ? "" : ", ") + part;
        m_strLastError = wxString::Format(MelDbText(IDS_DB_INCOMPLETE), path, parts);
        return false;
    }
    // A catalog of a newer format is read, never written: what this program
    // would write could break what the newer one relies on.
    if (version > kCatalogVersion && !readOnly && !m_db.Open(path, true))
    {
        m_strLastError = wxString::Format(MelDbText(IDS_DB_NOT_CATALOG), path);
        return false;
    }
    // Reached only after every check, so a failed open leaves the old path, mark and watch state
    // untouched.
    m_strPath = path;
    m_openMark.Acquire(path);
    m_artistWatch.Reset();
    return true;
}

bool CDataBase::IsCatalog()
{
    // A catalog has at least the tables Master, CD and Lied; anything else
    // (another SQLite file, no database at all) is refused.
    long tables = AbfrageInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Master', 'CD', "
                             "'Lied')");
    // COUNT over the three names, so only 3 means all exist; a failed query gives 0 and is refused
    // too.
    return tables == 3;
}

void CDataBase::Close()
{
    // Pairs with the counting Open(""): only the outermost Close shuts the connection.
    if (m_nOpenCount > 0)
    {
        --m_nOpenCount;
        return;
    }
    // Rolls back newest first until the stack is empty.
    while (!m_transactions.empty())
        RollbackTransaction();
    m_db.Close();
    m_openMark.Release();
    m_artistWatch.Reset();
}

// ---- statements -----------------------------------------------------------

bool CDataBase::ExecuteSQL(const wxString& statement)
{
    return ExecuteSQL(statement, {});
}

bool CDataBase::ExecuteSQL(const wxString& statement, const CDbValues& params)
{
    if (!m_db.IsOpen())
        return false;
    CDbStatement st = m_db.Statement(statement);
    // Each step runs only when the one before succeeded; any failure gives false.
    return st.IsValid() && st.Bind(params) && st.Run();
}

wxString CDataBase::Abfrage(const wxString& statement, bool* found)
{
    return Abfrage(statement, {}, found);
}

wxString CDataBase::Abfrage(const wxString& statement, const CDbValues& params, bool* found)
{
    // Cleared first, so found is false on every early return.
    if (found)
        *found = false;
    if (!m_db.IsOpen())
        return wxString();
    CDbStatement st = m_db.Statement(statement);
    if (!st.IsValid() || !st.Bind(params) || !st.Step())
        return wxString();
    if (found)
        *found = true;
    // Only the first column of the first row is read; further rows are ignored.
    return st.GetText(0);
}

long CDataBase::AbfrageInt(const wxString& statement)
{
    return AbfrageInt(statement, {});
}

long CDataBase::AbfrageInt(const wxString& statement, const CDbValues& params)
{
    if (!m_db.IsOpen())
        return 0;
    CDbStatement st = m_db.Statement(statement);
    if (!st.IsValid() || !st.Bind(params) || !st.Step())
        return 0;
    // 0 stands both for "no row" and for a stored 0; Abfrage with found tells them apart.
    return static_cast<long>(st.GetInt(0));
}

bool CDataBase::BeginTransaction()
{
    auto t = std::make_unique<CDbTransaction>(m_db);
    // A transaction that did not start is not pushed, so the stack holds only active ones.
    if (!t->IsActive())
        return false;
    m_transactions.push_back(std::move(t));
    return true;
}

bool CDataBase::CommitTransaction()
{
    if (m_transactions.empty())
        return false;
    bool ok = m_transactions.back()->Commit();
    // Popped whether or not the commit succeeded, so a failed commit does not stay on the stack.
    m_transactions.pop_back();
    return ok;
}

void CDataBase::MarkTransactionFailed()
{
    if (!m_transactions.empty())
        m_transactions.back()->MarkFailed();
}

void CDataBase::RollbackTransaction()
{
    if (m_transactions.empty())
        return;
    m_transactions.back()->Rollback();
    m_transactions.pop_back();
}

// ---- properties -------------------------------------------------------------

bool CDataBase::ReadAllTables()
{
    bool ok = ReadAllCategories();
    // The call comes before && ok, so every reader runs even after an earlier one failed; ok only
    // collects failures.
    ok = ReadAllCodes() && ok;
    ok = ReadAllMedia() && ok;
    return ReadDBProperties() && ok;
}

bool CDataBase::ReadDBProperties()
{
    if (!m_db.IsOpen())
        return false;
    wxString sql = "SELECT szDatumFeld, cDatumFormat";
    // Two columns, then four per user field: 2 + 5 * 4 = 22, and field i (from 0) starts at column
    // 2 + 4 * i, e.g. field 1 at columns 6 to 9.
    for (int i = 1; i <= 5; ++i)
        sql += wxString::Format(", szCDbFeld%d, szTrackbFeld%d, cTypCDbFeld%d, cTypTrackbFeld%d", i, i, i, i);
    CDbStatement st(m_db, sql + " FROM Master");
    if (!st.Step())
        return false;
    m_strDateField = st.GetText(0);
    // Out-of-range values are pulled into 0..DateFree: a stored 7 becomes DateFree, -1 becomes
    // DateDayMonthYear.
    m_cDateFormat = static_cast<uint8_t>(std::clamp<int64_t>(st.GetInt(1), 0, DateFree));
    for (int i = 0; i < 5; ++i)
    {
        m_strCDFields[i] = st.GetText(2 + i * 4);
        m_strTrackFields[i] = st.GetText(3 + i * 4);
        m_cCDFieldTypes[i] = static_cast<uint8_t>(st.GetInt(4 + i * 4));
        m_cTrackFieldTypes[i] = static_cast<uint8_t>(st.GetInt(5 + i * 4));
    }
    return true;
}

bool CDataBase::WriteDBProperties()
{
    // Read-only connections are refused, including newer-format catalogs reopened for reading.
    if (!m_db.IsOpen() || m_db.IsReadOnly())
        return false;
    wxString sql = "UPDATE Master SET szDatumFeld = ?, cDatumFormat = ?";
    // Values are appended in the order of the ? marks the loop adds.
    CDbValues values = DbValues(m_strDateField, m_cDateFormat);
    for (int i = 1; i <= 5; ++i)
    {
        sql += wxString::Format(", szCDbFeld%d = ?, szTrackbFeld%d = ?, cTypCDbFeld%d = ?, cTypTrackbFeld%d = ?", i, i,
                                i, i);
        values.emplace_back(m_strCDFields[i - 1]);
        values.emplace_back(m_strTrackFields[i - 1]);
        values.emplace_back(static_cast<int64_t>(m_cCDFieldTypes[i - 1]));
        values.emplace_back(static_cast<int64_t>(m_cTrackFieldTypes[i - 1]));
    }
    return ExecuteSQL(sql, values);
}

bool CDataBase::ReadAllCodes()
{
    if (!m_db.IsOpen())
        return false;
    // All 26 are cleared first, so letters missing from the table end up empty.
    for (wxString& c : m_Codes)
        c.clear();
    CDbStatement st(m_db, "SELECT cBuchstabe, szText FROM Kennzeichen");
    while (st.Step())
    {
        wxString letter = st.GetText(0).Upper();
        // Letters are upper-cased first, so "c" lands at index 2; longer texts and non-letters are
        // skipped.
        if (letter.length() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
            m_Codes[letter[0].GetValue() - 'A'] = st.GetText(1);
    }
    // Step also stops on an error; Failed tells that apart from the end of the rows.
    return !st.Failed();
}

bool CDataBase::WriteAllCodes()
{
    if (!m_db.IsOpen())
        return false;
    // The delete and all 26 inserts share one transaction, committed only after every one
    // succeeded.
    CDbTransaction t(m_db);
    if (!ExecuteSQL("DELETE FROM Kennzeichen"))
        return false;
    // All 26 letters are written, empty texts included.
    for (int i = 0; i < 26; ++i)
        if (!ExecuteSQL("INSERT INTO Kennzeichen (cBuchstabe, szText) VALUES (?, ?)",
                        DbValues(wxString(wxUniChar('A' + i)), m_Codes[i])))
            return false;
    return t.Commit();
}

wxString CDataBase::LoadText(unsigned id) const
{
    return MelDbText(id);
}
