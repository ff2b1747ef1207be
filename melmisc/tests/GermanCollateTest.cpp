/*
 * Tests German comparison, collation and LIKE matching, in which umlauts count as their
 * spelled-out pairs, ß counts as ss, and case is ignored. The collation still keeps different
 * spellings apart while placing them next to each other. Sign reduces comparison results to -1, 0
 * or 1, so each table row only states a direction.
 */
#include "GermanCollate.h"

#include <gtest/gtest.h>

#include <string>

namespace MEL_FILE_LOCAL {

namespace
{
struct SCompareCase
{
    const char* a;
    const char* b;
    int sign;
};

// Gives -1, 0 or 1 from two boolean comparisons; for example, -42 gives 0 - 1 = -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

// "Müller" becomes "mueller", and at the third letter 'e' sorts before 'l' of "Muller", so the
// result is -1. "Ähre" becomes "aehre", which sorts before "Zander". Accents are not expanded, but
// their case is ignored.
TEST(GermanCollate, CompareFollowsTheGermanRule)
{
    const SCompareCase cases[] = {
        {"Bücher", "BUECHER", 0},
        {"Straße", "strasse", 0},
        {"Ärger", "aerger", 0},
        {"Öl", "OEL", 0},
        {"Müller", "Muller", -1},
        {"Zander", "Ähre", 1},
        {"abc", "ABD", -1},
        {"", "a", -1},
        {"a", "", 1},
        {"Ä", "Ae", 0},
        {"é", "É", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sign(GermanCompare(c.a, c.b)), c.sign) << c.a << " / " << c.b;
}

TEST(GermanCollate, CollationKeepsDifferentSpellingsApartButTogether)
{
    // Equal by the German rule, so they sort next to each other ...
    EXPECT_EQ(GermanCompare("Müller", "Mueller"), 0);
    // ... but the collation still tells them apart, and ignores case.
    EXPECT_NE(GermanCollate("Müller", "Mueller"), 0);
    EXPECT_EQ(GermanCollate("MÜLLER", "müller"), 0);
    EXPECT_LT(GermanCollate("Mueller", "Muff"), 0);
    EXPECT_LT(GermanCollate("Müller", "Muff"), 0);
}

TEST(GermanCollate, DamagedUtf8StillComparesStably)
{
    std::string latin1 = "B\xFC"
                         "cher"; // Windows-1252 "Bücher"
    EXPECT_EQ(GermanCompare(latin1, "Buecher"), 0);
    std::string cut = "\xC3"; // a lead byte without its follower
    EXPECT_EQ(GermanCompare(cut, cut), 0);
}

// After expansion, '%' matches any run of characters, '_' matches one character, and the escape
// makes the next '%' literal. "mül%" matches "Mueller" because both start with "mue".
TEST(GermanCollate, LikeMatchesExpandedAndCaseFolded)
{
    struct
    {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"mül%", "Mueller", true},
        {"MUELLER", "Müller", true},
        {"b_cher", "Bacher", true},
        {"%ß%", "Strasse", true},
        {"a%", "Bach", false},
        {"", "", true},
        {"%", "", true},
        {"_", "", false},
        {"a\\%", "a%", true},
        {"a\\%", "ab", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GermanLike(c.pattern, c.text, U'\\'), c.match) << c.pattern << " / " << c.text;
}

// The first pattern ends in c, which the text lacks. The match must still fail in reasonable time
// with twelve '%' spread over sixty letters.
TEST(GermanCollate, LikeWithManyWildcardsEndsAndStaysRight)
{
    const std::string as(60, 'a');
    struct
    {
        std::string pattern;
        std::string text;
        bool match;
    } cases[] = {
        {"%a%a%a%a%a%a%a%a%a%a%a%a%c", as + "b", false}, // would try every way to place the '%'
        {"%a%a%a%a%a%a%a%a%a%a%a%a%b", as + "b", true},
        {"%b%c", "abxbc", true},
        {"%b%c", "abxbd", false},
        {"%_%_", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GermanLike(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

}  // namespace MEL_FILE_LOCAL
