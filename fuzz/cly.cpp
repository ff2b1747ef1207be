// The cover editor's layout file (.cly), current and old versions. A layout
// that reads must save and read again to the same bytes: anything else loses
// part of the user's layout on the next save.

#include "CoverLayout.h"
#include "FuzzSupport.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CCoverLayout layout;
    if (!layout.LoadFromBytes(fuzz::Bytes(data, size)))
        return 0;
    const std::string saved = layout.SaveToBytes();
    CCoverLayout again;
    if (!again.LoadFromBytes(saved) || again.SaveToBytes() != saved)
        __builtin_trap();
    return 0;
}
