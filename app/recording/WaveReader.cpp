/*
 * Opens a WAVE file by checking its 12-byte RIFF/WAVE header and then walking the sub-chunks once.
 * The walk records every chunk and keeps the first "fmt " chunk, the first "data" chunk and the
 * first "fact" chunk of at least 4 bytes. Afterwards, reads are taken relative to the data start.
 * Open calls Close first and Scan next, and a failed scan closes the file again, so the accessors
 * give 0 or empty unless a whole scan succeeded.
 */
#include "WaveReader.h"

#include "WaveFormat.h"

#include <optional>

namespace
{
std::uint32_t LE32(const std::uint8_t* b)
{
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
} // namespace

int CWaveReader::Open(const wxString& path, const OverlongChunkHandler& onOverlong)
{
    Close();
    if (!wxFile::Exists(path) || !m_file.Open(path, wxFile::read))
        return -1;
    if (!Scan(onOverlong))
    {
        Close();
        return -1;
    }
    return 1;
}

bool CWaveReader::Scan(const OverlongChunkHandler& onOverlong)
{
    std::uint8_t header[12];
    if (m_file.Read(header, sizeof header) != static_cast<ssize_t>(sizeof header))
        return false;
    if (LE32(header) != MakeId("RIFF") || LE32(header + 8) != MakeId("WAVE"))
        return false;
    const std::uint32_t riffSize = LE32(header + 4);
    // riffSize counts the bytes after the 8-byte "RIFF" header, so the chunk area ends at 8 +
    // riffSize. The 64-bit sum cannot wrap for a size near 4 GiB.
    const std::uint64_t riffEnd = 8 + std::uint64_t(riffSize);

    std::optional<std::uint32_t> factCount;
    bool haveData = false;
    std::uint64_t at = 12;
    while (at + 8 <= riffEnd)
    {
        std::uint8_t chunkHeader[8];
        if (m_file.Seek(static_cast<wxFileOffset>(at)) == wxInvalidOffset ||
            m_file.Read(chunkHeader, sizeof chunkHeader) != static_cast<ssize_t>(sizeof chunkHeader))
            break; // the file ends before the RIFF size says: take what was found
        SChunk chunk{LE32(chunkHeader), at + 8, LE32(chunkHeader + 4)};
        // A chunk that runs past the RIFF end fails the open when there is no handler or the
        // handler refuses. Otherwise the chunk is cut to end exactly there.
        if (chunk.offset + chunk.size > riffEnd)
        {
            if (!onOverlong || !onOverlong(chunk, riffSize))
                return false;
            chunk.size = static_cast<std::uint32_t>(riffEnd - chunk.offset);
        }
        m_chunks.push_back(chunk);

        if (chunk.id == MakeId("fmt ") && m_format.empty())
        {
            if (chunk.size > kMaxFormatSize)
                return false;
            // The buffer is at least 18 bytes, so the cbSize slot exists even for a 16-byte PCM
            // chunk.
            m_format.assign(std::max<std::size_t>(chunk.size, SWaveFormatEx::kBaseSize), 0);
            if (!ReadChunk(chunk, m_format))
                return false;
            // ReadChunk resized the buffer to the chunk's own size, so it is padded back to 18
            // bytes with zeros here.
            m_format.resize(std::max<std::size_t>(chunk.size, SWaveFormatEx::kBaseSize), 0);
            // A PCM format's extra size always reads 0, even when a longer chunk holds other bytes
            // at 16 and 17.
            if (SWaveFormatEx::FromBytes(m_format).wFormatTag == SWaveFormatEx::kTagPCM)
                m_format[16] = m_format[17] = 0;
        }
        else if (chunk.id == MakeId("data") && !haveData)
        {
            haveData = true;
            m_dataOffset = chunk.offset;
            m_dataSize = chunk.size;
        }
        else if (chunk.id == MakeId("fact") && !factCount && chunk.size >= 4)
        {
            std::uint8_t count[4];
            if (m_file.Seek(static_cast<wxFileOffset>(chunk.offset)) == wxInvalidOffset || m_file.Read(count, 4) != 4)
                return false;
            factCount = LE32(count);
        }
        // A chunk of odd size is followed by a pad byte: a 7-byte chunk whose data starts at 20
        // moves the walk on to 28.
        at = chunk.offset + chunk.size + (chunk.size & 1); // chunks are word aligned
    }
    if (m_format.empty() || m_dataSize == 0)
        return false;
    const std::uint32_t blockAlign = GetBlockAlign();
    // Without a "fact" count, the count is whole blocks: 1000 data bytes with block align 4 give
    // 250. A block align of 0 gives 0.
    m_sampleCount = factCount ? *factCount : (blockAlign ? m_dataSize / blockAlign : 0);
    return true;
}

int CWaveReader::Close()
{
    m_format.clear();
    m_chunks.clear();
    m_dataOffset = 0;
    m_dataSize = 0;
    m_sampleCount = 0;
    if (!m_file.IsOpened())
        return 0;
    // The fields are cleared whether or not a file was open; -1 only when closing an open file
    // fails.
    return m_file.Close() ? 0 : -1;
}

std::uint32_t CWaveReader::GetBlockAlign() const
{
    return IsOpen() ? SWaveFormatEx::FromBytes(m_format).nBlockAlign : 0;
}

std::uint32_t CWaveReader::GetAvgBytesPerSec() const
{
    return IsOpen() ? SWaveFormatEx::FromBytes(m_format).nAvgBytesPerSec : 0;
}

int CWaveReader::Read(std::uint64_t offset, std::size_t count, void* buffer)
{
    if (!IsOpen() || m_file.Seek(static_cast<wxFileOffset>(m_dataOffset + offset)) == wxInvalidOffset)
        return -1;
    return m_file.Read(buffer, count) == static_cast<ssize_t>(count) ? 1 : -1;
}

bool CWaveReader::ReadChunk(const SChunk& chunk, std::vector<std::uint8_t>& bytes)
{
    // Never allocate more than the file can hold.
    if (chunk.offset + chunk.size > static_cast<std::uint64_t>(m_file.Length()))
        return false;
    bytes.resize(chunk.size);
    if (m_file.Seek(static_cast<wxFileOffset>(chunk.offset)) == wxInvalidOffset)
        return false;
    // A zero-size chunk succeeds without a read.
    return chunk.size == 0 || m_file.Read(bytes.data(), chunk.size) == static_cast<ssize_t>(chunk.size);
}
