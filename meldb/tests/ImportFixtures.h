#pragma once

// Files of other CD programs, made by the tests: the CD player's ini file and
// xmcd disc files packed into TAR archives (written with libarchive).

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <string>
#include <vector>

// Windows-1252 bytes of a few umlauts, for files written by old programs.
inline const std::string kAeCp1252 = "\xE4";      // ä
inline const std::string kAeUpperCp1252 = "\xC4"; // Ä
inline const std::string kOeCp1252 = "\xF6"; // ö
inline const std::string kSzCp1252 = "\xDF"; // ß

struct SXmcdFixture
{
    std::vector<std::uint32_t> offsets{150, 20000, 41000};
    int lengthSeconds = 800;
    std::string discId = "1f031e03";
    std::string dtitle = "Artist / Title";
    std::vector<std::string> titles{"One", "Two", "Three"};
    // Lines given as they stand after the TTITLE lines (EXTD=..., EXTT0=...).
    std::vector<std::string> extra;

    std::string Text() const
    {
        std::string text = "# xmcd\n#\n# Track frame offsets:\n";
        for (std::uint32_t offset : offsets)
            text += "#\t" + std::to_string(offset) + "\n";
        text += "#\n# Disc length: " + std::to_string(lengthSeconds) + " seconds\n#\n# Revision: 0\n#\n";
        text += "DISCID=" + discId + "\n";
        text += "DTITLE=" + dtitle + "\n";
        for (size_t i = 0; i < titles.size(); ++i)
            text += "TTITLE" + std::to_string(i) + "=" + titles[i] + "\n";
        for (const std::string& line : extra)
            text += line + "\n";
        return text;
    }
};

struct STarEntry
{
    std::string name;
    std::string data;
    unsigned type = AE_IFREG; // AE_IFDIR, AE_IFLNK ...
};

// A plain TAR archive of the entries.
inline std::string MakeTar(const std::vector<STarEntry>& entries)
{
    std::vector<char> buffer(1 << 22);
    size_t used = 0;
    archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
    for (const STarEntry& e : entries)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, 0644);
        if (e.type == AE_IFLNK)
            archive_entry_set_symlink(entry, e.data.c_str());
        archive_entry_set_size(entry, e.type == AE_IFREG ? la_int64_t(e.data.size()) : 0);
        archive_write_header(writer, entry);
        if (e.type == AE_IFREG)
            archive_write_data(writer, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return std::string(buffer.data(), used);
}
