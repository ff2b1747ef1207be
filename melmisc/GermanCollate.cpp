#include "GermanCollate.h"

#include <sqlite3.h>

#include <cwctype>
#include <string>
#include <vector>

namespace
{
// Decodes one UTF-8 code point; invalid bytes stand for themselves (Latin-1),
// so damaged text still compares in a stable order.
char32_t NextCodePoint(std::string_view s, size_t& i)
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

char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Latin-1 capitals fold without the help of the C library, whose tables
    // depend on the process locale.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x1E9E) // capital sharp s
        return U'ß';
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
}

// Walks a text as the German rule sees it: case-folded, umlauts and ß
// expanded into two letters.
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

    // The next raw (unfolded, unexpanded) code point, for escapes.
    char32_t NextRaw()
    {
        if (m_pos >= m_s.size())
            return 0;
        return NextCodePoint(m_s, m_pos);
    }

private:
    std::string_view m_s;
    size_t m_pos = 0;
    char32_t m_pending = 0;
    bool m_expand;
};

int CompareFolded(std::string_view a, std::string_view b, bool expand)
{
    CGermanReader ra(a, expand), rb(b, expand);
    while (true)
    {
        bool endA = ra.AtEnd(), endB = rb.AtEnd();
        if (endA || endB)
            return endA == endB ? 0 : (endA ? -1 : 1);
        char32_t ca = ra.Next(), cb = rb.Next();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

// Expands and folds a whole text into code points, for LIKE.
std::u32string Expand(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    CGermanReader r(s, true);
    while (!r.AtEnd())
        out.push_back(r.Next());
    return out;
}

// The pattern keeps its escapes: escaped characters are marked by a flag.
struct SPatternChar
{
    char32_t c;
    bool literal;
};

// Besides match and no match: the text ran out, so no later start of a '%'
// can match either. Stopping there keeps patterns with many '%' from taking
// exponential time.
enum class ELikeMatch
{
    kNoMatch,
    kMatch,
    kTextEnded,
};

ELikeMatch Match(const std::vector<SPatternChar>& p, size_t pi, const std::u32string& t, size_t ti)
{
    while (pi < p.size())
    {
        const SPatternChar& pc = p[pi];
        if (!pc.literal && pc.c == U'%')
        {
            while (pi < p.size() && !p[pi].literal && p[pi].c == U'%')
                ++pi;
            if (pi == p.size())
                return ELikeMatch::kMatch;
            for (size_t k = ti; k <= t.size(); ++k)
            {
                ELikeMatch result = Match(p, pi, t, k);
                if (result != ELikeMatch::kNoMatch)
                    return result;
            }
            return ELikeMatch::kTextEnded;
        }
        if (ti >= t.size())
            return ELikeMatch::kTextEnded;
        if ((!pc.literal && pc.c == U'_') || pc.c == t[ti])
        {
            ++pi;
            ++ti;
            continue;
        }
        return ELikeMatch::kNoMatch;
    }
    return ti == t.size() ? ELikeMatch::kMatch : ELikeMatch::kNoMatch;
}

int CollateCallback(void*, int la, const void* a, int lb, const void* b)
{
    return GermanCollate(std::string_view(static_cast<const char*>(a), la),
                         std::string_view(static_cast<const char*>(b), lb));
}

void LikeCallback(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape]); NULL in, NULL out, as SQLite's own LIKE.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
        {
            sqlite3_result_null(ctx);
            return;
        }
    auto text = [](sqlite3_value* v)
    {
        const unsigned char* s = sqlite3_value_text(v);
        return std::string_view(reinterpret_cast<const char*>(s), sqlite3_value_bytes(v));
    };
    char32_t escape = 0;
    if (argc == 3)
    {
        std::string_view e = text(argv[2]);
        size_t i = 0;
        if (e.empty() || (escape = NextCodePoint(e, i), i != e.size()))
        {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    sqlite3_result_int(ctx, GermanLike(text(argv[0]), text(argv[1]), escape) ? 1 : 0);
}
} // namespace

std::u32string CaseFold(std::string_view text)
{
    std::u32string out;
    CGermanReader r(text, false);
    while (!r.AtEnd())
        out.push_back(r.Next());
    return out;
}

int GermanCompare(std::string_view a, std::string_view b)
{
    return CompareFolded(a, b, true);
}

int GermanCollate(std::string_view a, std::string_view b)
{
    int c = CompareFolded(a, b, true);
    if (c != 0)
        return c;
    return CompareFolded(a, b, false);
}

bool GermanLike(std::string_view pattern, std::string_view text, char32_t escape)
{
    std::vector<SPatternChar> p;
    size_t i = 0;
    bool escaped = false;
    while (i < pattern.size())
    {
        size_t start = i;
        char32_t c = NextCodePoint(pattern, i);
        if (!escaped && escape && c == escape)
        {
            escaped = true;
            continue;
        }
        if (!escaped && (c == U'%' || c == U'_'))
        {
            p.push_back({c, false});
            continue;
        }
        // A plain or escaped character: folded and expanded like the text.
        for (char32_t x : Expand(pattern.substr(start, i - start)))
            p.push_back({x, true});
        escaped = false;
    }
    return Match(p, 0, Expand(text), 0) == ELikeMatch::kMatch;
}

int RegisterGermanCollation(sqlite3* db)
{
    int rc = sqlite3_create_collation(db, kGermanCollationName, SQLITE_UTF8, nullptr, CollateCallback);
    if (rc != SQLITE_OK)
        return rc;
    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    rc = sqlite3_create_function(db, "like", 2, flags, nullptr, LikeCallback, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function(db, "like", 3, flags, nullptr, LikeCallback, nullptr, nullptr);
}
