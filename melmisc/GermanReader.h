#pragma once

// The German rule's view of UTF-8 text, shared by the collation and the
// LIKE: code points case-folded, umlauts and ß expanded into two letters.
// Internal to melmisc.

#include <cwctype>
#include <string_view>

namespace german
{
// Decodes one UTF-8 code point; invalid bytes stand for themselves (Latin-1),
// so damaged text still compares in a stable order.
inline char32_t NextCodePoint(std::string_view s, size_t& i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c < 0x80 || extra == 0 || i + extra >= s.size())
    {
        ++i;
        return c;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
    {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
        {
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

inline char32_t FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

inline char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return FoldAscii(static_cast<unsigned char>(c));
    // Latin-1 capitals fold without the help of the C library, whose tables
    // depend on the process locale.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x1E9E) // capital sharp s
        return U'ß';
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
}

// Walks a text as the German rule sees it: case-folded, and with expand
// umlauts and ß as two letters.
class CGermanReader
{
public:
    CGermanReader(std::string_view s, bool expand) : m_s(s), m_expand(expand) {}

    bool AtEnd() const { return m_pending == 0 && m_pos >= m_s.size(); }

    // The next folded character; 0 at the end.
    char32_t Next()
    {
        if (m_pending)
        {
            char32_t c = m_pending;
            m_pending = 0;
            return c;
        }
        if (m_pos >= m_s.size())
            return 0;
        char32_t c = Fold(NextCodePoint(m_s, m_pos));
        if (!m_expand)
            return c;
        switch (c)
        {
        case U'ä':
            m_pending = U'e';
            return U'a';
        case U'ö':
            m_pending = U'e';
            return U'o';
        case U'ü':
            m_pending = U'e';
            return U'u';
        case U'ß':
            m_pending = U's';
            return U's';
        default:
            return c;
        }
    }

private:
    std::string_view m_s;
    size_t m_pos = 0;
    char32_t m_pending = 0;
    bool m_expand;
};

// Whether every byte is ASCII: such a text folds byte by byte and never expands.
inline bool IsAscii(std::string_view s)
{
    unsigned char any = 0;
    for (char c : s)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}
} // namespace german
