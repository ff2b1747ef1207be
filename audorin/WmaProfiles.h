#pragma once

// The audio profiles Windows Media Audio files are written with: a fixed
// table, so a stored profile index keeps its meaning. The WMA engine lists
// their names for the recording's settings; the recording's WMA writer
// encodes with the profile of the chosen index.

#include <span>

struct SWmaProfile
{
    const char* name;
    int bitRate;    // bits per second
    int sampleRate; // Hz
    int channels;
};

std::span<const SWmaProfile> GetWmaProfiles();
