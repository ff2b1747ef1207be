#pragma once

// A query the user typed, run on the catalog through the read-only free SQL:
// only one SELECT that returns rows; the result as texts.

#include <wx/string.h>

#include <vector>

class CDataBase;

struct SSqlResult
{
    std::vector<wxString> m_Columns;
    std::vector<std::vector<wxString>> m_Rows;
};

enum ESqlRun
{
    SqlNothing,   // an empty statement: nothing happens
    SqlNotSelect, // it does not begin with SELECT
    SqlRefused,   // the catalog refused it (the error text says why)
    SqlNoRows,    // it found nothing
    SqlRows       // the result holds the rows
};

// result is only filled for SqlRows; error only for SqlRefused.
ESqlRun RunSqlQuery(CDataBase& db, const wxString& statement, SSqlResult& result, wxString& error);
