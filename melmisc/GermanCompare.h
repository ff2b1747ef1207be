#pragma once

// Ordering of German names: "Ä"/"ä" count as "AE", "Ö"/"ö" as "OE", "Ü"/"ü" as
// "UE" and "ß" as "SS", and case does not matter.

#include <wx/string.h>

struct sqlite3;

// Below 0, 0 or above 0 like a case-insensitive comparison of both texts after
// the umlauts and "ß" are expanded.
int German_stricmp(const wxString& a, const wxString& b);

// The name of the SQLite collation that orders like German_stricmp.
inline constexpr const char* kGermanCollationName = "GERMAN_NOCASE";
// Registers that collation on a database connection (texts UTF-8); returns
// SQLite's result code.
int RegisterGermanCollation(sqlite3* db);
