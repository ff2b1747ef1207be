// The program's command line: arguments separated by zero bytes, each also
// read as the CD track argument of /PLAY.

#include "FuzzSupport.h"
#include "shell/CommandLine.h"

#include <vector>

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<wxString> arguments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i)
    {
        if (i == size || data[i] == 0)
        {
            arguments.push_back(fuzz::Text(data + start, i - start));
            start = i + 1;
        }
    }
    SCommandLineValues values;
    CCommandLine commandLine(values);
    commandLine.ParseArguments(arguments);
    for (const wxString& argument : arguments)
        (void)ParsePlayArgument(argument);
    return 0;
}
