/*
 * Gives tests a temporary folder tied to a CTempDir's lifetime, a path in it whose look-up runs a
 * long chain of links, whole-file write and read, and the id of a reaped child.
 */
#include "TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

CTempDir::CTempDir()
{
    wxString base = wxFileName::GetTempDir() + "/meltest-XXXXXX";
    std::string buffer = base.ToStdString();
    // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer rather than the
    // wxString.
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = wxString::FromUTF8(buffer);
}

CTempDir::~CTempDir()
{
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString SlowToFindPath(const CTempDir& dir, const wxString& name)
{
    // "round/../round/.." and so on, as long as a link may be; the system
    // follows at most 40 links in one look-up.
    constexpr int kLinks = 39;
    const wxString link = dir.File("round-trip");
    // The link is made only on the first call for a folder; later calls reuse it.
    if (!wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK))
    {
        wxFileName::Mkdir(dir.File("round"));
        std::string target;
        // Each step adds nine bytes, and testing size plus 10 keeps the finished target under 4000
        // bytes.
        while (target.size() + 10 < 4000)
            target += target.empty() ? "round/.." : "/round/..";
        if (symlink(target.c_str(), link.utf8_string().c_str()) != 0)
            throw std::runtime_error("symlink failed");
    }
    wxString path = dir.Path();
    for (int i = 0; i < kLinks; ++i)
        path += "/round-trip";
    return path + "/" + name;
}

bool WriteTestFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadTestFile(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int EndedProcessId()
{
    pid_t child = fork();
    // _exit skips the exit handlers and the stdio buffers copied from the parent; the child is
    // reaped before returning, so the id is that of an ended process.
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<int>(child);
}
