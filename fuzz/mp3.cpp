// An MP3 file as the MP3 engine opens it: the first frame header (behind a
// RIFF wrapper or an ID3v2 tag) with its length estimate, and the tags.

#include "FuzzSupport.h"
#include "Mp3Engine.h"
#include "Mp3Information.h"

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString path = fuzz::TempPath("fuzz.mp3");
    fuzz::WriteFile(path, data, size);
    std::uint32_t header = 0;
    std::uint32_t estimateMS = 0;
    if (CMP3Engine::ReadFirstFrameHeader(path, header, estimateMS))
        (void)CMP3Engine::GetBitrate(header);
    (void)ReadMp3Tags(path);
    return 0;
}
