#pragma once

// MP3 files for tests, encoded with libmp3lame: a tone of a given length,
// constant bitrate, with the encoder's length tag in its first frame so that
// the decoder knows the exact number of samples.

#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mp3test
{

// 16-bit stereo tone at 44100 Hz, never silent for long.
inline std::vector<std::int16_t> MakeTone(std::size_t frames)
{
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
    {
        double value = 8000.0 * std::sin(2.0 * M_PI * 441.0 * static_cast<double>(f) / 44100.0);
        samples[2 * f] = static_cast<std::int16_t>(value);
        samples[2 * f + 1] = static_cast<std::int16_t>(-value);
    }
    return samples;
}

// The bytes of an MP3 file of the given length in milliseconds.
inline std::string MakeMp3(int ms, int kbps = 128)
{
    std::size_t frames = static_cast<std::size_t>(ms) * 441 / 10;
    std::vector<std::int16_t> pcm = MakeTone(frames);
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 2);
    lame_set_in_samplerate(lame, 44100);
    lame_set_out_samplerate(lame, 44100);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0)
    {
        lame_close(lame);
        return std::string();
    }
    std::vector<unsigned char> out(frames * 5 / 4 + 7200 + 16384);
    int size = lame_encode_buffer_interleaved(lame, pcm.data(), static_cast<int>(frames), out.data(),
                                              static_cast<int>(out.size()));
    if (size >= 0)
        size += lame_encode_flush(lame, out.data() + size, static_cast<int>(out.size()) - size);
    unsigned char tag[4096];
    std::size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    lame_close(lame);
    if (size <= 0)
        return std::string();
    std::string bytes(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(size));
    // The first frame was written empty to make room for the tag.
    if (tagSize > 0 && tagSize <= bytes.size())
        bytes.replace(0, tagSize, reinterpret_cast<const char*>(tag), tagSize);
    return bytes;
}

} // namespace mp3test
