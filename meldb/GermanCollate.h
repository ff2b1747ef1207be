#pragma once

// Comparison of names in the German way, on UTF-8 text: case is ignored and
// Ä/ä, Ö/ö, Ü/ü and ß count as AE, OE, UE and SS. The catalog registers it on
// every connection as the collation GERMAN and as the LIKE operator, so that
// sorted lists and name patterns follow the same rule.

#include <string_view>

struct sqlite3;

// Below 0, 0 or above 0, like a case-insensitive comparison of the expanded
// texts ("Bücher" equals "BUECHER", "Straße" equals "strasse").
int GermanCompare(std::string_view a, std::string_view b);

// The collation's order: GermanCompare first; texts it calls equal are then
// told apart by their case-folded spelling, so "Müller" and "Mueller" sort
// together but stay two names (lookups by name never merge them).
int GermanCollate(std::string_view a, std::string_view b);

// SQL LIKE on the expanded, case-folded texts: '%' any run, '_' one
// character, escape (0 none) makes the next pattern character literal.
bool GermanLike(std::string_view pattern, std::string_view text, char32_t escape = 0);

// Registers the collation GERMAN and the functions like(2) and like(3).
// Returns an SQLite result code.
int RegisterGermanFunctions(sqlite3* db);
