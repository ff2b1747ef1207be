#pragma once

// Builds RIFF/WAVE files for tests, byte by byte, so a fixture can also carry
// format tags a real encoder would not write.

#include <cstdint>
#include <string>
#include <vector>

namespace audio::test
{

inline void AppendLE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A RIFF/WAVE file: "fmt " chunk with the tag, then "data" with the bytes.
inline std::string MakeWaveBytes(int channels, int rate, int bits, const std::string& data, int formatTag = 1)
{
    std::string fmt;
    AppendLE(fmt, static_cast<std::uint32_t>(formatTag), 2);
    AppendLE(fmt, static_cast<std::uint32_t>(channels), 2);
    AppendLE(fmt, static_cast<std::uint32_t>(rate), 4);
    AppendLE(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    AppendLE(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    AppendLE(fmt, static_cast<std::uint32_t>(bits), 2);
    std::string body = "WAVE";
    body += "fmt ";
    AppendLE(body, static_cast<std::uint32_t>(fmt.size()), 4);
    body += fmt;
    body += "data";
    AppendLE(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    if (data.size() % 2)
        body.push_back('\0');
    std::string file = "RIFF";
    AppendLE(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// Distinct, never silent 16-bit stereo samples: left counts up, right down.
inline std::vector<std::int16_t> MakeRamp(std::size_t frames)
{
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
    {
        samples[2 * f] = static_cast<std::int16_t>(1 + f % 30000);
        samples[2 * f + 1] = static_cast<std::int16_t>(-1 - static_cast<int>(f % 30000));
    }
    return samples;
}

inline std::string SampleBytes(const std::vector<std::int16_t>& samples)
{
    std::string bytes;
    for (std::int16_t s : samples)
        AppendLE(bytes, static_cast<std::uint16_t>(s), 2);
    return bytes;
}

// A 16-bit stereo 44100 Hz WAV file of the samples.
inline std::string MakeWave16(const std::vector<std::int16_t>& samples)
{
    return MakeWaveBytes(2, 44100, 16, SampleBytes(samples));
}

} // namespace audio::test
