#include "GermanCompare.h"

#include <sqlite3.h>

namespace
{
wxString ExpandUmlauts(const wxString& text)
{
    wxString expanded;
    expanded.reserve(text.length() + 8);
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case 0xC4:  // Ä
        case 0xE4:  // ä
            expanded += "AE";
            break;
        case 0xD6:  // Ö
        case 0xF6:  // ö
            expanded += "OE";
            break;
        case 0xDC:  // Ü
        case 0xFC:  // ü
            expanded += "UE";
            break;
        case 0xDF:  // ß
            expanded += "SS";
            break;
        default:
            expanded += c;
        }
    }
    return expanded;
}

int CompareUtf8(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    wxString textA = wxString::FromUTF8(static_cast<const char*>(a), lengthA);
    wxString textB = wxString::FromUTF8(static_cast<const char*>(b), lengthB);
    return German_stricmp(textA, textB);
}
}  // namespace

int German_stricmp(const wxString& a, const wxString& b)
{
    return ExpandUmlauts(a).CmpNoCase(ExpandUmlauts(b));
}

int RegisterGermanCollation(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, kGermanCollationName, SQLITE_UTF8, nullptr, CompareUtf8, nullptr);
}
