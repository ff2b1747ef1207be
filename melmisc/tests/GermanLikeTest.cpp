#include "GermanCollate.h"
#include "GermanLikePattern.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// The German LIKE as it was before patterns were compiled: every call
// expands pattern and text into new strings and matches recursively. Kept
// here only, as the reference the compiled pattern must agree with.
namespace reference
{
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
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x1E9E)
        return U'ß';
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
}

std::u32string Expand(std::string_view s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();)
    {
        char32_t c = Fold(NextCodePoint(s, i));
        switch (c)
        {
        case U'ä':
            out += U"ae";
            break;
        case U'ö':
            out += U"oe";
            break;
        case U'ü':
            out += U"ue";
            break;
        case U'ß':
            out += U"ss";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct SPatternChar
{
    char32_t c;
    bool literal;
};

bool Match(const std::vector<SPatternChar>& p, size_t pi, const std::u32string& t, size_t ti)
{
    while (pi < p.size())
    {
        if (!p[pi].literal && p[pi].c == U'%')
        {
            while (pi < p.size() && !p[pi].literal && p[pi].c == U'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (size_t k = ti; k <= t.size(); ++k)
                if (Match(p, pi, t, k))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if ((!p[pi].literal && p[pi].c == U'_') || p[pi].c == t[ti])
        {
            ++pi;
            ++ti;
            continue;
        }
        return false;
    }
    return ti == t.size();
}

bool Like(std::string_view pattern, std::string_view text, char32_t escape)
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
        for (char32_t x : Expand(pattern.substr(start, i - start)))
            p.push_back({x, true});
        escaped = false;
    }
    return Match(p, 0, Expand(text), 0);
}
} // namespace reference

// Pieces the tricky texts and patterns are made of: umlauts in both cases
// and spelled out, ß and its capital, accents, wildcards, the escape, bytes
// that are no valid UTF-8, and plain letters.
const std::vector<std::string> kPieces = {
    "a", "A", "e", "s", "S", "u", "x", "ä", "Ä", "ö", "Ü", "ß", "ẞ", "é", "É", " ",
    "%", "_", "\\", "\xFC", "\xC3", "ss", "ae", "UE",
};

std::vector<std::string> RandomPieces(std::mt19937& random, int maxPieces)
{
    std::uniform_int_distribution<int> length(0, maxPieces);
    std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
    std::vector<std::string> pieces;
    for (int n = length(random); n > 0; --n)
        pieces.push_back(kPieces[piece(random)]);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces)
{
    std::string s;
    for (const std::string& p : pieces)
        s += p;
    return s;
}

// A text made after the pattern, its wildcards filled with random pieces,
// so that many texts come close to matching.
std::string TextAfter(std::mt19937& random, const std::vector<std::string>& pattern)
{
    std::string s;
    for (const std::string& p : pattern)
        s += p == "%" ? Join(RandomPieces(random, 2)) : p == "_" ? Join(RandomPieces(random, 1)) : p;
    return s;
}
} // namespace

