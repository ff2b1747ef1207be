// SDL2, loaded when the program first plays or records sound rather than
// at its start: SDL brings about twenty more shared objects (PulseAudio,
// X11-xcb, Wayland, DRM, libsamplerate, ...). Each function our code calls
// is defined here and forwards to SDL's own, resolved once. Without SDL a
// call fails the way SDL reports failures (a negative result, device 0) and
// SDL_GetError says why, so callers show their usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for SDL's own functions in other code of the process.

// SDL's headers mark every function for export; here they are our own
// forwarders, which stay hidden.
#define DECLSPEC

#include <SDL2/SDL.h>

#include "LazyLibrary.h"

namespace
{

// The soname of SDL 2's ABI (unchanged through every 2.x release).
constinit lazy::CLazyLibrary g_sdl("libSDL2-2.0.so.0");

constexpr const char* kNotLoadedText = "The sound library (libSDL2-2.0.so.0) could not be loaded";

} // namespace

extern "C"
{

int SDL_InitSubSystem(Uint32 flags)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_InitSubSystem);
    return fn ? fn(flags) : -1;
}

void SDL_QuitSubSystem(Uint32 flags)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_QuitSubSystem);
    if (fn)
        fn(flags);
}

const char* SDL_GetError(void)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_GetError);
    return fn ? fn() : kNotLoadedText;
}

// SDL answers -1 while its audio is not started.
int SDL_GetNumAudioDevices(int iscapture)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_GetNumAudioDevices);
    return fn ? fn(iscapture) : -1;
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_OpenAudioDevice);
    return fn ? fn(device, iscapture, desired, obtained, allowed_changes) : 0;
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_CloseAudioDevice);
    if (fn)
        fn(dev);
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_PauseAudioDevice);
    if (fn)
        fn(dev, pause_on);
}

void SDL_LockAudioDevice(SDL_AudioDeviceID dev)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_LockAudioDevice);
    if (fn)
        fn(dev);
}

void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_UnlockAudioDevice);
    if (fn)
        fn(dev);
}

SDL_AudioStream* SDL_NewAudioStream(const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate,
                                    const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_NewAudioStream);
    return fn ? fn(src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate) : nullptr;
}

int SDL_AudioStreamPut(SDL_AudioStream* stream, const void* buf, int len)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_AudioStreamPut);
    return fn ? fn(stream, buf, len) : -1;
}

int SDL_AudioStreamGet(SDL_AudioStream* stream, void* buf, int len)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_AudioStreamGet);
    return fn ? fn(stream, buf, len) : -1;
}

int SDL_AudioStreamAvailable(SDL_AudioStream* stream)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_AudioStreamAvailable);
    return fn ? fn(stream) : 0;
}

int SDL_AudioStreamFlush(SDL_AudioStream* stream)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_AudioStreamFlush);
    return fn ? fn(stream) : -1;
}

void SDL_AudioStreamClear(SDL_AudioStream* stream)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_AudioStreamClear);
    if (fn)
        fn(stream);
}

void SDL_FreeAudioStream(SDL_AudioStream* stream)
{
    static const auto fn = LAZY_RESOLVE(g_sdl, SDL_FreeAudioStream);
    if (fn)
        fn(stream);
}

} // extern "C"
