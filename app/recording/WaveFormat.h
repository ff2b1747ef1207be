#pragma once

// The format record of a RIFF/WAVE "fmt " chunk (the classic WAVEFORMATEX):
// little-endian fields, 18 bytes plus cbSize extra bytes. Kept as bytes where
// it is stored (files, settings) and read through this struct.

#include <cstdint>
#include <vector>

struct SWaveFormatEx
{
    static constexpr std::uint16_t kTagPCM = 1;
    static constexpr std::uint16_t kTagALaw = 6;
    static constexpr std::uint16_t kTagMuLaw = 7;
    static constexpr std::uint16_t kTagImaAdpcm = 0x11;
    // Bytes of the record without its extra bytes.
    static constexpr std::size_t kBaseSize = 18;
    // PCM "fmt " chunks leave out cbSize.
    static constexpr std::size_t kPCMChunkSize = 16;

    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0;
    std::uint16_t wBitsPerSample = 0;
    std::uint16_t cbSize = 0;

    // Reads the fields of the first bytes (missing bytes count as 0).
    static SWaveFormatEx FromBytes(const std::uint8_t* bytes, std::size_t size);
    static SWaveFormatEx FromBytes(const std::vector<std::uint8_t>& bytes)
    {
        return FromBytes(bytes.data(), bytes.size());
    }
    // The 18 bytes of the fields (the extra bytes are the caller's).
    std::vector<std::uint8_t> ToBytes() const;

    // Integer PCM of 8 or 16 bits, the only input the encoders take.
    bool IsPCM8Or16() const
    {
        return wFormatTag == kTagPCM && (wBitsPerSample == 8 || wBitsPerSample == 16) && nChannels >= 1 &&
               nChannels <= 2 && nBlockAlign == nChannels * wBitsPerSample / 8 && nSamplesPerSec > 0;
    }
};
