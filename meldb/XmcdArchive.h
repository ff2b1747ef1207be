#pragma once

// An xmcd database packed as a TAR archive (plain, gzip, bzip2 or xz): a
// folder per category with one disc file each. The archive is read entry by
// entry into memory and nothing is ever written out: an entry's name only
// gives the category text, never a path. Entries are outside input, so their
// size and number are capped; entries that are no disc file, too large or
// damaged are skipped and counted. A damaged archive fails the read.

#include "ImportDisc.h"

#include <cstddef>

class CXmcdArchive
{
public:
    // Largest disc file read; a disc file is a few kilobytes.
    static constexpr std::size_t kMaxEntryBytes = 256 * 1024;
    // Most entries (folders included) an archive may hold.
    static constexpr long kMaxEntries = 1000000;

    static SImportReadResult ReadFile(const wxString& path, const ImportDiscSink& sink);
    static SImportReadResult ReadMemory(const void* data, std::size_t size, const ImportDiscSink& sink);

    // The category of an entry: the name of the folder it lies in (empty at
    // the top).
    static wxString CategoryOfEntry(const wxString& entryName);
};
