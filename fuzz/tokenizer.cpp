// Delimited texts (play programs, field lists) and paths taken apart. The
// first line of the input is the delimiter, the rest the text.

#include "FuzzSupport.h"
#include "TokenEx.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString input = fuzz::Text(data, size);
    const wxString delimiter = input.BeforeFirst('\n');
    const wxString text = input.AfterFirst('\n');
    CTokenEx tokens;

    wxString source = text;
    while (!source.empty())
    {
        const size_t before = source.length();
        (void)tokens.GetString(source, delimiter);
        if (source.length() >= before)
            __builtin_trap(); // no progress: a caller's loop would never end
    }
    wxArrayString parts;
    tokens.Split(text, delimiter, parts);
    (void)tokens.Join(delimiter, parts);

    wxString drive, folder, name, extension;
    tokens.SplitPath(false, text, drive, folder, name, extension);
    tokens.SplitPath(true, text, drive, folder, name, extension);
    return 0;
}
