/*
 * Compiles a LIKE pattern once into items (folded, expanded literals, '%' and '_') and matches
 * texts against them. The constructor also spots the plain "%text%" shape and keeps its needle, so
 * Matches can run a substring search instead of the wildcard walk. Matches chooses a view of the
 * text: ASCII text is folded byte by byte where it lies, other text is first expanded into the
 * member buffer through CGermanReader. Either view goes to MatchItems as a callable indexed by
 * position.
 */
#include "GermanLikePattern.h"

#include "GermanReader.h"

#include <algorithm>

using german::CGermanReader;
using german::FoldAscii;
using german::NextCodePoint;

CGermanLikePattern::CGermanLikePattern(std::string_view pattern, char32_t escape)
    : m_source(pattern), m_escape(escape)
{
    size_t i = 0;
    bool escaped = false;
    while (i < pattern.size())
    {
        size_t start = i;
        char32_t c = NextCodePoint(pattern, i);
        // The escape adds no item of its own; it only marks the next character, so an escaped '%'
        // or '_' becomes a literal and a doubled escape yields one literal escape.
        if (!escaped && escape && c == escape)
        {
            escaped = true;
            continue;
        }
        if (!escaped && (c == U'%' || c == U'_'))
        {
            m_items.push_back({c, c == U'%' ? EKind::kAnyRun : EKind::kOneChar});
            continue;
        }
        // A plain or escaped character: folded and expanded like the text.
        CGermanReader r(pattern.substr(start, i - start), true);
        while (!r.AtEnd())
            m_items.push_back({r.Next(), EKind::kLiteral});
        escaped = false;
    }

    auto isAnyRun = [](const SItem& item) { return item.kind == EKind::kAnyRun; };
    auto firstLiteral = std::find_if_not(m_items.begin(), m_items.end(), isAnyRun);
    auto pastLiterals = std::find_if(firstLiteral, m_items.end(),
                                     [](const SItem& item) { return item.kind != EKind::kLiteral; });
    // True only for the shape '%'+, literal+, '%'+. For "%abc%" firstLiteral is item 1 and
    // pastLiterals item 4; "%abc" and "%a_c%" do not qualify.
    m_contains = firstLiteral != m_items.begin() && firstLiteral != pastLiterals &&
                 std::all_of(pastLiterals, m_items.end(), isAnyRun) && pastLiterals != m_items.end();
    if (!m_contains)
        return;
    for (auto it = firstLiteral; it != pastLiterals; ++it)
        m_needle.push_back(it->c);
    if (std::all_of(m_needle.begin(), m_needle.end(), [](char32_t c) { return c < 0x80; }))
        m_asciiNeedle.assign(m_needle.begin(), m_needle.end());
}

bool CGermanLikePattern::Matches(std::string_view text)
{
    // Plain ASCII text folds byte by byte and expands nothing, so it is
    // matched where it lies; other text is expanded into the buffer first.
    if (german::IsAscii(text))
    {
        if (m_contains)
            return !m_asciiNeedle.empty() && ContainsAscii(text);
        auto folded = [&text](size_t k) { return FoldAscii(static_cast<unsigned char>(text[k])); };
        return MatchItems(folded, text.size());
    }
    m_expanded.clear();
    CGermanReader r(text, true);
    while (!r.AtEnd())
        m_expanded.push_back(r.Next());
    if (m_contains)
        return m_expanded.find(m_needle) != std::u32string::npos;
    auto expanded = [this](size_t k) { return m_expanded[k]; };
    return MatchItems(expanded, m_expanded.size());
}

bool CGermanLikePattern::ContainsAscii(std::string_view text) const
{
    const size_t n = m_asciiNeedle.size();
    if (n > text.size())
        return false;
    // The needle is non-empty here, as Matches checks, and was folded when the pattern was read,
    // so only the text needs folding.
    const char first = m_asciiNeedle[0];
    for (size_t i = 0; i + n <= text.size(); ++i)
    {
        if (static_cast<char>(FoldAscii(static_cast<unsigned char>(text[i]))) != first)
            continue;
        size_t k = 1;
        while (k < n && static_cast<char>(FoldAscii(static_cast<unsigned char>(text[i + k]))) == m_asciiNeedle[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// Wildcard matching that remembers only the last '%': on a mismatch the
// text that '%' covers grows by one and matching resumes behind it. Earlier
// '%' never need to be tried again, so the time stays at most
// pattern length times text length.
template <typename Text> bool CGermanLikePattern::MatchItems(const Text& text, size_t length) const
{
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t pi = 0, ti = 0;
    size_t resumeItem = kNone, resumeText = 0;
    while (ti < length)
    {
        if (pi < m_items.size())
        {
            const SItem& item = m_items[pi];
            if (item.kind == EKind::kAnyRun)
            {
                // A '%' first covers no text; the item behind it and the current text position are
                // kept as the point to back up to.
                resumeItem = ++pi;
                resumeText = ti;
                continue;
            }
            if (item.kind == EKind::kOneChar || item.c == text(ti))
            {
                ++pi;
                ++ti;
                continue;
            }
        }
        // A mismatch, or items used up while text remains, fails at once when no '%' was seen;
        // otherwise the last '%' takes one more character. For "a%c" against "abc": 'a' matches,
        // '%' records item 2 at text 1, 'c' fails on 'b', so 'c' is retried at text 2 and matches.
        if (resumeItem == kNone)
            return false;
        pi = resumeItem;
        ti = ++resumeText;
    }
    // The text is used up, so only trailing '%' items, which may cover nothing, can still be left.
    while (pi < m_items.size() && m_items[pi].kind == EKind::kAnyRun)
        ++pi;
    return pi == m_items.size();
}
