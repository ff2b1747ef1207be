// The virtual-CD file (.mvc): its lines and the records of its tracks, read
// the way the loader reads them.

#include "FuzzSupport.h"
#include "VirtualCDItem.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString path = fuzz::TempPath("fuzz.mvc");
    fuzz::WriteFile(path, data, size);
    CVirtualCDFile in;
    if (!in.Open(path))
        return 0;
    // The format line and the count come first; the records follow.
    wxString line;
    if (!in.ReadLine(line) || !in.ReadLine(line))
        return 0;
    CVirtualCDItem item;
    while (item.Read(in))
        (void)item.Format();
    return 0;
}
