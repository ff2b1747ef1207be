// libsndfile, loaded when the program first reads or writes a sound file
// rather than at its start: it brings FLAC, Ogg, Vorbis, Opus, LAME and
// mpg123 along. Each function our code calls is defined here and forwards
// to the library's own, resolved once. Without the library a call fails the
// way libsndfile reports failures (a null handle, nothing read or written,
// an error code), so callers show their usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for libsndfile's own functions in other code of the process.

#include <sndfile.h>

#include "LazyLibrary.h"

namespace
{

constinit lazy::CLazyLibrary g_sndfile("libsndfile.so.1");

} // namespace

extern "C"
{

SNDFILE* sf_open(const char* path, int mode, SF_INFO* sfinfo)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_open);
    return fn ? fn(path, mode, sfinfo) : nullptr;
}

int sf_close(SNDFILE* sndfile)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_close);
    return fn ? fn(sndfile) : SF_ERR_SYSTEM;
}

int sf_error(SNDFILE* sndfile)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_error);
    return fn ? fn(sndfile) : SF_ERR_SYSTEM;
}

sf_count_t sf_seek(SNDFILE* sndfile, sf_count_t frames, int whence)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_seek);
    return fn ? fn(sndfile, frames, whence) : -1;
}

sf_count_t sf_readf_short(SNDFILE* sndfile, short* ptr, sf_count_t frames)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_readf_short);
    return fn ? fn(sndfile, ptr, frames) : 0;
}

sf_count_t sf_readf_int(SNDFILE* sndfile, int* ptr, sf_count_t frames)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_readf_int);
    return fn ? fn(sndfile, ptr, frames) : 0;
}

sf_count_t sf_readf_float(SNDFILE* sndfile, float* ptr, sf_count_t frames)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_readf_float);
    return fn ? fn(sndfile, ptr, frames) : 0;
}

sf_count_t sf_writef_short(SNDFILE* sndfile, const short* ptr, sf_count_t frames)
{
    static const auto fn = LAZY_RESOLVE(g_sndfile, sf_writef_short);
    return fn ? fn(sndfile, ptr, frames) : 0;
}

} // extern "C"
