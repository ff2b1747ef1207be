// libcurl, loaded when the program first talks to a web server or an online
// archive rather than at its start: libcurl brings about thirty more shared
// objects (TLS, Kerberos, LDAP, ...), whose loading and relocation weighed
// on the start. Each function our code calls is defined here and forwards to
// the library's own, resolved once. Without the library a call fails the way
// libcurl reports failures (a null handle, CURLE_FAILED_INIT), so callers
// show their usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for libcurl's own functions in other code of the process.

#include <curl/curl.h>

#include "LazyLibrary.h"

#include <cstdarg>

// curl.h wraps these two in macros that only count the arguments.
#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace
{

// The soname of libcurl's current ABI (unchanged since libcurl 7.16).
constinit lazy::CLazyLibrary g_curl("libcurl.so.4");

} // namespace

extern "C"
{

CURLcode curl_global_init(long flags)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_global_init);
    return fn ? fn(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_init);
    return fn ? fn() : nullptr;
}

void curl_easy_cleanup(CURL* curl)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_cleanup);
    if (fn)
        fn(curl);
}

// The argument's type follows from the option's number range, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_setopt);
    if (!fn)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = fn(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = fn(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = fn(curl, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = fn(curl, option, va_arg(args, curl_off_t));
    else
        result = fn(curl, option, va_arg(args, void*));
    va_end(args);
    return result;
}

// Every kind of information is answered through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_getinfo);
    if (!fn)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    CURLcode result = fn(curl, info, va_arg(args, void*));
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* curl)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_perform);
    return fn ? fn(curl) : CURLE_FAILED_INIT;
}

const char* curl_easy_strerror(CURLcode code)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_strerror);
    return fn ? fn(code) : "The web library (libcurl.so.4) could not be loaded";
}

char* curl_easy_escape(CURL* curl, const char* text, int length)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_easy_escape);
    return fn ? fn(curl, text, length) : nullptr;
}

void curl_free(void* pointer)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_free);
    if (fn)
        fn(pointer);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_slist_append);
    return fn ? fn(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list)
{
    static const auto fn = LAZY_RESOLVE(g_curl, curl_slist_free_all);
    if (fn)
        fn(list);
}

} // extern "C"
