#pragma once

#include <wx/string.h>

// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes.
class CTempDir
{
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    // The folder, without a trailing '/'.
    const wxString& Path() const { return m_path; }
    // Path of a file inside the folder.
    wxString File(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

// A path of the file `name` in dir that the system takes a few milliseconds
// to look up: it runs through a chain of links in dir, each of which walks a
// long way round back to dir. Work that checks many such paths one after
// another lasts long enough that a Cancel lands midway, whatever the load of
// the machine.
wxString SlowToFindPath(const CTempDir& dir, const wxString& name);

// Writes bytes to a file, replacing it; true on success.
bool WriteTestFile(const wxString& path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string ReadTestFile(const wxString& path);
// The id of a process that has ended (a child started and waited for), as a
// killed run of the program leaves in the names of its temporary files.
int EndedProcessId();
