#pragma once

// Runs the user's external encoder program. The command template names the
// program and its arguments, "%1" standing for the input WAV file and "%2"
// for the MP3 file to write. It is split into an argument vector and started
// directly, never through a shell, so no path can add a command.

#include <wx/string.h>

#include <atomic>
#include <vector>

class CExternalEncoder
{
public:
    struct SResult
    {
        bool started = false;
        // The program's exit status; -1 when it did not end normally.
        int exitCode = -1;
    };

    // The arguments of the template (quotes group words), with every "%1"
    // replaced by input and every "%2" by output.
    static std::vector<wxString> BuildArguments(const wxString& commandTemplate, const wxString& input,
                                                const wxString& output);
    // Starts the program (searched in PATH when it has no folder) and waits
    // until it has ended; when cancel becomes set meanwhile, the program is
    // ended.
    static SResult Run(const std::vector<wxString>& arguments, const std::atomic<bool>* cancel = nullptr);
};
