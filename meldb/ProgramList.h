#pragma once

// The named play programs of a CD (text: 1-based track numbers joined by
// ", "), at most one of them the default.

#include <wx/string.h>

#include <vector>

class CCD;

struct CProgram
{
    wxString m_strName;
    wxString m_strProgram;
    bool m_bDefault = false;
};

class CProgramList
{
public:
    int GetCount() const { return static_cast<int>(m_Programs.size()); }
    CProgram* GetAt(int index);
    const CProgram* GetAt(int index) const;
    // The index of the program of that name (any case), -1 for none.
    int Find(const wxString& name) const;

    // Replaces the program of that name (any case; it takes the
    // new spelling) or appends a new one; its index.
    int Store(const wxString& name, const wxString& program);
    bool Delete(int index);
    // The default program's index, -1 when there is none.
    int GetDefault() const;
    // Makes one program the default (-1: none).
    void SetDefault(int index);
    void RemoveAll() { m_Programs.clear(); }

    // Writes the programs of a CD that is in the catalog; false otherwise.
    bool Write(const CCD& cd) const;

    std::vector<CProgram> m_Programs;
};
