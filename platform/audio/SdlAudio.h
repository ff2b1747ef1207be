#pragma once

// Glue between our formats and SDL's (internal to the audio layer).

#include "AudioFormat.h"

#include <SDL2/SDL.h>

namespace audio
{

inline SDL_AudioFormat ToSDLFormat(SampleType type)
{
    switch (type)
    {
    case SampleType::U8:
        return AUDIO_U8;
    case SampleType::S16:
        return AUDIO_S16SYS;
    case SampleType::S32:
        return AUDIO_S32SYS;
    case SampleType::F32:
        return AUDIO_F32SYS;
    }
    return AUDIO_S16SYS;
}

// Starts SDL's audio subsystem (counted by SDL); false when it cannot start.
inline bool StartSDLAudio()
{
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

inline void StopSDLAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace audio
