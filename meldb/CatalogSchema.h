#pragma once

// What the program needs of a catalog file: the tables and fields of the
// schema that template.org is built from. A catalog of an older format may
// lack what the upgrade adds (the queue, later fields); anything else missing
// makes saves fail, so such a catalog is refused before it is used.

#include <wx/string.h>

#include <vector>

class CDbConnection;

// The text of schema.sql, compiled in.
extern const char* const kCatalogSchemaSql;

// The tables (and, for a catalog of the current version, the fields as
// "Table.field") that the open catalog lacks; empty when it has all.
std::vector<wxString> MissingCatalogParts(const CDbConnection& catalog, long version);
