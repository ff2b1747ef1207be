#include "CatalogSchema.h"

#include "DataBase.h"
#include "DbConnection.h"
#include "DbStatement.h"

#include <algorithm>
#include <iterator>

namespace
{
// What the upgrade of an older catalog creates; such a catalog may lack it.
const char* const kAddedByUpgrade[] = {"Queue"};

// A table of a database, with its fields.
struct STable
{
    wxString name;
    std::vector<wxString> fields;
};

std::vector<STable> TablesOf(const CDbConnection& db)
{
    // One statement for all tables: each opened catalog is checked.
    std::vector<STable> tables;
    CDbStatement list(db, "SELECT Tables.name, Fields.name FROM sqlite_master AS Tables, "
                          "pragma_table_info(Tables.name) AS Fields "
                          "WHERE Tables.type = 'table' AND Tables.name NOT LIKE 'sqlite%'");
    while (list.Step())
    {
        const wxString table = list.GetText(0);
        if (tables.empty() || tables.back().name != table)
            tables.push_back({table, {}});
        tables.back().fields.push_back(list.GetText(1));
    }
    return tables;
}

bool SameName(const wxString& a, const wxString& b)
{
    return a.IsSameAs(b, false);
}

const STable* Find(const std::vector<STable>& tables, const wxString& name)
{
    auto found = std::find_if(tables.begin(), tables.end(), [&](const STable& t) { return SameName(t.name, name); });
    return found == tables.end() ? nullptr : &*found;
}

bool AddedByUpgrade(const wxString& table)
{
    return std::any_of(std::begin(kAddedByUpgrade), std::end(kAddedByUpgrade),
                       [&](const char* name) { return SameName(table, name); });
}

// The schema, built once in memory, is the list of what is needed.
const std::vector<STable>& NeededTables()
{
    static const std::vector<STable> needed = []
    {
        CDbConnection schema;
        if (!schema.OpenOrCreate(":memory:") || !schema.Exec(wxString::FromUTF8(kCatalogSchemaSql)))
            return std::vector<STable>();
        return TablesOf(schema);
    }();
    return needed;
}
} // namespace

std::vector<wxString> MissingCatalogParts(const CDbConnection& catalog, long version)
{
    std::vector<wxString> missing;
    const std::vector<STable> present = TablesOf(catalog);
    for (const STable& table : NeededTables())
    {
        const STable* found = Find(present, table.name);
        if (!found)
        {
            if (version == kCatalogVersion || !AddedByUpgrade(table.name))
                missing.push_back(table.name);
            continue;
        }
        // Older formats get their later fields from the upgrade; a newer
        // one is only read, so its tables are enough.
        if (version != kCatalogVersion)
            continue;
        for (const wxString& field : table.fields)
            if (std::none_of(found->fields.begin(), found->fields.end(),
                             [&](const wxString& f) { return SameName(f, field); }))
                missing.push_back(table.name + "." + field);
    }
    return missing;
}
