// The catalog's lists (categories, media, CD sets, artists) and the lookups
// and changes on them.

#include "DataBase.h"

#include "DbStatement.h"
#include "DbTransaction.h"
#include "GermanCollate.h"

#include <wx/ctrlsub.h>

#include <utility>

namespace
{
// Client data of combo-box entries: the id, carried in the pointer.
void* IdData(long id)
{
    // The id travels as the pointer value itself and no memory is owned, so readers cast the
    // client data back to an integer instead of dereferencing it.
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

// Fills two parallel vectors from a two-column query, id in column 0 and name in column 1, so
// ids[i] belongs to names[i]. Both are emptied first, so a closed connection leaves them empty and
// a failed statement can leave them partly filled, with false returned in both cases.
bool ReadNamedList(CDbConnection& db, const wxString& sql, std::vector<long>& ids, std::vector<wxString>& names)
{
    ids.clear();
    names.clear();
    if (!db.IsOpen())
        return false;
    CDbStatement st(db, sql);
    while (st.Step())
    {
        ids.push_back(static_cast<long>(st.GetInt(0)));
        names.push_back(st.GetText(1));
    }
    // A statement that never prepared, or that stopped on an error, gives false even when some
    // rows were already read.
    return st.IsValid() && !st.Failed();
}
} // namespace

bool CDataBase::ReadAllCategories()
{
    // The id breaks ties between equal positions, so the cached order is stable and matches the
    // order that SwapPositions rewrites.
    return ReadNamedList(m_db, "SELECT IDKategorie, szKategorie FROM Kategorie ORDER BY nPosition, IDKategorie",
                         m_CategoryIDs, m_CategoryNames);
}

bool CDataBase::ReadAllMedia()
{
    return ReadNamedList(m_db, "SELECT IDMedium, szMedium FROM Medium ORDER BY nPosition, IDMedium", m_MediaIDs,
                         m_MediaNames);
}

wxString CDataBase::GetCategoryFromID(long id) const
{
    // Searches the cached lists, not the database, so an unknown id or a list not yet read gives
    // an empty name.
    for (size_t i = 0; i < m_CategoryIDs.size(); ++i)
        if (m_CategoryIDs[i] == id)
            return m_CategoryNames[i];
    return wxString();
}

wxString CDataBase::GetMediumFromID(long id) const
{
    for (size_t i = 0; i < m_MediaIDs.size(); ++i)
        if (m_MediaIDs[i] == id)
            return m_MediaNames[i];
    return wxString();
}

// Returns the lowest id whose name equals the text exactly. It returns 0 on a closed catalog, a
// failed bind or no match, so 0 serves as "none". Table and column names are formatted into the
// SQL text, so only fixed names may be passed.
long CDataBase::IdOfName(const char* table, const char* idColumn, const char* nameColumn, const wxString& name) const
{
    if (!m_db.IsOpen())
        return 0;
    // Kept on the connection: storing a CD looks up its artist every time.
    CDbStatement st = m_db.Statement(
        wxString::Format("SELECT %s FROM %s WHERE %s = ? ORDER BY %s LIMIT 1", idColumn, table, nameColumn, idColumn));
    if (!st.Bind(DbValues(name)) || !st.Step())
        return 0;
    return static_cast<long>(st.GetInt(0));
}

long CDataBase::GetIDFromCategory(const wxString& name) const
{
    return IdOfName("Kategorie", "IDKategorie", "szKategorie", name);
}

long CDataBase::GetIDFromMedium(const wxString& name) const
{
    return IdOfName("Medium", "IDMedium", "szMedium", name);
}

long CDataBase::GetIDFromArtist(const wxString& name, bool* created)
{
    if (created)
        *created = false;
    // An artist without a name is an artist all the same (a row with an
    // empty name), so that lists joining CDs and artists still show the CD.
    long id = IdOfName("Artist", "IDArtist", "szArtistName", name);
    // A found id returns at once. A closed or read-only catalog returns 0 instead of creating the
    // artist.
    if (id != 0 || !m_db.IsOpen() || m_db.IsReadOnly())
        return id;
    // An empty name gets a single space as its sort key, so the stored key is never empty.
    wxString sortKey = name.empty() ? wxString(" ") : name;
    if (!ExecuteSQL("INSERT INTO Artist (szArtistName, sSortKey) VALUES (?, ?)", DbValues(name, sortKey)))
        return 0;
    if (created)
        *created = true;
    // Read right after the insert on the same connection, so this is the new artist row's id.
    return static_cast<long>(m_db.LastInsertId());
}

long CDataBase::GetIDFromCDSet(const wxString& name, bool* created)
{
    if (created)
        *created = false;
    // Unlike an artist, an empty set name means no set: it gives 0 and never creates a row.
    if (name.empty())
        return 0;
    long id = IdOfName("CDSet", "IDCDSet", "szCDSetName", name);
    if (id != 0 || !m_db.IsOpen() || m_db.IsReadOnly())
        return id;
    if (!ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES (?)", DbValues(name)))
        return 0;
    if (created)
        *created = true;
    return static_cast<long>(m_db.LastInsertId());
}

// Returns 1 and sets fullName to the first name, in ORDER BY szArtistName order, that starts with
// the typed text once both are case-folded. Otherwise it returns 0 and leaves fullName unchanged.
int CDataBase::FindArtist(const wxString& text, wxString& fullName)
{
    if (text.empty() || !m_db.IsOpen())
        return 0;
    // LIKE narrows by the German rule; the prefix itself must match as typed
    // (case aside), because the completion keeps the typed characters.
    wxString pattern;
    // Escapes LIKE wildcards so that typed characters match literally. For example, "AC_D" becomes
    // "AC\_D", and with the appended % it matches only names that begin with "AC_D".
    for (wxUniChar c : text)
    {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    CDbStatement st(m_db, "SELECT szArtistName FROM Artist WHERE szArtistName LIKE ? ESCAPE '\\' "
                          "ORDER BY szArtistName");
    if (!st.Bind(DbValues(pattern + "%")))
        return 0;
    // LIKE may let through more names than the typed prefix allows, so each candidate is checked
    // again against the folded typed text, and the first one that passes is taken.
    const std::u32string prefix = CaseFold(text.utf8_string());
    while (st.Step())
    {
        wxString name = st.GetText(0);
        if (CaseFold(name.utf8_string()).starts_with(prefix))
        {
            fullName = name;
            return 1;
        }
    }
    return 0;
}

// Gives the lowest id of a CD that already uses this archive number, or 0 for an empty number or
// no such CD.
long CDataBase::CheckArchiveNumber(const wxString& number)
{
    if (number.empty())
        return 0;
    return AbfrageInt("SELECT IDCD FROM CD WHERE szArchivNummer = ? ORDER BY IDCD LIMIT 1", DbValues(number));
}

// ---- CDs of an artist ---------------------------------------------------------

bool CDataBase::DeleteAllCDsFromArtist(long artistId)
{
    if (!m_db.IsOpen())
        return false;
    // Every early return skips Commit, so none of the deletions below are committed when one step
    // fails.
    CDbTransaction t(m_db);
    const char* cdsOfArtist = "(SELECT IDCD FROM CD WHERE IDArtist = ?)";
    // These rows are deleted before the CDs because they find their CDs through the subquery on
    // CD.IDArtist. Once the CD rows are gone, that subquery matches nothing.
    for (const char* table : {"Lied", "Identity", "VerlieheneCDs", "Programm", "Indexmarke"})
        if (!ExecuteSQL(wxString::Format("DELETE FROM %s WHERE IDCD IN %s", table, cdsOfArtist), DbValues(artistId)))
            return false;
    // Queue names its CD in Q_lIDCD rather than IDCD, so it needs its own statement.
    if (!ExecuteSQL(wxString::Format("DELETE FROM Queue WHERE Q_lIDCD IN %s", cdsOfArtist), DbValues(artistId)) ||
        !ExecuteSQL("DELETE FROM CD WHERE IDArtist = ?", DbValues(artistId)))
        return false;
    // The artist goes too, unless tracks of other CDs still name it.
    if (!ExecuteSQL("DELETE FROM Artist WHERE IDArtist = ? AND NOT EXISTS (SELECT 1 FROM Lied WHERE IDArtist = ?)",
                    DbValues(artistId, artistId)))
        return false;
    return t.Commit();
}

// ---- categories -----------------------------------------------------------------

bool CDataBase::DeleteAllCategories()
{
    if (!m_db.IsOpen())
        return false;
    CDbTransaction t(m_db);
    // CDs get category 0, the value that id lookups use for none. The caches are cleared only
    // after the commit, so a failure leaves them as they were.
    if (!ExecuteSQL("DELETE FROM Kategorie") || !ExecuteSQL("UPDATE CD SET IDKategorie = 0") || !t.Commit())
        return false;
    m_CategoryIDs.clear();
    m_CategoryNames.clear();
    return true;
}

// Returns true if the category already exists. Otherwise it creates the category only when create
// is nonzero, so create 0 with an unknown name gives false.
bool CDataBase::CreateCategory(const wxString& name, int create)
{
    if (GetIDFromCategory(name) != 0)
        return true;
    return create && AddCategory(name);
}

bool CDataBase::CreateMedium(const wxString& name, int create)
{
    if (GetIDFromMedium(name) != 0)
        return true;
    return create && AddMedium(name);
}

bool CDataBase::AddCategory(const wxString& name)
{
    // Places the new entry last: one past the highest position, or 1 in an empty table. With
    // positions 1, 2 and 5 it gets 6. The cache is appended to match.
    if (!ExecuteSQL("INSERT INTO Kategorie (szKategorie, nPosition) "
                    "VALUES (?, (SELECT IFNULL(MAX(nPosition), 0) + 1 FROM Kategorie))",
                    DbValues(name)))
        return false;
    m_CategoryIDs.push_back(static_cast<long>(m_db.LastInsertId()));
    m_CategoryNames.push_back(name);
    return true;
}

bool CDataBase::UpdateCategory(const wxString& oldName, const wxString& newName)
{
    long id = GetIDFromCategory(oldName);
    // The row is found by its old name, so an unknown old name gives false without touching the
    // database.
    if (id == 0 || !ExecuteSQL("UPDATE Kategorie SET szKategorie = ? WHERE IDKategorie = ?", DbValues(newName, id)))
        return false;
    return true;
}

bool CDataBase::DeleteCategory(const wxString& name, const wxString& replacement, int /*index*/)
{
    long id = GetIDFromCategory(name);
    if (id == 0)
        return false;
    // An empty or unknown replacement, or the category itself, becomes 0, so its CDs end up
    // without a category rather than pointing at the deleted row.
    long newId = replacement.empty() ? 0 : GetIDFromCategory(replacement);
    if (newId == id)
        newId = 0;
    CDbTransaction t(m_db);
    // The reassignment and the delete share one transaction, so CDs cannot end up pointing at a
    // deleted category.
    if (!ExecuteSQL("UPDATE CD SET IDKategorie = ? WHERE IDKategorie = ?", DbValues(newId, id)) ||
        !ExecuteSQL("DELETE FROM Kategorie WHERE IDKategorie = ?", DbValues(id)))
        return false;
    return t.Commit();
}

bool CDataBase::SwapPositions(const char* table, const char* idColumn, std::vector<long>& ids,
                              std::vector<wxString>& names, int n)
{
    // n must name an item that has a successor. With three items, only 0 and 1 are accepted.
    if (n < 0 || n + 1 >= static_cast<int>(ids.size()) || !m_db.IsOpen())
        return false;
    // Positions are rewritten from the list's order, so gaps and equal
    // positions of older files sort out on the first swap.
    std::swap(ids[n], ids[n + 1]);
    CDbTransaction t(m_db);
    bool ok = true;
    // Every row gets position i+1 from the new order. Ids [7,3,9] with n=0 become [3,7,9], giving
    // 3→1, 7→2 and 9→3.
    for (size_t i = 0; ok && i < ids.size(); ++i)
        ok = ExecuteSQL(wxString::Format("UPDATE %s SET nPosition = ? WHERE %s = ?", table, idColumn),
                        DbValues(static_cast<long>(i + 1), ids[i]));
    if (!ok || !t.Commit())
    {
        // On failure the id swap is undone so that the cached ids still line up with the names.
        // The names are swapped only after a successful commit.
        std::swap(ids[n], ids[n + 1]);
        return false;
    }
    std::swap(names[n], names[n + 1]);
    return true;
}

bool CDataBase::SwapCategories(int n)
{
    return SwapPositions("Kategorie", "IDKategorie", m_CategoryIDs, m_CategoryNames, n);
}

// ---- media ------------------------------------------------------------------------

bool CDataBase::AddMedium(const wxString& name)
{
    if (!ExecuteSQL("INSERT INTO Medium (szMedium, nPosition) "
                    "VALUES (?, (SELECT IFNULL(MAX(nPosition), 0) + 1 FROM Medium))",
                    DbValues(name)))
        return false;
    m_MediaIDs.push_back(static_cast<long>(m_db.LastInsertId()));
    m_MediaNames.push_back(name);
    return true;
}

bool CDataBase::EditMedium(const wxString& oldName, const wxString& newName)
{
    long id = GetIDFromMedium(oldName);
    if (id == 0 || !ExecuteSQL("UPDATE Medium SET szMedium = ? WHERE IDMedium = ?", DbValues(newName, id)))
        return false;
    // The cached name is updated in place, so combo boxes filled later show the new name.
    for (size_t i = 0; i < m_MediaIDs.size(); ++i)
        if (m_MediaIDs[i] == id)
            m_MediaNames[i] = newName;
    return true;
}

bool CDataBase::DeleteMedium(const wxString& name, const wxString& replacement)
{
    long id = GetIDFromMedium(name);
    if (id == 0)
        return false;
    long newId = replacement.empty() ? 0 : GetIDFromMedium(replacement);
    if (newId == id)
        newId = 0;
    CDbTransaction t(m_db);
    if (!ExecuteSQL("UPDATE CD SET IDMedium = ? WHERE IDMedium = ?", DbValues(newId, id)) ||
        !ExecuteSQL("DELETE FROM Medium WHERE IDMedium = ?", DbValues(id)) || !t.Commit())
        return false;
    // The cached entry is removed only after the commit. The first match is enough because the
    // loop stops there.
    for (size_t i = 0; i < m_MediaIDs.size(); ++i)
        if (m_MediaIDs[i] == id)
        {
            m_MediaIDs.erase(m_MediaIDs.begin() + i);
            m_MediaNames.erase(m_MediaNames.begin() + i);
            break;
        }
    return true;
}

bool CDataBase::SwapMedium(int n)
{
    return SwapPositions("Medium", "IDMedium", m_MediaIDs, m_MediaNames, n);
}

// ---- combo boxes ----------------------------------------------------------------

void CDataBase::AddCategoriesToComboBox(wxItemContainer* box, int addEmpty)
{
    if (!box)
        return;
    // The leading empty entry carries id 0, the same value the lookups use for none.
    if (addEmpty)
        box->Append(wxString(), IdData(0));
    for (size_t i = 0; i < m_CategoryNames.size(); ++i)
        box->Append(m_CategoryNames[i], IdData(m_CategoryIDs[i]));
}

void CDataBase::AddMediaToComboBox(wxItemContainer* box, int addEmpty)
{
    if (!box)
        return;
    if (addEmpty)
        box->Append(wxString(), IdData(0));
    for (size_t i = 0; i < m_MediaNames.size(); ++i)
        box->Append(m_MediaNames[i], IdData(m_MediaIDs[i]));
}

void CDataBase::AddCodesToComboBox(wxItemContainer* box, int addEmpty)
{
    if (!box)
        return;
    if (addEmpty)
        box->Append(wxString(), IdData(0));
    // The codes stand for the letters A to Z, and the client data is the letter's character code.
    // Index 2 becomes 'C' (67) and is shown as "C: text". Empty codes are skipped.
    for (int i = 0; i < 26; ++i)
        if (!m_Codes[i].empty())
            box->Append(wxString::Format("%c: %s", 'A' + i, m_Codes[i]), IdData('A' + i));
}

void CDataBase::AddCDSetsToComboBox(wxItemContainer* box)
{
    if (!box || !m_db.IsOpen())
        return;
    // Read from the database rather than from a cache, so sets just created by GetIDFromCDSet
    // appear. Sets with an empty name are left out.
    CDbStatement st(m_db, "SELECT IDCDSet, szCDSetName FROM CDSet WHERE szCDSetName <> '' ORDER BY szCDSetName");
    while (st.Step())
        box->Append(st.GetText(1), IdData(static_cast<long>(st.GetInt(0))));
}
