#include "Wildmat.h"

#include <string>

namespace
{
// Besides match and no match: the text ran out, so no later start of a "*"
// can match either; this keeps patterns with many stars from taking
// exponential time.
enum EMatch
{
    kNoMatch = 0,
    kMatch = 1,
    kAbort = -1,
};

using Text = std::u32string;
using Iterator = Text::const_iterator;

EMatch Match(Iterator text, Iterator textEnd, Iterator pattern, Iterator patternEnd);

EMatch StarMatch(Iterator text, Iterator textEnd, Iterator pattern, Iterator patternEnd)
{
    for (; text != textEnd; ++text)
    {
        EMatch result = Match(text, textEnd, pattern, patternEnd);
        if (result != kNoMatch)
            return result;
    }
    return kAbort;
}

// Matches c against the set that starts after "["; pattern moves to its "]".
// False also when the set has no closing "]".
bool MatchSet(char32_t c, Iterator& pattern, Iterator patternEnd, bool& closed)
{
    bool inverted = pattern != patternEnd && *pattern == U'!';
    if (inverted)
        ++pattern;
    bool found = false;
    closed = false;
    char32_t previous = 0;
    bool hasPrevious = false;
    for (; pattern != patternEnd; ++pattern)
    {
        if (*pattern == U']')
        {
            closed = true;
            break;
        }
        if (*pattern == U'-' && hasPrevious && pattern + 1 != patternEnd && pattern[1] != U']')
        {
            ++pattern;
            if (previous <= c && c <= *pattern)
                found = true;
            hasPrevious = false;
            continue;
        }
        if (*pattern == c)
            found = true;
        previous = *pattern;
        hasPrevious = true;
    }
    return closed && found != inverted;
}

EMatch Match(Iterator text, Iterator textEnd, Iterator pattern, Iterator patternEnd)
{
    for (; pattern != patternEnd; ++pattern, ++text)
    {
        if (*pattern == U'*')
        {
            // Stars in a row are one star: each may match the empty rest.
            while (pattern + 1 != patternEnd && pattern[1] == U'*')
                ++pattern;
            if (pattern + 1 == patternEnd)
                return kMatch;
            return StarMatch(text, textEnd, pattern + 1, patternEnd);
        }
        if (text == textEnd)
            return kAbort;
        switch (*pattern)
        {
        case U'?':
            break;
        case U'[':
        {
            bool closed = false;
            ++pattern;
            if (!MatchSet(*text, pattern, patternEnd, closed))
                return kNoMatch;
            break;
        }
        case U'\\':
            ++pattern;
            if (pattern == patternEnd || *pattern != *text)
                return kNoMatch;
            break;
        default:
            if (*pattern != *text)
                return kNoMatch;
        }
    }
    return text == textEnd ? kMatch : kNoMatch;
}

Text ToText(const wxString& s)
{
    Text text;
    text.reserve(s.length());
    for (wxUniChar c : s)
        text.push_back(static_cast<char32_t>(c.GetValue()));
    return text;
}
} // namespace

int wildmat(const wxString& text, const wxString& pattern)
{
    if (pattern.empty())
        return 1;
    Text t = ToText(text), p = ToText(pattern);
    return Match(t.begin(), t.end(), p.begin(), p.end()) == kMatch ? 1 : 0;
}

int Star(const wxString& text, const wxString& pattern)
{
    Text t = ToText(text), p = ToText(pattern);
    return StarMatch(t.begin(), t.end(), p.begin(), p.end()) == kMatch ? 1 : 0;
}
