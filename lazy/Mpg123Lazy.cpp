// libmpg123, loaded when the program first decodes an MP3 file rather than
// at its start. Each function our code calls is defined here and forwards to
// the library's own, resolved once (under the name the header gives it: some
// are renamed there to their large-file or newer variants). Without the
// library a call fails the way libmpg123 reports failures (MPG123_ERR, a
// null handle) and mpg123_plain_strerror says why, so callers show their
// usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for libmpg123's own functions in other code of the process.

#include <mpg123.h>

#include "LazyLibrary.h"

namespace
{

constinit lazy::CLazyLibrary g_mpg123("libmpg123.so.0");

} // namespace

extern "C"
{

int mpg123_init(void)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_init);
    return fn ? fn() : MPG123_ERR;
}

mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_new);
    if (fn)
        return fn(decoder, error);
    if (error)
        *error = MPG123_ERR;
    return nullptr;
}

void mpg123_delete(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_delete);
    if (fn)
        fn(mh);
}

const char* mpg123_plain_strerror(int errcode)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_plain_strerror);
    return fn ? fn(errcode) : "The MP3 library (libmpg123.so.0) could not be loaded";
}

int mpg123_errcode(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_errcode);
    return fn ? fn(mh) : MPG123_ERR;
}

int mpg123_param(mpg123_handle* mh, int type, long value, double fvalue)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_param);
    return fn ? fn(mh, type, value, fvalue) : MPG123_ERR;
}

void mpg123_rates(const long** list, size_t* number)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_rates);
    if (fn)
    {
        fn(list, number);
        return;
    }
    if (list)
        *list = nullptr;
    if (number)
        *number = 0;
}

int mpg123_format_none(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_format_none);
    return fn ? fn(mh) : MPG123_ERR;
}

int mpg123_format(mpg123_handle* mh, long rate, int channels, int encodings)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_format);
    return fn ? fn(mh, rate, channels, encodings) : MPG123_ERR;
}

int mpg123_getformat(mpg123_handle* mh, long* rate, int* channels, int* encoding)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_getformat);
    return fn ? fn(mh, rate, channels, encoding) : MPG123_ERR;
}

int mpg123_open(mpg123_handle* mh, const char* path)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_open);
    return fn ? fn(mh, path) : MPG123_ERR;
}

int mpg123_close(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_close);
    return fn ? fn(mh) : MPG123_ERR;
}

int mpg123_read(mpg123_handle* mh, void* outmemory, size_t outmemsize, size_t* done)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_read);
    if (fn)
        return fn(mh, outmemory, outmemsize, done);
    if (done)
        *done = 0;
    return MPG123_ERR;
}

off_t mpg123_seek(mpg123_handle* mh, off_t sampleoff, int whence)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_seek);
    return fn ? fn(mh, sampleoff, whence) : static_cast<off_t>(MPG123_ERR);
}

int mpg123_scan(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_scan);
    return fn ? fn(mh) : MPG123_ERR;
}

off_t mpg123_length(mpg123_handle* mh)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_length);
    return fn ? fn(mh) : static_cast<off_t>(MPG123_ERR);
}

int mpg123_getstate(mpg123_handle* mh, int key, long* val, double* fval)
{
    static const auto fn = LAZY_RESOLVE(g_mpg123, mpg123_getstate);
    return fn ? fn(mh, key, val, fval) : MPG123_ERR;
}

} // extern "C"
