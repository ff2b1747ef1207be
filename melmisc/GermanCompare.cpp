/*
 * Compares two wxStrings by handing their UTF-8 forms to GermanCompare.
 */
#include "GermanCompare.h"

int German_stricmp(const wxString& a, const wxString& b)
{
    return GermanCompare(a.utf8_string(), b.utf8_string());
}
