#pragma once

// Opens a RIFF/WAVE file and reads its format and any byte range of its
// "data" chunk. Chunk sizes are checked against the "RIFF" chunk before
// anything is allocated, so a damaged header cannot make it read or allocate
// more than the file holds.

#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class CWaveReader
{
public:
    // A sub-chunk of the "RIFF" chunk: its id, where its data starts and how
    // many bytes it holds.
    struct SChunk
    {
        std::uint32_t id = 0;
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
    };
    // Asked about a sub-chunk that ends beyond the "RIFF" chunk (of riffSize
    // bytes); true reads on with the chunk cut at the "RIFF" end, false fails
    // the open.
    using OverlongChunkHandler = std::function<bool(const SChunk& chunk, std::uint32_t riffSize)>;

    // The largest "fmt " chunk taken: the 18-byte record plus 65535 extra bytes.
    static constexpr std::uint32_t kMaxFormatSize = 18 + 65535;

    CWaveReader() = default;
    ~CWaveReader() { Close(); }
    CWaveReader(const CWaveReader&) = delete;
    CWaveReader& operator=(const CWaveReader&) = delete;

    static constexpr std::uint32_t MakeId(const char (&id)[5])
    {
        return std::uint32_t(std::uint8_t(id[0])) | std::uint32_t(std::uint8_t(id[1])) << 8 |
               std::uint32_t(std::uint8_t(id[2])) << 16 | std::uint32_t(std::uint8_t(id[3])) << 24;
    }

    // 1 when the file is a RIFF/WAVE file with a format and a non-empty "data"
    // chunk, else -1 (and nothing stays open).
    int Open(const wxString& path, const OverlongChunkHandler& onOverlong = {});
    // 0 when nothing was open; frees the format.
    int Close();
    bool IsOpen() const { return m_file.IsOpened(); }

    // The "fmt " chunk, at least 18 bytes (a PCM format's extra size reads 0);
    // empty while closed.
    const std::vector<std::uint8_t>& GetFormat() const { return m_format; }
    std::uint32_t GetDataSize() const { return IsOpen() ? m_dataSize : 0; }
    std::uint64_t GetDataOffset() const { return m_dataOffset; }
    std::uint32_t GetBlockAlign() const;
    std::uint32_t GetAvgBytesPerSec() const;
    // From the "fact" chunk, else data size / block align.
    std::uint32_t GetSampleCount() const { return IsOpen() ? m_sampleCount : 0; }
    // Sub-chunks of the "RIFF" chunk in file order.
    const std::vector<SChunk>& GetChunks() const { return m_chunks; }

    // 1 when all count bytes at offset from the data start were read, else -1.
    int Read(std::uint64_t offset, std::size_t count, void* buffer);
    // Reads the whole of a chunk (at most its size); true when all was read.
    bool ReadChunk(const SChunk& chunk, std::vector<std::uint8_t>& bytes);

private:
    bool Scan(const OverlongChunkHandler& onOverlong);

    wxFile m_file;
    std::vector<std::uint8_t> m_format;
    std::uint64_t m_dataOffset = 0;
    std::uint32_t m_dataSize = 0;
    std::uint32_t m_sampleCount = 0;
    std::vector<SChunk> m_chunks;
};
