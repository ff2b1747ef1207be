// Date texts and field names of the catalog.
//
// Stored dates: "yyyymmdd" for the day format, "yyyymm" for the month format,
// "yyyy" for the year format (the program's own "today" is always
// "yyyymmdd"); free-text dates are stored as typed. Shown dates follow the
// catalog's date format, as far as the stored text has the parts for it.

#include "DataBase.h"

#include "MelDbStrings.h"

#include <wx/window.h>

namespace
{
// An empty text is not all digits, so "" is never taken for a stored date.
bool AllDigits(const wxString& s)
{
    if (s.empty())
        return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Splits "d.m.yyyy" into its numbers; false when the text has another shape.
bool SplitDate(const wxString& text, int parts, long out[3])
{
    // A '\0' escape turns escaping off, so every dot splits.
    wxArrayString pieces = wxSplit(text, '.', '\0');
    if (static_cast<int>(pieces.size()) != parts)
        return false;
    for (int i = 0; i < parts; ++i)
    {
        wxString p = pieces[i].Strip(wxString::both);
        bool year = i == parts - 1;
        // The last piece must have exactly 4 digits and the others 1 or 2: "1.2.1999" gives {1, 2,
        // 1999}, while "1.2.99" fails.
        if (!AllDigits(p) || (year ? p.length() != 4 : p.length() > 2) || !p.ToLong(&out[i]))
            return false;
    }
    return true;
}

bool IsLeap(long y)
{
    // The Gregorian rule: 1900 is not a leap year, 2000 is.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool ValidDay(long d, long m, long y)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1)
        return false;
    // February gets one extra day in leap years: 29.2.1999 fails (28 + 0), 29.2.2000 passes.
    return d <= days[m - 1] + ((m == 2 && IsLeap(y)) ? 1 : 0);
}
} // namespace

wxString CDataBase::DateShort2Long(const wxString& stored) const
{
    // Free-format dates and any stored text with a non-digit are shown unchanged.
    if (m_cDateFormat == DateFree || !AllDigits(stored))
        return stored;
    // Left and Mid give shorter or empty parts on short input, so they can be taken before the
    // length checks.
    const wxString y = stored.Left(4), m = stored.Mid(4, 2), d = stored.Mid(6, 2);
    bool hasMonth = stored.length() >= 6, hasDay = stored.length() >= 8;
    if (stored.length() < 4)
        return stored;
    switch (m_cDateFormat)
    {
    case DateDayMonthYear:
        // "19990315" shows as "15.03.1999", and "199903" shows as "03.1999".
        if (hasDay)
            return d + "." + m + "." + y;
        return hasMonth ? m + "." + y : y;
    case DateMonthYear:
        return hasMonth ? m + "." + y : y;
    default:
        return y;
    }
}

wxString CDataBase::DateLong2Short(const wxString& shown) const
{
    wxString text = shown.Strip(wxString::both);
    // Text that fails the check is returned trimmed (free format: as typed), so wrong input is
    // stored as entered.
    if (m_cDateFormat == DateFree || text.empty() || !DateCheckFormat(text))
        return m_cDateFormat == DateFree ? shown : text;
    long p[3] = {0, 0, 0};
    switch (m_cDateFormat)
    {
    case DateDayMonthYear:
        SplitDate(text, 3, p);
        // The format check has already passed, so the split succeeds: "1.2.1999" becomes
        // "19990201".
        return wxString::Format("%04ld%02ld%02ld", p[2], p[1], p[0]);
    case DateMonthYear:
        SplitDate(text, 2, p);
        return wxString::Format("%04ld%02ld", p[1], p[0]);
    default:
        return text;
    }
}

bool CDataBase::DateCheckFormat(const wxString& shown) const
{
    wxString text = shown.Strip(wxString::both);
    // An empty date counts as valid in every format.
    if (m_cDateFormat == DateFree || text.empty())
        return true;
    long p[3] = {0, 0, 0};
    switch (m_cDateFormat)
    {
    case DateDayMonthYear:
        return SplitDate(text, 3, p) && ValidDay(p[0], p[1], p[2]);
    case DateMonthYear:
        return SplitDate(text, 2, p) && p[0] >= 1 && p[0] <= 12;
    default:
        return text.length() == 4 && AllDigits(text);
    }
}

bool CDataBase::DateCheckSearchBound(const wxString& shown) const
{
    if (DateCheckFormat(shown))
        return true;
    const wxString text = shown.Strip(wxString::both);
    long p[3] = {0, 0, 0};
    // The coarser forms are parsed whatever the format; the switch decides which ones count.
    const bool monthYear = SplitDate(text, 2, p) && p[0] >= 1 && p[0] <= 12;
    const bool year = text.length() == 4 && AllDigits(text);
    switch (m_cDateFormat)
    {
    case DateDayMonthYear:
        // A day-format bound also takes "03.1999" or "1999".
        return monthYear || year;
    case DateMonthYear:
        return year;
    default:
        return false;
    }
}

wxString CDataBase::GetDateFormatString() const
{
    switch (m_cDateFormat)
    {
    case DateDayMonthYear:
        return "TT.MM.JJJJ";
    case DateMonthYear:
        return "MM.JJJJ";
    case DateYear:
        return "JJJJ";
    default:
        return wxString();
    }
}

void CDataBase::SetDateText(wxWindow* label) const
{
    if (!label)
        return;
    wxString caption = m_strDateField.empty() ? MelDbText(7108) : m_strDateField;
    label->SetLabel(caption + ":");
}

wxString CDataBase::GetFieldName(int fieldId, int* width, int withDefault) const
{
    int w = 100;
    wxString name;
    // Ids 50 to 54 and 150 to 154 map to user field indexes 0 to 4, and default names count from
    // 1: id 52 is field 3.
    if (fieldId >= 50 && fieldId <= 54)
    {
        name = m_strCDFields[fieldId - 50];
        if (name.empty() && withDefault)
            name = wxString::Format(MelDbText(IDS_FIELD_CD_USER), fieldId - 49);
    }
    else if (fieldId >= 150 && fieldId <= 154)
    {
        name = m_strTrackFields[fieldId - 150];
        if (name.empty() && withDefault)
            name = wxString::Format(MelDbText(IDS_FIELD_TRACK_USER), fieldId - 149);
    }
    else if (fieldId == 8 && !m_strDateField.empty())
        name = m_strDateField;
    else if ((fieldId >= 1 && fieldId <= 12) || (fieldId >= 100 && fieldId <= 111))
        name = MelDbText(static_cast<unsigned>((fieldId < 100 ? IDS_FIELD_CD_BASE : IDS_FIELD_TRACK_BASE) + fieldId));
    // Narrow columns for numbers and marks, wide ones for texts.
    switch (fieldId)
    {
    case 2:
    case 4:
    case 103:
    case 104:
    case 109:
    case 110:
        w = 40;
        break;
    case 1:
    case 8:
    case 9:
    case 102:
    case 105:
        w = 70;
        break;
    case 5:
    case 6:
    case 10:
    case 100:
    case 101:
    case 106:
        w = 150;
        break;
    default:
        break;
    }
    if (width)
        *width = w;
    return name;
}
