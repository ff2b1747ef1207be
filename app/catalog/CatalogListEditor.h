#pragma once

// The rules of the category and medium lists, without a window: which names
// are accepted, and each change written to the catalog at once. A change
// that fails leaves the lists as the catalog file has them.

#include <wx/string.h>

#include <vector>

class CDataBase;

class CCatalogListEditor
{
public:
    explicit CCatalogListEditor(CDataBase& db) : m_db(db) {}
    virtual ~CCatalogListEditor() = default;

    // The names in the catalog's order.
    virtual const std::vector<wxString>& Names() const = 0;
    int Count() const { return static_cast<int>(Names().size()); }
    // The most entries the list takes; 0 for no limit.
    virtual int Limit() const { return 0; }
    bool IsFull() const { return Limit() > 0 && Count() >= Limit(); }

    // 0 when the name may become a new entry (oldName empty) or replace
    // oldName, else the string id of the refusal.
    int CheckName(const wxString& name, const wxString& oldName = wxString()) const;

    bool Add(const wxString& name);
    bool Rename(int index, const wxString& newName);
    // replacement: the name the entry's CDs get instead (empty: none).
    bool Delete(int index, const wxString& replacement);
    // Swaps entries index and index + 1.
    bool MoveDown(int index);
    bool MoveUp(int index) { return index > 0 && MoveDown(index - 1); }

    // Adds the entries of another catalog file that this one lacks, in that
    // file's order, never beyond the limit. -1 when the file cannot be
    // opened, else the number added; limitReached tells whether some were left out.
    int Import(const wxString& path, bool* limitReached = nullptr);

protected:
    virtual long IdOf(const wxString& name) const = 0;
    virtual int ExistsMessage() const = 0;
    virtual bool DoAdd(const wxString& name) = 0;
    virtual bool DoRename(const wxString& oldName, const wxString& newName, int index) = 0;
    virtual bool DoDelete(const wxString& name, const wxString& replacement, int index) = 0;
    virtual bool DoSwap(int index) = 0;
    virtual bool Reread() = 0;
    virtual std::vector<wxString> NamesOf(CDataBase& other) const = 0;

    CDataBase& m_db;
};

class CCategoryListEditor : public CCatalogListEditor
{
public:
    using CCatalogListEditor::CCatalogListEditor;
    const std::vector<wxString>& Names() const override;
    int Limit() const override;

protected:
    long IdOf(const wxString& name) const override;
    int ExistsMessage() const override { return 53; }
    bool DoAdd(const wxString& name) override;
    bool DoRename(const wxString& oldName, const wxString& newName, int index) override;
    bool DoDelete(const wxString& name, const wxString& replacement, int index) override;
    bool DoSwap(int index) override;
    bool Reread() override;
    std::vector<wxString> NamesOf(CDataBase& other) const override;
};

class CMediaListEditor : public CCatalogListEditor
{
public:
    using CCatalogListEditor::CCatalogListEditor;
    const std::vector<wxString>& Names() const override;

protected:
    long IdOf(const wxString& name) const override;
    int ExistsMessage() const override { return 392; }
    bool DoAdd(const wxString& name) override;
    bool DoRename(const wxString& oldName, const wxString& newName, int index) override;
    bool DoDelete(const wxString& name, const wxString& replacement, int index) override;
    bool DoSwap(int index) override;
    bool Reread() override;
    std::vector<wxString> NamesOf(CDataBase& other) const override;
};
