#pragma once

// The category and the medium of a CD: names the program sets and reads;
// the library finds the ids when the CD is stored.

#include <wx/string.h>

struct CCategory
{
    long m_lID = 0;
    wxString m_strName;
};

struct CMedium
{
    long m_lID = 0;
    wxString m_strName;
};

// The identity text of the physical disc a CD record stands for.
struct CIdentity
{
    wxString m_szIdentity;
};
