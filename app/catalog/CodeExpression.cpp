/*
 * Parses and builds code-search expressions made of letters joined by operator words. Also
 * composes a code string from chosen letters and reads the code texts of another catalog file. The
 * parser accepts "and", "und", "or" and "oder" in any case, while the builder writes only "and"
 * and "or". Both stop after kMaxCodeLetters terms.
 */
#include "catalog/CodeExpression.h"

#include "DataBase.h"

namespace
{
// The operator word at the start of text, in either language; its length in len.
int OperatorAt(const wxString& text, size_t& len)
{
    struct SWord
    {
        const char* word;
        int op;
    };
    static const SWord kWords[] = {{"and", CodeAnd}, {"und", CodeAnd}, {"oder", CodeOr}, {"or", CodeOr}};
    for (const SWord& w : kWords)
    {
        const wxString word(w.word);
        // The word must be followed by a space or the end of the text, so "orange" is not taken as
        // "or".
        if (text.Lower().StartsWith(word) && (text.length() == word.length() || text[word.length()] == ' '))
        {
            len = word.length();
            return w.op;
        }
    }
    return CodeNoOperator;
}
} // namespace

std::vector<SCodeTerm> ParseCodeExpression(const wxString& expression)
{
    std::vector<SCodeTerm> terms;
    wxString rest = expression;
    while (!rest.empty() && terms.size() < kMaxCodeLetters)
    {
        SCodeTerm term;
        // The letter is raised, and Mid(2) skips it and one following space. Trace for "a und B":
        // the first term is 'A' with rest "und B"; Mid(4) leaves "B"; the second term is 'B' with
        // no operator, giving A-and-B.
        term.m_Letter = wxString(rest[0]).Upper()[0];
        rest = rest.Mid(2);
        size_t len = 0;
        term.m_nOperator = OperatorAt(rest, len);
        terms.push_back(term);
        if (term.m_nOperator == CodeNoOperator)
            break;
        rest = rest.Mid(len + 1);
    }
    // An operator with no letter after it joins nothing.
    if (!terms.empty())
        terms.back().m_nOperator = CodeNoOperator;
    return terms;
}

wxString BuildCodeExpression(const std::vector<SCodeTerm>& terms)
{
    wxString expression;
    for (size_t i = 0; i < terms.size() && i < kMaxCodeLetters; ++i)
    {
        expression += terms[i].m_Letter;
        // Output stops at the last term or at a term without an operator: A(no operator) followed
        // by B gives "A".
        if (i + 1 >= terms.size() || terms[i].m_nOperator == CodeNoOperator)
            break;
        // Any operator other than CodeOr is written as " and ".
        expression += terms[i].m_nOperator == CodeOr ? " or " : " and ";
    }
    return expression;
}

bool ComposeCodeString(const std::array<wxUniChar, kMaxCodeLetters>& letters, wxString& codes)
{
    wxString composed;
    for (wxUniChar letter : letters)
    {
        if (letter == 0)
            continue;
        // On a duplicate, returns before the assignment below, so codes stays unchanged.
        if (composed.Find(letter) != wxNOT_FOUND)
            return false;
        composed += letter;
    }
    codes = composed;
    return true;
}

bool ReadCodesOfCatalog(const wxString& path, std::array<wxString, 26>& codes)
{
    CDataBase other;
    // Reads into a local catalog object. On any failure the caller's array is left untouched.
    if (path.empty() || !other.Open(path, 1, 0) || !other.ReadAllCodes())
        return false;
    codes = other.m_Codes;
    return true;
}
