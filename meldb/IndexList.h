#pragma once

// Named positions (indexes) on a CD, in the order they were added.

#include <wx/string.h>

#include <vector>

class CCD;

struct CIndex
{
    wxString m_strName;
    long m_dwPosition = 0; // ms on the disc
};

class CIndexList
{
public:
    int GetCount() const { return static_cast<int>(m_Indexes.size()); }
    CIndex* GetAt(int index);
    const CIndex* GetAt(int index) const;
    void Add(const wxString& name, long position);
    void RemoveAll() { m_Indexes.clear(); }

    // Writes the indexes of a CD that is in the catalog; false otherwise.
    bool Write(const CCD& cd) const;

    std::vector<CIndex> m_Indexes;
};
