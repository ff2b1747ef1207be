// One xmcd disc file of an xmcd database, as the import reads it.

#include "FuzzSupport.h"
#include "XmcdReader.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<SImportDisc> disc = CXmcdReader::Read(fuzz::Bytes(data, size), "rock");
    if (disc && (disc->tracks.empty() || disc->tracks.size() > CXmcdReader::kMaxTracks))
        __builtin_trap();
    return 0;
}
