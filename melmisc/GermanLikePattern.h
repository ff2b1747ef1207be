#pragma once

// A LIKE pattern of the German rule (GermanCollate.h), compiled once and
// then matched against many texts: the catalog's LIKE keeps one for every
// run of a statement instead of reading the pattern again on every row.
// '%' is any run, '_' one character of the expanded text; escape (0 none)
// makes the next pattern character literal. Not for use by two threads at
// once (it keeps a buffer for expanded texts).

#include <string>
#include <string_view>
#include <vector>

class CGermanLikePattern
{
public:
    CGermanLikePattern(std::string_view pattern, char32_t escape = 0);

    bool Matches(std::string_view text);
    // Whether the pattern was compiled from exactly this pattern and escape.
    bool IsFor(std::string_view pattern, char32_t escape) const
    {
        return escape == m_escape && pattern == m_source;
    }

private:
    enum class EKind : char
    {
        kLiteral,
        kAnyRun, // '%'
        kOneChar, // '_'
    };
    struct SItem
    {
        char32_t c;
        EKind kind;
    };

    template <typename Text> bool MatchItems(const Text& text, size_t length) const;
    bool ContainsAscii(std::string_view text) const;

    std::string m_source;
    char32_t m_escape;
    std::vector<SItem> m_items;
    // "%text%" with no other wildcard: a plain substring search for m_needle
    // (folded and expanded); m_asciiNeedle holds it when it is all ASCII.
    bool m_contains = false;
    std::u32string m_needle;
    std::string m_asciiNeedle;
    std::u32string m_expanded; // buffer for texts that are not plain ASCII
};
