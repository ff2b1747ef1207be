// A catalog file as the program opens it: the catalog check, the version,
// and the lists and properties read after every opening.

#include "DataBase.h"
#include "FuzzSupport.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString path = fuzz::TempPath("fuzz.org");
    // SQLite's own journal of the last run must not be applied to this file.
    wxRemoveFile(path + "-journal");
    fuzz::WriteFile(path, data, size);
    CDataBase catalog;
    if (catalog.Open(path) == 1)
    {
        catalog.ReadAllTables();
        catalog.Close();
    }
    return 0;
}
