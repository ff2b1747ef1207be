// Wildcard patterns ("*", "?", sets, escapes). The first line of the input
// is the pattern, the rest the text.

#include "FuzzSupport.h"
#include "Wildmat.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString input = fuzz::Text(data, size);
    const wxString pattern = input.BeforeFirst('\n');
    const wxString text = input.AfterFirst('\n');
    (void)wildmat(text, pattern);
    (void)Star(text, pattern);
    return 0;
}
