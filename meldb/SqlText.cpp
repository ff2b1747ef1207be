/*
 * Joins SQL pieces while keeping each piece's bound values in the same order as its '?' marks.
 */
#include "SqlText.h"

CSqlText& CSqlText::operator+=(const CSqlText& other)
{
    m_strSql += other.m_strSql;
    // Values go after the existing ones, just as the text goes after the existing text, so marks
    // and values stay in step.
    m_Values.insert(m_Values.end(), other.m_Values.begin(), other.m_Values.end());
    return *this;
}

CSqlText& CSqlText::And(const CSqlText& condition)
{
    if (condition.IsEmpty())
        return *this;
    // No leading AND while this text is still empty.
    if (!IsEmpty())
        m_strSql += " AND ";
    return *this += condition;
}

CSqlText operator+(CSqlText left, const CSqlText& right)
{
    left += right;
    return left;
}

// Example: pattern "x IN (%s)" with piece P gives "x IN (", then P with its values, then ")"; a %s
// with no piece left becomes nothing, and a '%' before any other character stays as it is.
CSqlText SqlFormat(const wxString& pattern, std::initializer_list<CSqlText> pieces)
{
    CSqlText out;
    wxString literal;
    auto next = pieces.begin();
    for (size_t i = 0; i < pattern.length(); ++i)
    {
        wxUniChar c = pattern[i];
        if (c == '%' && i + 1 < pattern.length())
        {
            wxUniChar d = pattern[i + 1];
            if (d == '%')
            {
                literal += '%';
                ++i;
                continue;
            }
            if (d == 's')
            {
                // Literal pattern text carries no values, so only the pieces add any.
                out += CSqlText(literal);
                literal.clear();
                if (next != pieces.end())
                    out += *next++;
                ++i;
                continue;
            }
        }
        literal += c;
    }
    out += CSqlText(literal);
    return out;
}
