// The classic CD player's ini file, as the import reads it: every disc the
// reader hands on must be a complete one.

#include "CdPlayerIniReader.h"
#include "FuzzSupport.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SImportReadResult result = CCdPlayerIniReader::Read(fuzz::Bytes(data, size), [](SImportDisc&& disc) {
        if (disc.tracks.empty() || disc.tracks.size() > CCdPlayerIniReader::kMaxTracks || disc.identity.empty())
            __builtin_trap();
        return true;
    });
    if (!result.ok && result.discs != 0)
        __builtin_trap(); // a damaged file hands on nothing
    return 0;
}
