/*
 * Tests how typed track lengths are read into milliseconds and how code letters are filtered.
 */
#include "catalog/TrackLength.h"
#include "catalog/CodeLetters.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(TrackLength, ReadsMinutesAndSecondsOrSecondsAlone)
{
    // Minutes may go past 59, but seconds after a colon may not. An empty text means 0, and the
    // number must fit and must not be negative.
    struct Case
    {
        const char* text;
        bool valid;
        long ms;
    } cases[] = {
        {"3:25", true, 205000}, {"90", true, 90000},       {"03:05", true, 185000},   {" 1:00 ", true, 60000},
        {"", true, 0},          {"120:00", true, 7200000}, {"3:75", false, 0},        {"3:5x", false, 0},
        {"abc", false, 0},      {"3:", false, 0},          {":30", false, 0},         {"1:2:3", false, 0},
        {"-5", false, 0},       {"3:255", false, 0},       {"99999999:00", false, 0},
    };
    for (const Case& c : cases)
    {
        // The -1 shows whether a rejected text left ms untouched.
        long ms = -1;
        EXPECT_EQ(ParseTrackLength(c.text, ms), c.valid) << c.text;
        if (c.valid)
            EXPECT_EQ(ms, c.ms) << c.text;
        else
            EXPECT_EQ(ms, -1) << c.text << ": nothing is stored";
    }
}

TEST(CodeLetters, KeepsOnlyUpperCaseLetters)
{
    EXPECT_EQ(FilterCodeLetters("ab1C-d"), "ABCD");
    // The umlaut is dropped although it is a letter; z becomes Z.
    EXPECT_EQ(FilterCodeLetters(wxString::FromUTF8("äz")), "Z");
    EXPECT_EQ(FilterCodeLetters(""), "");
}

}  // namespace MEL_FILE_LOCAL
