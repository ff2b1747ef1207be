/*
 * Checks the text conversions for play times, dates, thousands grouping, decimal separators, the
 * currency symbol and random numbers, mostly as tables of inputs and expected results. Times are
 * written as minutes:seconds with optional milliseconds, and the minutes keep counting past 60 and
 * 100. The worded durations come from the string table through fake app services, once for each
 * language. The date tests read the clock on both sides of the call, so a midnight rollover cannot
 * fail them.
 */
#include "TimeText.h"
#include "Misc.h"
#include "NumberText.h"

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace MEL_FILE_LOCAL {

TEST(TimeTextTest, PlayTimesAsText)
{
    // Negative times clamp to zero. 3725123 ms is 62 minutes, 5 seconds and 123 ms.
    EXPECT_EQ(long2mstime(-5), "00:00.000");
    EXPECT_EQ(long2mstime(0), "00:00.000");
    EXPECT_EQ(long2mstime(3725123), "62:05.123");
    EXPECT_EQ(long2mstime(6000000), "100:00.000");
    // Long2Time drops the milliseconds (59999 gives "00:59") and clamps every negative value,
    // LONG_MIN included, to zero. LONG_MAX is 153722867280912 minutes plus 55807 ms, which shows
    // as ":55".
    const std::pair<long, const char*> lengths[] = {{0, "00:00"},      {59999, "00:59"},       {-1, "00:00"},
                                                    {60000, "01:00"},  {599999, "09:59"},      {600000, "10:00"},
                                                    {3661000, "61:01"}, {6000000, "100:00"},   {LONG_MIN, "00:00"},
                                                    {LONG_MAX, "153722867280912:55"}};
    for (const auto& [ms, text] : lengths)
        EXPECT_EQ(CMisc::Long2Time(ms), text) << ms;
    EXPECT_EQ(CMisc::GetTime(3725123), "62:05");
}

TEST(TimeTextTest, TextsToMilliseconds)
{
    struct SCase
    {
        const char* text;
        long time2longResult;
        long mstime2longResult;
    };
    // time2long ignores the fraction. mstime2long reads the digits after the point as a count of
    // milliseconds, so ".5" adds 5 ms, not 500. A bare number counts as seconds.
    const SCase cases[] = {
        {"3:25", 205000, 205000},
        {"90", 90000, 90000},
        {"3:25.500", 205000, 205500},
        {"3:25.5", 205000, 205005},
        {"1:02:03", 62000, 62000}, // a second ":" ends the seconds
        {"12.250", 12000, 12250},  // plain seconds with milliseconds
        {"", 0, 0},
        {"abc", 0, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(time2long(c.text), c.time2longResult);
        EXPECT_EQ(mstime2long(c.text), c.mstime2longResult);
    }
    // Too long a text gives -1.
    EXPECT_EQ(time2long("12345678901234567:00"), -1); // 20 characters
    // Long runs of digits within the 19 characters stay at the ends of long.
    EXPECT_EQ(time2long("999999999999999:999"), LONG_MAX);
    // The -999999999999999 minutes clamp to -153722867280912, the most minutes whose milliseconds
    // fit in a long, and the -9 seconds are then added.
    EXPECT_EQ(time2long("-999999999999999:-9"), -153722867280912L * 60000 - 9000);
    EXPECT_EQ(time2long("9999999999999999999"), LONG_MAX / 60000 * 1000);
    EXPECT_EQ(mstime2long("1234567:12.345"), -1);
}

TEST(TimeTextTest, LongTimesRoundTrip)
{
    // Virtual CDs of 100 minutes and more, up to the largest 32-bit time.
    for (long ms : {0L, 59999L, 3725123L, 6000000L, 6123456L, 59999999L, 2147483647L})
    {
        SCOPED_TRACE(ms);
        // Each value must come back unchanged after formatting and parsing, up to 2147483647 ms.
        EXPECT_EQ(mstime2long(long2mstime(ms)), ms);
    }
}

TEST(TimeTextTest, SecondsInWords)
{
    CFakeAppServices app;
    for (bool german : {false, true})
    {
        app.strings = [german](unsigned id) { return CStringTable::Get(id, german); };
        // 90061 = 86400 + 3600 + 60 + 1, so every unit is 1 and takes its singular form.
        EXPECT_EQ(GetTextFromSeconds(90061),
                  german ? "1 Tag 1 Stunde 1 Minute 1 Sekunde" : "1 Day 1 Hour 1 Minute 1 Second");
        // Units that are zero are left out, and the trailing space after "Hour" remains.
        EXPECT_EQ(GetTextFromSeconds(3600), german ? "1 Stunde " : "1 Hour ");
        EXPECT_EQ(GetTextFromSeconds(2 * 86400 + 2 * 3600 + 2 * 60 + 2),
                  german ? "2 Tage 2 Stunden 2 Minuten 2 Sekunden" : "2 Days 2 Hours 2 Minutes 2 Seconds");
    }
    // Zero and negative seconds give empty text.
    EXPECT_EQ(GetTextFromSeconds(0), "");
    EXPECT_EQ(GetTextFromSeconds(-10), "");
}

TEST(TimeTextTest, Dates)
{
    // "YYYYMMDD" becomes "DD.MM.YYYY".
    EXPECT_EQ(DateShort2Long("20010531"), "31.05.2001");
    EXPECT_EQ(DateShort2Long(""), "");
    wxDateTime date(31, wxDateTime::May, 2001);
    EXPECT_EQ(CMisc::GetSQLDateString(date), "#2001/05/31#");
    // Taken between two readings of the clock, so that midnight cannot fail it.
    wxDateTime before = wxDateTime::Today();
    wxString stored = CMisc::GetDate();
    wxString shown = GetRealDate();
    wxDateTime after = wxDateTime::Today();
    wxDateTime parsed;
    // GetDate stores today's date as "YYYYMMDD".
    ASSERT_TRUE(parsed.ParseFormat(stored, "%Y%m%d")) << stored;
    EXPECT_TRUE(parsed == before || parsed == after) << stored;
    EXPECT_TRUE(shown == before.Format("%d.%m.%Y") || shown == after.Format("%d.%m.%Y")) << shown;
    // The locale's date alone: the day is in it, no time of day.
    wxString local = CMisc::GetLocalDate(date);
    EXPECT_NE(local.Find("31"), wxNOT_FOUND) << local;
    EXPECT_EQ(local.Find(':'), wxNOT_FOUND) << local;
    // An invalid wxDateTime gives empty text.
    EXPECT_EQ(CMisc::GetLocalDate(wxDateTime()), "");
}

TEST(NumberTextTest, GroupsThousands)
{
    // Groups of three digits are joined with dots, up to the largest 32-bit unsigned value.
    const std::pair<unsigned long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {1005, "1.005"},
        {999999, "999.999"},
        {1000000, "1.000.000"},
        {1234567, "1.234.567"},
        {999999999, "999.999.999"},
        {1000000000, "1.000.000.000"},
        {4294967295UL, "4.294.967.295"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(GetFormattedNumber(n), text) << n;
}

TEST(NumberTextTest, DecimalSeparators)
{
    wxString text = "1.234,5";
    // Every dot becomes a comma, the thousands dot included; Comma2Point then turns every comma
    // into a point.
    CMisc::Point2Comma(text);
    EXPECT_EQ(text, "1,234,5");
    CMisc::Comma2Point(text);
    EXPECT_EQ(text, "1.234.5");
}

TEST(NumberTextTest, CurrencySymbolOfTheUsersLocale)
{
    // The C locale has no currency symbol.
    const char* old = std::getenv("LC_ALL");
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    std::string kept = old ? old : "";
    setenv("LC_ALL", "C", 1);
    wxString symbol = CMisc::GetCurrencySymbol();
    // LC_ALL is restored before the check, so a failed check cannot leave the C locale set for
    // later tests.
    if (old)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(symbol, "");
}

TEST(NumberTextTest, RandomNumbersStayInRange)
{
    // A fixed seed makes the 1000 draws repeat from run to run.
    std::srand(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i)
    {
        int r = GetRandom(3, 6);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 6);
        sawLow |= r == 3;
        sawHigh |= r == 6;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(GetRandom(1, 1), 1);
    // Both bounds are inclusive. With the bounds reversed, the result is the first argument, 5.
    EXPECT_EQ(GetRandom(5, 3), 5);
}

}  // namespace MEL_FILE_LOCAL
