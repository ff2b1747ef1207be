/*
 * Checks and rewrites typed cell text by the cell's format. IsCellFormatChar filters single
 * keystrokes, while NormalizeCellText trims the whole text and passes it to the number, currency,
 * yes/no or date reader. Each reader either writes the canonical form into result and returns
 * true, or returns false when the text cannot be read. SplitNumber is shared by the number and
 * currency readers.
 */
#include "CellFormat.h"

#include <wx/datetime.h>

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// A number split into its parts; false unless the text is [+-]digits[(.|,)digits].
bool SplitNumber(const wxString& text, bool& negative, wxString& whole, wxString& fraction)
{
    negative = false;
    whole.clear();
    fraction.clear();
    size_t i = 0;
    // The sign is optional, but "+" or "-" alone leaves both parts empty and fails the check at
    // the end.
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    bool separatorSeen = false;
    for (; i < text.length(); ++i)
    {
        wxUniChar c = text[i];
        if (IsDigit(c))
            (separatorSeen ? fraction : whole) += c;
        else if ((c == '.' || c == ',') && !separatorSeen)
            separatorSeen = true;
        else
            return false;
    }
    return !whole.empty() || !fraction.empty();
}

bool NormalizeNumber(const wxString& text, const SCellFormatTexts& texts, wxString& result)
{
    bool negative;
    wxString whole, fraction;
    if (!SplitNumber(text, negative, whole, fraction))
        return false;
    // A text such as ".5" has no whole part, so it becomes "0" plus the separator plus "5".
    if (whole.empty())
        whole = "0";
    result = (negative ? "-" : "") + whole;
    if (!fraction.empty())
        result += wxString(texts.decimalSeparator) + fraction;
    return true;
}

// Rounds half away from zero to cents in integer arithmetic, so no binary
// fraction ever shows in a stored amount.
bool NormalizeCurrency(const wxString& text, const SCellFormatTexts& texts, wxString& result)
{
    bool negative;
    wxString whole, fraction;
    if (!SplitNumber(text, negative, whole, fraction))
        return false;
    // Leading zeros are dropped first so that the 15-digit limit counts only significant digits.
    // With two cent digits that makes at most 17 digits, which fits in unsigned long long.
    while (whole.length() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    if (whole.length() > 15)
        return false;
    // Example: "1,235" gives whole "1" and cents "23", so value is 123. The third fraction digit
    // '5' raises it to 124, shown as "1" + separator + "24". Fraction digits after the third are
    // ignored.
    wxString cents = fraction.Left(2);
    while (cents.length() < 2)
        cents += '0';
    unsigned long long value = 0;
    for (wxUniChar c : whole + cents)
        value = value * 10 + static_cast<unsigned>(c.GetValue() - '0');
    if (fraction.length() > 2 && fraction[2] >= '5')
        ++value;
    // An amount that rounds to zero, such as "-0,004", is written without a minus sign.
    result = wxString::Format("%s%llu", negative && value != 0 ? "-" : "", value / 100) +
             wxString(texts.decimalSeparator) + wxString::Format("%02llu", value % 100);
    return true;
}

bool NormalizeYesNo(const wxString& text, const SCellFormatTexts& texts, wxString& result)
{
    const wxString word = text.Lower();
    static const char* const yesWords[] = {"yes", "ja", "j", "y", "1", "x", "true", "wahr"};
    static const char* const noWords[] = {"no", "nein", "n", "0", "false", "falsch"};
    bool yes = word == texts.yes.Lower();
    bool no = word == texts.no.Lower();
    for (const char* candidate : yesWords)
        yes = yes || word == candidate;
    for (const char* candidate : noWords)
        no = no || word == candidate;
    // Fails both when the word matches neither list and when it matches both, for instance if
    // texts.yes equals a word in the no list.
    if (yes == no)
        return false;
    result = yes ? texts.yes : texts.no;
    return true;
}

bool NormalizeDate(const wxString& text, wxString& result)
{
    wxString parts[3];
    int part = 0;
    // The separators may be mixed, as in "1/2-2024". A third separator fails because part is
    // already 2.
    for (wxUniChar c : text)
    {
        if (IsDigit(c))
            parts[part] += c;
        else if ((c == '.' || c == '/' || c == '-') && part < 2)
            ++part;
        else
            return false;
    }
    if (part != 2 || parts[0].empty() || parts[0].length() > 2 || parts[1].empty() || parts[1].length() > 2 ||
        parts[2].length() != 4)
        return false;
    long day, month, year;
    parts[0].ToLong(&day);
    parts[1].ToLong(&month);
    parts[2].ToLong(&year);
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    // wxDateTime::Month counts from zero, so one is subtracted. Passing the year makes
    // "29.02.2023" fail while "29.02.2024" reads.
    if (day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year)))
        return false;
    result = wxString::Format("%02ld.%02ld.%04ld", day, month, year);
    return true;
}
} // namespace

bool IsCellFormatChar(int format, wxUniChar c)
{
    switch (format)
    {
    case CELL_FORMAT_NUMBER:
    case CELL_FORMAT_CURRENCY:
        // A space passes the keystroke filter, but only spaces at either end are trimmed before
        // normalizing, so an inner space fails SplitNumber.
        return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == ',' || c == ' ';
    case CELL_FORMAT_DATE:
        return IsDigit(c) || c == '.' || c == '/' || c == '-' || c == ' ';
    default:
        return true;
    }
}

bool NormalizeCellText(int format, const wxString& typed, const SCellFormatTexts& texts, wxString& result)
{
    wxString text = typed;
    text.Trim(true).Trim(false);
    // Text and unknown formats keep the typed string as it is, without trimming.
    if (format == CELL_FORMAT_TEXT || format < 0 || format > CELL_FORMAT_DATE)
    {
        result = typed;
        return true;
    }
    // A text that is blank after trimming clears the cell and counts as valid for every format.
    if (text.empty())
    {
        result.clear();
        return true;
    }
    switch (format)
    {
    case CELL_FORMAT_NUMBER:
        return NormalizeNumber(text, texts, result);
    case CELL_FORMAT_CURRENCY:
        return NormalizeCurrency(text, texts, result);
    case CELL_FORMAT_YESNO:
        return NormalizeYesNo(text, texts, result);
    default:
        return NormalizeDate(text, result);
    }
}
