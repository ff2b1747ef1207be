#pragma once

// A shared library opened when one of its functions is first called rather
// than at the program's start. The forwarder files of this folder define the
// library's functions themselves (hidden, linked statically into each user);
// each resolves its real counterpart once through a CLazyLibrary and forwards
// to it, or answers the way the library reports a failure when it cannot be
// loaded.

#include <dlfcn.h>

#include <mutex>

namespace lazy
{

class CLazyLibrary
{
public:
    // Constant-initialised, so a forwarder called during another object's
    // static initialisation still finds it ready.
    explicit constexpr CLazyLibrary(const char* soname) : m_soname(soname) {}
    CLazyLibrary(const CLazyLibrary&) = delete;
    CLazyLibrary& operator=(const CLazyLibrary&) = delete;

    // Opened on the first call (once, whichever thread asks first) and kept
    // for the rest of the run, as a linked library would be; null when the
    // library cannot be loaded.
    void* Handle()
    {
#ifdef LAZY_LIBRARIES_MISSING
        // The tests' build: every library missing, as on a machine without them.
        return nullptr;
#else
        std::call_once(m_opened, [this] { m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL); });
        return m_handle;
#endif
    }

    // The library's function of that name, or null without the library.
    template <typename Fn> Fn Resolve(const char* name)
    {
        void* handle = Handle();
        return handle ? reinterpret_cast<Fn>(dlsym(handle, name)) : nullptr;
    }

private:
    const char* m_soname;
    void* m_handle = nullptr;
    std::once_flag m_opened;
};

} // namespace lazy

// The typed pointer to a library function, looked up under the name the
// function has after the library's header has renamed it (large-file and
// versioned variants are macros there). Forwarders keep it in a static, so
// the lookup runs once.
#define LAZY_NAME_TEXT(function) #function
#define LAZY_NAME(function) LAZY_NAME_TEXT(function)
#define LAZY_RESOLVE(library, function) (library).Resolve<decltype(&function)>(LAZY_NAME(function))
