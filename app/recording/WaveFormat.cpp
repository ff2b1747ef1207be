/*
 * Converts the format record between its stored little-endian bytes and the struct, one field at a
 * time at the fixed offsets 0, 2, 4, 8, 12, 14 and 16. FromBytes never reads past size, so a short
 * buffer leaves the later fields 0.
 */
#include "WaveFormat.h"

namespace
{
std::uint32_t ReadLE(const std::uint8_t* bytes, std::size_t size, std::size_t at, int width)
{
    std::uint32_t value = 0;
    // Starts from the highest byte so each shift moves earlier bytes lower: bytes 0x44 0xAC at
    // width 2 give 0xAC44.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | (at + i < size ? bytes[at + i] : 0);
    return value;
}

void AppendLE(std::vector<std::uint8_t>& out, std::uint32_t value, int width)
{
    // Lowest byte first; the cast keeps only the low 8 bits of each shifted value.
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
} // namespace

SWaveFormatEx SWaveFormatEx::FromBytes(const std::uint8_t* bytes, std::size_t size)
{
    SWaveFormatEx f;
    f.wFormatTag = static_cast<std::uint16_t>(ReadLE(bytes, size, 0, 2));
    f.nChannels = static_cast<std::uint16_t>(ReadLE(bytes, size, 2, 2));
    f.nSamplesPerSec = ReadLE(bytes, size, 4, 4);
    f.nAvgBytesPerSec = ReadLE(bytes, size, 8, 4);
    f.nBlockAlign = static_cast<std::uint16_t>(ReadLE(bytes, size, 12, 2));
    f.wBitsPerSample = static_cast<std::uint16_t>(ReadLE(bytes, size, 14, 2));
    f.cbSize = static_cast<std::uint16_t>(ReadLE(bytes, size, 16, 2));
    return f;
}

std::vector<std::uint8_t> SWaveFormatEx::ToBytes() const
{
    std::vector<std::uint8_t> out;
    AppendLE(out, wFormatTag, 2);
    AppendLE(out, nChannels, 2);
    AppendLE(out, nSamplesPerSec, 4);
    AppendLE(out, nAvgBytesPerSec, 4);
    AppendLE(out, nBlockAlign, 2);
    AppendLE(out, wBitsPerSample, 2);
    AppendLE(out, cbSize, 2);
    return out;
}
