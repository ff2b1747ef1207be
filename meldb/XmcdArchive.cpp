/*
 * Reads xmcd disc records out of TAR archives, plain or compressed, from a file or a memory buffer
 * through libarchive. Both entry points make a reader, open it and hand it to ReadAll. ReadAll
 * walks the entries, reads each regular file under a size cap, parses it with CXmcdReader using
 * the entry's folder name as the category and passes each disc to the sink. Entries that cannot be
 * read or parsed count as skipped; only a fatal archive error or too many entries ends the read
 * with an error, and the sink can stop the walk by returning false.
 */
#include "XmcdArchive.h"

#include "MelDbStrings.h"
#include "XmcdReader.h"
#include "melmisc/OutsideText.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace
{
using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

ArchivePtr NewReader()
{
    // The reader is freed by archive_read_free on every return path.
    ArchivePtr reader(archive_read_new(), archive_read_free);
    if (reader)
    {
        // Only TAR and the compressions libarchive decodes itself (no outside programs).
        archive_read_support_format_tar(reader.get());
        archive_read_support_filter_gzip(reader.get());
        archive_read_support_filter_bzip2(reader.get());
        archive_read_support_filter_xz(reader.get());
    }
    return reader;
}

wxString ArchiveError(archive* reader)
{
    const char* text = archive_error_string(reader);
    // libarchive may give no message; "?" then fills the slot.
    return wxString::Format(MelDbText(IDS_IMPORT_ARCHIVE_DAMAGED),
                            text ? DecodeOutsideText(text, std::strlen(text)) : wxString("?"));
}

enum class EEntryRead
{
    Ok,
    TooLarge,
    Damaged, // this entry only
    Fatal    // the archive
};

EEntryRead ReadEntryData(archive* reader, archive_entry* entry, std::string& data)
{
    // A declared size over the cap is refused before any data is read.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > la_int64_t(CXmcdArchive::kMaxEntryBytes))
        return EEntryRead::TooLarge;
    // One data string serves all entries; it is cleared here so nothing carries over from the
    // previous entry.
    data.clear();
    char buffer[16384];
    for (;;)
    {
        const la_ssize_t n = archive_read_data(reader, buffer, sizeof buffer);
        if (n == 0)
            return EEntryRead::Ok;
        if (n < 0)
            return n == ARCHIVE_FATAL ? EEntryRead::Fatal : EEntryRead::Damaged;
        // The header's size may lie: the cap holds for what is really read.
        if (data.size() + size_t(n) > CXmcdArchive::kMaxEntryBytes)
            return EEntryRead::TooLarge;
        data.append(buffer, size_t(n));
    }
}

SImportReadResult ReadAll(archive* reader, const ImportDiscSink& sink)
{
    SImportReadResult result;
    std::string data;
    long entries = 0;
    for (;;)
    {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status == ARCHIVE_FATAL || !entry)
        {
            result.error = ArchiveError(reader);
            return result;
        }
        // Every header counts, damaged ones included, so an archive with more than kMaxEntries
        // entries fails even if most of them are skipped.
        if (++entries > CXmcdArchive::kMaxEntries)
        {
            result.error = wxString::Format(MelDbText(IDS_IMPORT_TOO_MANY), CXmcdArchive::kMaxEntries);
            return result;
        }
        // A damaged header: the reader moves on to the next one it can read.
        if (status == ARCHIVE_RETRY)
        {
            ++result.skipped;
            continue;
        }
        // A header with ARCHIVE_WARN is read like a good one.
        const char* rawName = archive_entry_pathname(entry);
        const wxString name = rawName ? DecodeOutsideText(rawName, std::strlen(rawName)) : wxString();
        // The name stays in record while the entry is read, so an error result names the entry the
        // read stopped at.
        result.record = name;
        // Directories are passed over without counting as skipped.
        if (archive_entry_filetype(entry) == AE_IFDIR)
            continue;
        if (archive_entry_filetype(entry) != AE_IFREG)
        {
            ++result.skipped;
            continue;
        }
        const EEntryRead read = ReadEntryData(reader, entry, data);
        if (read == EEntryRead::Fatal)
        {
            result.error = ArchiveError(reader);
            return result;
        }
        std::optional<SImportDisc> disc;
        // An entry that is too large or damaged is not parsed and counts as skipped, like a file
        // CXmcdReader cannot read.
        if (read == EEntryRead::Ok)
            disc = CXmcdReader::Read(data, CXmcdArchive::CategoryOfEntry(name));
        if (!disc)
        {
            ++result.skipped;
            continue;
        }
        disc->source = name;
        // When the sink returns false the walk stops; the result is still ok, with stopped set.
        if (!sink(std::move(*disc)))
        {
            result.stopped = true;
            break;
        }
        ++result.discs;
    }
    // On a normal end record is cleared, since no entry is left pending.
    result.ok = true;
    result.record.clear();
    return result;
}
} // namespace

wxString CXmcdArchive::CategoryOfEntry(const wxString& entryName)
{
    // Example: "rock/file" and "a/b/rock/file" both give "rock"; an entry with no folder gets an
    // empty category.
    wxString folder = entryName.BeforeLast('/');
    return folder.AfterLast('/');
}

SImportReadResult CXmcdArchive::ReadFile(const wxString& path, const ImportDiscSink& sink)
{
    ArchivePtr reader = NewReader();
    SImportReadResult result;
    if (!reader)
    {
        // libarchive makes a reader unless it is missing (it is opened on first use).
        result.error = MelDbText(IDS_IMPORT_NO_ARCHIVE_LIBRARY);
        return result;
    }
    // The file is read in blocks of 65536 bytes.
    if (archive_read_open_filename(reader.get(), path.fn_str(), 65536) != ARCHIVE_OK)
    {
        result.error = ArchiveError(reader.get());
        return result;
    }
    return ReadAll(reader.get(), sink);
}

SImportReadResult CXmcdArchive::ReadMemory(const void* data, std::size_t size, const ImportDiscSink& sink)
{
    ArchivePtr reader = NewReader();
    SImportReadResult result;
    if (!reader)
    {
        // libarchive makes a reader unless it is missing (it is opened on first use).
        result.error = MelDbText(IDS_IMPORT_NO_ARCHIVE_LIBRARY);
        return result;
    }
    // The buffer is read in place, so it must stay valid until this call returns.
    if (archive_read_open_memory(reader.get(), data, size) != ARCHIVE_OK)
    {
        result.error = ArchiveError(reader.get());
        return result;
    }
    return ReadAll(reader.get(), sink);
}
