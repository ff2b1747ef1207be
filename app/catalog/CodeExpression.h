#pragma once

// Code letters of CDs and tracks, and the code expression of a search
// ("A and B or C"). Expressions are stored with the neutral words "and" and
// "or", so a selection saved in one language still reads in the other; the
// German words of older selections are read as well.

#include <wx/string.h>

#include <array>
#include <vector>

enum ECodeOperator : int
{
    CodeNoOperator = -1,
    CodeAnd = 0,
    CodeOr = 1
};

// One letter of an expression and the operator that joins it to the next.
struct SCodeTerm
{
    wxUniChar m_Letter;
    int m_nOperator = CodeNoOperator;
};

constexpr size_t kMaxCodeLetters = 5;

// Reads up to five letters from the left; stops at the first word that is no operator.
std::vector<SCodeTerm> ParseCodeExpression(const wxString& expression);
// The stored form: letters joined by " and " / " or "; a term without an
// operator ends the expression.
wxString BuildCodeExpression(const std::vector<SCodeTerm>& terms);

// The code string of five chosen letters (0 for none) in their order; false
// when a letter is chosen twice.
bool ComposeCodeString(const std::array<wxUniChar, kMaxCodeLetters>& letters, wxString& codes);

// The code texts A to Z of another catalog file; false when it cannot be read.
bool ReadCodesOfCatalog(const wxString& path, std::array<wxString, 26>& codes);
