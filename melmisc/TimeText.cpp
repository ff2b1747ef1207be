/*
 * Converts between millisecond counts and minute:second texts, and formats durations and dates.
 * Both parsers use MinutesAndSeconds, which reads the numbers on either side of the first colon as
 * atol would. These are clamped so that scaling and adding cannot overflow. Texts longer than a
 * parser's limit give -1.
 */
#include "TimeText.h"

#include "MessageBoxes.h"

#include <wx/datetime.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
constexpr std::size_t kTime2LongLimit = 19;
// "35791:23.647", the text of the largest signed 32-bit time.
constexpr std::size_t kMsTime2LongLimit = 12;

// The leading number of a text as atol reads it (blanks, sign, digits), held
// within a range where multiplying by 60000 cannot overflow.
long LeadingNumber(const wxString& text)
{
    constexpr long kLimit = LONG_MAX / 60000;
    // strtol stops at the first non-digit, so "05.250" reads 5; mstime2long adds the fraction.
    long value = std::strtol(text.utf8_str(), nullptr, 10);
    return std::clamp(value, -kLimit, kLimit);
}

// a + b, held at the ends of long instead of overflowing.
long SaturatedSum(long a, long b)
{
    long sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a > 0 ? LONG_MAX : LONG_MIN;
    return sum;
}

long MinutesAndSeconds(const wxString& text)
{
    int colon = text.Find(':');
    if (colon == wxNOT_FOUND)
        return LeadingNumber(text) * 1000;
    // Example: "3:07" gives 3*60000 + 7*1000 = 187000.
    return SaturatedSum(LeadingNumber(text.Left(colon)) * 60000, LeadingNumber(text.Mid(colon + 1)) * 1000);
}

wxString CountText(long count, int singularId, int pluralId)
{
    if (count == 1)
        return "1 " + get_string(singularId);
    return wxString::Format("%ld ", count) + get_string(pluralId);
}
} // namespace

wxString long2mstime(long ms)
{
    ms = std::max(ms, 0L);
    // Example: 187250 gives "03:07.250"; minutes are not wrapped into hours.
    return wxString::Format("%02ld:%02ld.%03ld", ms / 60000, ms / 1000 % 60, ms % 1000);
}

long time2long(const wxString& text)
{
    if (text.length() > kTime2LongLimit)
        return -1;
    return MinutesAndSeconds(text);
}

long mstime2long(const wxString& text)
{
    if (text.length() > kMsTime2LongLimit)
        return -1;
    long ms = MinutesAndSeconds(text);
    int colon = text.Find(':');
    wxString secondsPart = colon == wxNOT_FOUND ? text : text.Mid(colon + 1);
    int point = secondsPart.Find('.');
    if (point != wxNOT_FOUND)
        ms += LeadingNumber(secondsPart.Mid(point + 1));
    return ms;
}

wxString GetTextFromSeconds(int seconds)
{
    struct SUnit
    {
        long length;
        int singularId;
        int pluralId;
        const char* after;
    };
    static const SUnit kUnits[] = {
        {86400, 656, 657, " "},
        {3600, 654, 655, " "},
        {60, 652, 653, " "},
        {1, 650, 651, ""},
    };
    wxString text;
    long rest = seconds;
    // Largest unit first; units with a zero count are skipped, so 3661 gives 1 each of the 3600,
    // 60 and 1 units.
    for (const SUnit& unit : kUnits)
    {
        long count = rest / unit.length;
        rest %= unit.length;
        if (count > 0)
            text += CountText(count, unit.singularId, unit.pluralId) + unit.after;
    }
    return text;
}

wxString GetRealDate()
{
    return wxDateTime::Now().Format("%d.%m.%Y");
}

wxString DateShort2Long(const wxString& yyyymmdd)
{
    if (yyyymmdd.empty())
        return wxString();
    // Reorders yyyymmdd into dd.mm.yyyy by fixed positions; a shorter text gives shorter or empty
    // pieces.
    return yyyymmdd.Mid(6, 2) + "." + yyyymmdd.Mid(4, 2) + "." + yyyymmdd.Left(4);
}
