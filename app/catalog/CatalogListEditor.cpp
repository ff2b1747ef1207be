/*
 * Keeps a catalog's category or medium list in step with its file. The base class checks indexes
 * and names, then calls one Do* step that writes the change; when that write fails it calls
 * Reread, so the in-memory list again matches the file. The category and media subclasses map
 * these steps onto the database's own calls and name lists, and only categories have a limit.
 * Import opens a second catalog, copies its names out, closes it, and then adds each missing name
 * through the same DoAdd path.
 */
#include "catalog/CatalogListEditor.h"

#include "DataBase.h"

namespace
{
// Message that an empty name gets.
constexpr int kEnterName = 39600;
} // namespace

int CCatalogListEditor::CheckName(const wxString& name, const wxString& oldName) const
{
    // Strip returns a trimmed copy, so a name made only of spaces is refused like an empty one.
    if (name.Strip(wxString::both).empty())
        return kEnterName;
    const long id = IdOf(name);
    // An id of 0 means no entry has this name yet, so the name may be used.
    if (id == 0)
        return 0;
    // Keeping its own name, or only changing its case, is no clash.
    if (!oldName.empty() && (name == oldName || id == IdOf(oldName)))
        return 0;
    return ExistsMessage();
}

bool CCatalogListEditor::Add(const wxString& name)
{
    // Fullness is tested before the name, so a full list refuses even a valid name.
    if (IsFull() || CheckName(name) != 0)
        return false;
    if (DoAdd(name))
        return true;
    Reread();
    return false;
}

bool CCatalogListEditor::Rename(int index, const wxString& newName)
{
    if (index < 0 || index >= Count())
        return false;
    // This is a copy, not a reference: the category DoRename overwrites Names()[index], which
    // would otherwise change oldName under it.
    const wxString oldName = Names()[index];
    if (CheckName(newName, oldName) != 0)
        return false;
    if (DoRename(oldName, newName, index))
        return true;
    Reread();
    return false;
}

bool CCatalogListEditor::Delete(int index, const wxString& replacement)
{
    if (index < 0 || index >= Count())
        return false;
    if (DoDelete(Names()[index], replacement, index))
        return true;
    // Never shift the lists past an entry the file still holds.
    Reread();
    return false;
}

bool CCatalogListEditor::MoveDown(int index)
{
    // The next entry must exist too; with 3 entries, only 0 and 1 may move down.
    if (index < 0 || index + 1 >= Count())
        return false;
    if (DoSwap(index))
        return true;
    Reread();
    return false;
}

int CCatalogListEditor::Import(const wxString& path, bool* limitReached)
{
    if (limitReached)
        *limitReached = false;
    std::vector<wxString> theirs;
    {
        CDataBase other;
        // The other catalog lives in its own scope, so it is closed before anything is written to
        // this one.
        if (path.empty() || !other.Open(path, 1, 0))
            return -1;
        theirs = NamesOf(other);
        other.Close();
    }
    int added = 0;
    for (const wxString& name : theirs)
    {
        // Blank names and names this catalog already has are skipped and not counted.
        if (name.Strip(wxString::both).empty() || IdOf(name) != 0)
            continue;
        // This is checked before each add: with a limit of 5 and 4 entries, one name is added and
        // the next one sets limitReached.
        if (IsFull())
        {
            if (limitReached)
                *limitReached = true;
            break;
        }
        // A failed write stops the import, and the count returned covers only the entries written
        // before it.
        if (!DoAdd(name))
        {
            Reread();
            break;
        }
        ++added;
    }
    return added;
}

// ---- categories -------------------------------------------------------------------

const std::vector<wxString>& CCategoryListEditor::Names() const
{
    return m_db.m_CategoryNames;
}

int CCategoryListEditor::Limit() const
{
    return kMaxCategories;
}

long CCategoryListEditor::IdOf(const wxString& name) const
{
    return m_db.GetIDFromCategory(name);
}

bool CCategoryListEditor::DoAdd(const wxString& name)
{
    return m_db.AddCategory(name);
}

bool CCategoryListEditor::DoRename(const wxString& oldName, const wxString& newName, int index)
{
    if (!m_db.UpdateCategory(oldName, newName))
        return false;
    // The library renames in the file only; the list follows here.
    m_db.m_CategoryNames[index] = newName;
    return true;
}

bool CCategoryListEditor::DoDelete(const wxString& name, const wxString& replacement, int index)
{
    if (!m_db.DeleteCategory(name, replacement, index))
        return false;
    // The library leaves its lists alone on a delete: the entry goes here.
    m_db.m_CategoryIDs.erase(m_db.m_CategoryIDs.begin() + index);
    // IDs and names are erased at the same index so that the two lists stay parallel.
    m_db.m_CategoryNames.erase(m_db.m_CategoryNames.begin() + index);
    return true;
}

bool CCategoryListEditor::DoSwap(int index)
{
    return m_db.SwapCategories(index);
}

bool CCategoryListEditor::Reread()
{
    return m_db.ReadAllCategories();
}

std::vector<wxString> CCategoryListEditor::NamesOf(CDataBase& other) const
{
    other.ReadAllCategories();
    // The names are read into the other catalog's own list and returned by value, so they outlive
    // its Close.
    return other.m_CategoryNames;
}

// ---- media ------------------------------------------------------------------------

const std::vector<wxString>& CMediaListEditor::Names() const
{
    // Media do not override Limit, so IsFull is always false for them, and Add and Import never
    // stop at a limit.
    return m_db.m_MediaNames;
}

long CMediaListEditor::IdOf(const wxString& name) const
{
    return m_db.GetIDFromMedium(name);
}

bool CMediaListEditor::DoAdd(const wxString& name)
{
    return m_db.AddMedium(name);
}

// The index goes unused here: unlike the category rename, nothing here writes m_MediaNames.
bool CMediaListEditor::DoRename(const wxString& oldName, const wxString& newName, int)
{
    return m_db.EditMedium(oldName, newName);
}

bool CMediaListEditor::DoDelete(const wxString& name, const wxString& replacement, int)
{
    return m_db.DeleteMedium(name, replacement);
}

bool CMediaListEditor::DoSwap(int index)
{
    return m_db.SwapMedium(index);
}

bool CMediaListEditor::Reread()
{
    return m_db.ReadAllMedia();
}

std::vector<wxString> CMediaListEditor::NamesOf(CDataBase& other) const
{
    other.ReadAllMedia();
    return other.m_MediaNames;
}
