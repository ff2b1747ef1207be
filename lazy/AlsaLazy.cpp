// ALSA's library, loaded when the program first opens the system mixer
// rather than at its start. Each function our code calls is defined here and
// forwards to the library's own, resolved once. Without the library a call
// fails the way ALSA reports failures (a negative error code, no element),
// so callers fall back as they do without a sound card.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for ALSA's own functions in other code of the process.

#include <alsa/asoundlib.h>

#include "LazyLibrary.h"

#include <cerrno>

namespace
{

constinit lazy::CLazyLibrary g_asound("libasound.so.2");

// What a call answers when the library is not there.
constexpr int kNotLoaded = -ENOSYS;

} // namespace

extern "C"
{

int snd_mixer_open(snd_mixer_t** mixer, int mode)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_open);
    return fn ? fn(mixer, mode) : kNotLoaded;
}

int snd_mixer_close(snd_mixer_t* mixer)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_close);
    return fn ? fn(mixer) : kNotLoaded;
}

int snd_mixer_attach(snd_mixer_t* mixer, const char* name)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_attach);
    return fn ? fn(mixer, name) : kNotLoaded;
}

int snd_mixer_selem_register(snd_mixer_t* mixer, struct snd_mixer_selem_regopt* options,
                             snd_mixer_class_t** classp)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_register);
    return fn ? fn(mixer, options, classp) : kNotLoaded;
}

int snd_mixer_load(snd_mixer_t* mixer)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_load);
    return fn ? fn(mixer) : kNotLoaded;
}

int snd_mixer_handle_events(snd_mixer_t* mixer)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_handle_events);
    return fn ? fn(mixer) : kNotLoaded;
}

snd_mixer_elem_t* snd_mixer_find_selem(snd_mixer_t* mixer, const snd_mixer_selem_id_t* id)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_find_selem);
    return fn ? fn(mixer, id) : nullptr;
}

// snd_mixer_selem_id_alloca, a macro, asks for the size.
size_t snd_mixer_selem_id_sizeof(void)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_id_sizeof);
    return fn ? fn() : 0;
}

void snd_mixer_selem_id_set_index(snd_mixer_selem_id_t* id, unsigned int index)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_id_set_index);
    if (fn)
        fn(id, index);
}

void snd_mixer_selem_id_set_name(snd_mixer_selem_id_t* id, const char* name)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_id_set_name);
    if (fn)
        fn(id, name);
}

int snd_mixer_selem_has_playback_volume(snd_mixer_elem_t* elem)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_has_playback_volume);
    return fn ? fn(elem) : 0;
}

int snd_mixer_selem_is_playback_mono(snd_mixer_elem_t* elem)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_is_playback_mono);
    return fn ? fn(elem) : 0;
}

int snd_mixer_selem_get_playback_volume_range(snd_mixer_elem_t* elem, long* min, long* max)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_get_playback_volume_range);
    return fn ? fn(elem, min, max) : kNotLoaded;
}

int snd_mixer_selem_get_playback_volume(snd_mixer_elem_t* elem, snd_mixer_selem_channel_id_t channel, long* value)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_get_playback_volume);
    return fn ? fn(elem, channel, value) : kNotLoaded;
}

int snd_mixer_selem_set_playback_volume(snd_mixer_elem_t* elem, snd_mixer_selem_channel_id_t channel, long value)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_set_playback_volume);
    return fn ? fn(elem, channel, value) : kNotLoaded;
}

int snd_mixer_selem_set_playback_volume_all(snd_mixer_elem_t* elem, long value)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_mixer_selem_set_playback_volume_all);
    return fn ? fn(elem, value) : kNotLoaded;
}

int snd_lib_error_set_handler(snd_lib_error_handler_t handler)
{
    static const auto fn = LAZY_RESOLVE(g_asound, snd_lib_error_set_handler);
    return fn ? fn(handler) : kNotLoaded;
}

} // extern "C"
