// An xmcd database in a TAR archive (plain or compressed), read entry by
// entry in memory as the import does.

#include "FuzzSupport.h"
#include "XmcdArchive.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)CXmcdArchive::ReadMemory(data, size, [](SImportDisc&& disc) {
        if (disc.tracks.empty())
            __builtin_trap();
        return true;
    });
    return 0;
}