TEST(GermanLikePattern, TrickyCasesMatchAsTheGermanRuleSays)
{
    struct
    {
        const char* pattern;
        const char* text;
        char32_t escape;
        bool match;
    } cases[] = {
        {"%müller%", "Herr MUELLER jr.", 0, true},
        {"%mueller%", "Herr Müller", 0, true},
        {"%ÜBER%", "drüber", 0, true},
        {"%straße", "Hauptstrasse", 0, true},
        {"%STRASSE", "Hauptstraße", 0, true},
        {"%ẞ%", "Maß", 0, true},
        {"%a%", "Ärger", 0, true},   // Ä is "ae"
        {"%ae%", "Ärger", 0, true},
        {"_rger", "Ärger", 0, false}, // one '_' is one letter, Ä two
        {"__rger", "Ärger", 0, true},
        {"%é%", "CAFÉ", 0, true},
        {"%e%", "Café", 0, false},   // accents are no umlauts
        {"", "", 0, true},
        {"", "a", 0, false},
        {"%", "", 0, true},
        {"%%", "anything", 0, true},
        {"_", "", 0, false},
        {"%_", "", 0, false},
        {"a%", "a", 0, true},
        {"%a", "a", 0, true},
        {"%b%", "abc", 0, true},
        {"%bd%", "abc", 0, false},
        {"%50\\%%", "50% off", U'\\', true},
        {"%50\\%%", "500 off", U'\\', false},
        {"a\\_b", "a_b", U'\\', true},
        {"a\\_b", "axb", U'\\', false},
        {"a\\\\b", "a\\b", U'\\', true},
        {"a\\", "a", U'\\', true}, // a trailing escape stands for nothing
        {"a!%", "a%", U'!', true},
        {"a\\%", "a\\x", 0, true}, // without an escape the backslash is a letter
        {"%\xFC%", "B\xFC"
                   "cher",
         0, true}, // damaged (Latin-1) text matches as Latin-1
        {"%ue%", "B\xFC"
                 "cher",
         0, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GermanLike(c.pattern, c.text, c.escape), c.match) << c.pattern << " / " << c.text;
        EXPECT_EQ(reference::Like(c.pattern, c.text, c.escape), c.match) << "reference: " << c.pattern << " / " << c.text;
    }
}

TEST(GermanLikePattern, AgreesWithTheRecursiveRuleOnGeneratedCases)
{
    std::mt19937 random(2001);
    int matches = 0, pairs = 0;
    for (int i = 0; i < 400; ++i)
    {
        std::vector<std::string> pieces = RandomPieces(random, 5);
        std::string pattern = Join(pieces);
        for (char32_t escape : {char32_t(0), char32_t(U'\\')})
        {
            CGermanLikePattern compiled(pattern, escape);
            for (int k = 0; k < 60; ++k)
            {
                std::string text = k % 2 ? Join(RandomPieces(random, 7)) : TextAfter(random, pieces);
                bool expected = reference::Like(pattern, text, escape);
                ASSERT_EQ(compiled.Matches(text), expected)
                    << "pattern '" << pattern << "' text '" << text << "' escape " << int(escape);
                matches += expected;
                ++pairs;
            }
        }
    }
    // The cases must hold both answers in numbers to compare anything.
    EXPECT_GT(matches, pairs / 20);
    EXPECT_LT(matches, pairs - pairs / 20);
}

TEST(GermanLikePattern, SqlLikeFollowsPatternsThatChangeFromRowToRow)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(RegisterGermanCollation(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t (p TEXT, s TEXT, e TEXT);"
                           "INSERT INTO t VALUES ('%müller%', 'Herr Mueller', '\\'), ('%straße', 'Strasse', '\\'),"
                           " ('a!%', 'a%', '!'), ('a!%', 'ab', '!'), ('%x%', 'Müller', '\\'), (NULL, 'a', '\\'),"
                           " ('a', NULL, '\\');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A pattern from a column is compiled again whenever it changes, as is
    // one whose escape changes.
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT s LIKE p ESCAPE e FROM t ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
    std::vector<int> found;
    while (sqlite3_step(st) == SQLITE_ROW)
        found.push_back(sqlite3_column_type(st, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    EXPECT_EQ(found, (std::vector<int>{1, 1, 1, 0, 0, -1, -1}));

    // A bound pattern holds for every row of one run and changes with the next binding.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t WHERE s LIKE ?", -1, &st, nullptr), SQLITE_OK);
    auto count = [st](const char* pattern)
    {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, pattern, -1, SQLITE_TRANSIENT);
        return sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    };
    EXPECT_EQ(count("%ue%"), 2);
    EXPECT_EQ(count("a%"), 3);
    EXPECT_EQ(count("%SS%"), 1);
    sqlite3_finalize(st);

    EXPECT_NE(sqlite3_exec(db, "SELECT 'a' LIKE 'a' ESCAPE 'xy'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace MEL_FILE_LOCAL
