// libarchive, loaded when the program first imports an archive of disc
// records rather than at its start: it brings libxml2, ICU (whose data alone
// is large), nettle, acl and bzip2. Each function our code calls is defined
// here and forwards to the library's own, resolved once. Without the library
// a call fails the way libarchive reports failures (a null archive,
// ARCHIVE_FATAL), so callers show their usual message.
//
// Linked statically into each user with hidden symbols: the forwarders never
// stand in for libarchive's own functions in other code of the process.

#include <archive.h>
#include <archive_entry.h>

#include "LazyLibrary.h"

namespace
{

constinit lazy::CLazyLibrary g_archive("libarchive.so.13");

} // namespace

extern "C"
{

archive* archive_read_new(void)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_new);
    return fn ? fn() : nullptr;
}

int archive_read_free(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_free);
    return fn ? fn(reader) : ARCHIVE_FATAL;
}

int archive_read_support_format_tar(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_support_format_tar);
    return fn ? fn(reader) : ARCHIVE_FATAL;
}

int archive_read_support_filter_gzip(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_support_filter_gzip);
    return fn ? fn(reader) : ARCHIVE_FATAL;
}

int archive_read_support_filter_bzip2(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_support_filter_bzip2);
    return fn ? fn(reader) : ARCHIVE_FATAL;
}

int archive_read_support_filter_xz(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_support_filter_xz);
    return fn ? fn(reader) : ARCHIVE_FATAL;
}

int archive_read_open_filename(archive* reader, const char* filename, size_t block_size)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_open_filename);
    return fn ? fn(reader, filename, block_size) : ARCHIVE_FATAL;
}

int archive_read_open_memory(archive* reader, const void* buffer, size_t size)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_open_memory);
    return fn ? fn(reader, buffer, size) : ARCHIVE_FATAL;
}

int archive_read_next_header(archive* reader, archive_entry** entry)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_next_header);
    return fn ? fn(reader, entry) : ARCHIVE_FATAL;
}

la_ssize_t archive_read_data(archive* reader, void* buffer, size_t size)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_read_data);
    return fn ? fn(reader, buffer, size) : ARCHIVE_FATAL;
}

const char* archive_error_string(archive* reader)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_error_string);
    return fn ? fn(reader) : "the archive library (libarchive.so.13) could not be loaded";
}

la_int64_t archive_entry_size(archive_entry* entry)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_entry_size);
    return fn ? fn(entry) : 0;
}

int archive_entry_size_is_set(archive_entry* entry)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_entry_size_is_set);
    return fn ? fn(entry) : 0;
}

const char* archive_entry_pathname(archive_entry* entry)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_entry_pathname);
    return fn ? fn(entry) : nullptr;
}

__LA_MODE_T archive_entry_filetype(archive_entry* entry)
{
    static const auto fn = LAZY_RESOLVE(g_archive, archive_entry_filetype);
    return fn ? fn(entry) : 0;
}

} // extern "C"
