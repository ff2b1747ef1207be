#pragma once

// Sound files for the shell's tests.

#include <cstdint>
#include <string>

namespace sound_fixtures
{
inline void AppendLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PCM WAV file of silence: 44.1 kHz, 16-bit stereo.
inline std::string SilentWave(int seconds)
{
    const std::uint32_t dataSize = static_cast<std::uint32_t>(seconds) * 44100 * 4;
    std::string wave = "RIFF";
    AppendLE(wave, 36 + dataSize, 4);
    wave += "WAVEfmt ";
    AppendLE(wave, 16, 4);
    AppendLE(wave, 1, 2);
    AppendLE(wave, 2, 2);
    AppendLE(wave, 44100, 4);
    AppendLE(wave, 44100 * 4, 4);
    AppendLE(wave, 4, 2);
    AppendLE(wave, 16, 2);
    wave += "data";
    AppendLE(wave, dataSize, 4);
    return wave + std::string(dataSize, '\0');
}
} // namespace sound_fixtures
using sound_fixtures::SilentWave;
