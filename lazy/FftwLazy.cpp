// FFTW, loaded when the frequency analyser first runs rather than at the
// program's start. Each function our code calls is defined here and forwards
// to the library's own, resolved once. Without the library allocations and
// plans are null, as FFTW answers when it cannot make them, and the caller
// shows no spectrum.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for FFTW's own functions in other code of the process.

#include <fftw3.h>

#include "LazyLibrary.h"

namespace
{

constinit lazy::CLazyLibrary g_fftw("libfftw3.so.3");

} // namespace

extern "C"
{

double* fftw_alloc_real(size_t n)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_alloc_real);
    return fn ? fn(n) : nullptr;
}

fftw_complex* fftw_alloc_complex(size_t n)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_alloc_complex);
    return fn ? fn(n) : nullptr;
}

void fftw_free(void* p)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_free);
    if (fn)
        fn(p);
}

fftw_plan fftw_plan_dft_r2c_1d(int n, double* in, fftw_complex* out, unsigned flags)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_plan_dft_r2c_1d);
    return fn ? fn(n, in, out, flags) : nullptr;
}

void fftw_execute(const fftw_plan p)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_execute);
    if (fn)
        fn(p);
}

void fftw_destroy_plan(fftw_plan p)
{
    static const auto fn = LAZY_RESOLVE(g_fftw, fftw_destroy_plan);
    if (fn)
        fn(p);
}

} // extern "C"
