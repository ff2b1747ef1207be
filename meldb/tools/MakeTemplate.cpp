// Build-time tool: makes the empty catalog template.org from schema.sql.
// Usage: meldb_mktemplate schema.sql output-file

#include "GermanCollate.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s schema.sql template.org\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream schema;
    schema << in.rdbuf();
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // The database is built in a side file that is first removed, so sqlite3_open starts from an
    // empty database, and only a complete build is renamed to the output name.
    std::string temp = std::string(argv[2]) + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open(temp.c_str(), &db);
    // Each step runs only while every earlier one succeeded; the collation is registered before
    // the schema runs so that its statements can use it.
    if (rc == SQLITE_OK)
        rc = RegisterGermanCollation(db);
    char* error = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "VACUUM", nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "schema failed: %s\n", error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK || std::rename(temp.c_str(), argv[2]) != 0)
    {
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
