// A RIFF/WAVE file as the recording reads it: chunks, format, and the bytes
// of every chunk and of the data.

#include "FuzzSupport.h"
#include "recording/WaveFormat.h"
#include "recording/WaveReader.h"

#include <algorithm>
#include <vector>

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxString path = fuzz::TempPath("fuzz.wav");
    fuzz::WriteFile(path, data, size);
    CWaveReader reader;
    // Overlong chunks are read on, cut at the "RIFF" end, as the recording asks.
    if (reader.Open(path, [](const CWaveReader::SChunk&, std::uint32_t) { return true; }) != 1)
        return 0;
    (void)SWaveFormatEx::FromBytes(reader.GetFormat());
    (void)reader.GetBlockAlign();
    (void)reader.GetAvgBytesPerSec();
    (void)reader.GetSampleCount();
    std::vector<std::uint8_t> bytes;
    for (const CWaveReader::SChunk& chunk : reader.GetChunks())
        (void)reader.ReadChunk(chunk, bytes);
    // The data's first and last bytes: the reader must stay inside the file.
    std::vector<std::uint8_t> buffer(4096);
    const std::uint32_t dataSize = reader.GetDataSize();
    const std::size_t count = std::min<std::size_t>(dataSize, buffer.size());
    (void)reader.Read(0, count, buffer.data());
    (void)reader.Read(dataSize - count, count, buffer.data());
    (void)reader.Read(dataSize, 1, buffer.data());
    return 0;
}
