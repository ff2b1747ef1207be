#pragma once

// Ordering of German names: "Ä"/"ä" count as "AE", "Ö"/"ö" as "OE", "Ü"/"ü" as
// "UE" and "ß" as "SS", and case does not matter.

#include "GermanCollate.h"

#include <wx/string.h>

// Below 0, 0 or above 0 like a case-insensitive comparison of both texts after
// the umlauts and "ß" are expanded.
int German_stricmp(const wxString& a, const wxString& b);
