#pragma once

// Comparison of names in the German way, on UTF-8 text: case is ignored and
// Ä/ä, Ö/ö, Ü/ü and ß count as AE, OE, UE and SS. The catalog registers it on
// every connection as the collation GERMAN and as the LIKE operator, so that
// sorted lists and name patterns follow the same rule. German_stricmp
// (GermanCompare.h) is the same rule on wxString.

#include <string>
#include <string_view>

struct sqlite3;

// Below 0, 0 or above 0, like a case-insensitive comparison of the expanded
// texts ("Bücher" equals "BUECHER", "Straße" equals "strasse").
int GermanCompare(std::string_view a, std::string_view b);

// The collation's order: GermanCompare first; texts it calls equal are then
// told apart by their case-folded spelling, so "Müller" and "Mueller" sort
// together but stay two names (lookups by name never merge them).
int GermanCollate(std::string_view a, std::string_view b);

// The text case-folded (umlauts kept), for prefix tests that must not
// depend on the process locale.
std::u32string CaseFold(std::string_view text);

// SQL LIKE on the expanded, case-folded texts: '%' any run, '_' one
// character, escape (0 none) makes the next pattern character literal.
bool GermanLike(std::string_view pattern, std::string_view text, char32_t escape = 0);

// The name of the SQLite collation that orders by GermanCollate.
inline constexpr const char* kGermanCollationName = "GERMAN";

// Registers the collation GERMAN and, in place of SQLite's LIKE, the
// functions like(2) and like(3) on the German rule. Returns an SQLite result
// code.
int RegisterGermanCollation(sqlite3* db);
