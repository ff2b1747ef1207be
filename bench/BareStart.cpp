// The plain counterpart of the program's start: a bare wx program that opens
// the catalog named on its command line with SQLite's C interface (the
// version row and the number of CDs) and shows a frame with the count.

#include <sqlite3.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace
{

long CountCDs(const wxString& path)
{
    sqlite3* db = nullptr;
    long count = -1;
    if (sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        for (const char* sql : {"SELECT wVersion FROM Master", "SELECT COUNT(*) FROM CD"})
        {
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    return count;
}

class CBareApp : public wxApp
{
public:
    bool OnInit() override
    {
        const long count = argc > 1 ? CountCDs(argv[1]) : -1;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Melvora 2001 - bare", wxDefaultPosition, wxSize(800, 600));
        new wxStaticText(frame, wxID_ANY, wxString::Format("%ld CDs", count));
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(CBareApp);
