#pragma once

// What every fuzz target shares: wxWidgets started without a display, a
// private temporary folder (which also holds the settings store, so no run
// touches the user's), and the fuzz bytes as a file or as outside text.

#include "OutsideText.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace fuzz
{
inline wxString& TempFolder()
{
    static wxString folder;
    return folder;
}

inline void RemoveTempFolder()
{
    if (!TempFolder().empty())
        wxFileName::Rmdir(TempFolder(), wxPATH_RMDIR_RECURSIVE);
}

// wxWidgets assertions the target expects from bad input: source file and
// condition. Every other assertion is a fault of ours, such as a text index
// out of range, and ends the run as a crash.
struct STolerated
{
    const char* file;
    const char* condition;
};

inline std::vector<STolerated>& ToleratedAsserts()
{
    static std::vector<STolerated> tolerated;
    return tolerated;
}

inline void OnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    for (const STolerated& tolerated : ToleratedAsserts())
    {
        if (file.EndsWith(tolerated.file) && condition == tolerated.condition)
            return;
    }
    std::fprintf(stderr, "wxWidgets assertion failed: %s(%d) in %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
                 static_cast<const char*>(message.utf8_str()));
    std::abort();
}

// Called once from LLVMFuzzerInitialize.
inline void Start()
{
    static wxInitializer wx;
    wxSetAssertHandler(OnAssert);
    // Parsers may log what they reject; that is no finding and only slows the run.
    wxLog::EnableLogging(false);
    // Below the folder scripts/fuzz makes for the run (it removes it, also
    // after a crash), else in memory where the system offers it: the
    // settings store syncs each write to disc, which would slow every run
    // down a hundredfold.
    std::string pattern = wxDirExists("/dev/shm") ? "/dev/shm" : "/tmp";
    if (const char* parent = std::getenv("MEL_FUZZ_TMPDIR"); parent && *parent)
        pattern = parent;
    pattern += "/melfuzz-XXXXXX";
    if (const char* made = mkdtemp(pattern.data()))
        TempFolder() = made;
    else
        std::abort();
    std::atexit(RemoveTempFolder);
    setenv("XDG_CONFIG_HOME", TempFolder().utf8_str(), 1);
    // Drives by a fixed list: nothing probes the machine's devices.
    setenv("MELVORA_CD_DEVICES", "/dev/melfuzz-cd0:/dev/melfuzz-cd1", 1);
}

inline wxString TempPath(const wxString& name)
{
    return wxFileName(TempFolder(), name).GetFullPath();
}

// Writes the bytes to path (replacing it); aborts when it cannot, since the
// run would test nothing.
inline void WriteFile(const wxString& path, const std::uint8_t* data, std::size_t size)
{
    wxFFile file(path, "wb");
    if (!file.IsOpened() || (size > 0 && file.Write(data, size) != size) || !file.Close())
        std::abort();
}

inline wxString Text(const std::uint8_t* data, std::size_t size)
{
    return DecodeOutsideText(reinterpret_cast<const char*>(data), size);
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
} // namespace fuzz

#define MEL_FUZZ_INITIALIZE                                                                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        fuzz::Start();                                                                                                 \
        return 0;                                                                                                      \
    }
