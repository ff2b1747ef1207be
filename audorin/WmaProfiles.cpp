#include "WmaProfiles.h"

#include <array>

namespace
{
// Append new profiles at the end only: settings store indexes into this table.
constexpr std::array<SWmaProfile, 7> kProfiles = {{
    {"WMA 32 kbit/s, 22 kHz, mono", 32000, 22050, 1},
    {"WMA 48 kbit/s, 32 kHz, stereo", 48000, 32000, 2},
    {"WMA 64 kbit/s, 44 kHz, stereo", 64000, 44100, 2},
    {"WMA 96 kbit/s, 44 kHz, stereo", 96000, 44100, 2},
    {"WMA 128 kbit/s, 44 kHz, stereo", 128000, 44100, 2},
    {"WMA 160 kbit/s, 44 kHz, stereo", 160000, 44100, 2},
    {"WMA 192 kbit/s, 48 kHz, stereo", 192000, 48000, 2},
}};
} // namespace

std::span<const SWmaProfile> GetWmaProfiles()
{
    return kProfiles;
}
