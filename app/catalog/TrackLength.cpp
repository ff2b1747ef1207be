/*
 * Turns a typed track length, "m:ss" or plain seconds, into milliseconds, and refuses anything
 * other than digits or any length beyond a 32-bit count.
 */
#include "catalog/TrackLength.h"

#include <cstdint>
#include <limits>

namespace
{
bool ReadDigits(const wxString& text, int64_t& value)
{
    // Nine digits at most keep the value below 10^9, so the products below cannot overflow int64.
    if (text.empty() || text.length() > 9)
        return false;
    value = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
} // namespace

bool ParseTrackLength(const wxString& text, long& ms)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
    {
        ms = 0;
        return true;
    }
    int64_t minutes = 0;
    int64_t seconds = 0;
    int colon = trimmed.Find(':');
    if (colon == wxNOT_FOUND)
    {
        if (!ReadDigits(trimmed, seconds))
            return false;
    }
    else
    {
        wxString secondsText = trimmed.Mid(colon + 1);
        // "3:25" gives 3 and 25, so 205000 ms; "3:5" counts as 5 seconds; "3:075", "3:60" and "1:"
        // are refused.
        if (!ReadDigits(trimmed.Left(colon), minutes) || !ReadDigits(secondsText, seconds) ||
            secondsText.length() > 2 || seconds >= 60)
            return false;
    }
    // "205" without a colon gives 205000 as well; minutes stay 0.
    int64_t total = minutes * 60000 + seconds * 1000;
    if (total > std::numeric_limits<int32_t>::max())
        return false;
    ms = static_cast<long>(total);
    return true;
}
