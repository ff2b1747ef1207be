/*
 * Writes a RIFF WAVE file in one pass and patches the sizes afterwards. Each chunk header goes out
 * with size 0, and the offset of its size field is kept. EndChunk seeks back to set that size and
 * returns to the end, and Close does the same for the RIFF size. Any failed write or seek sets
 * m_failed. From then on every write is refused and Close reports failure, with the first error
 * number kept.
 */
#include "RiffWriter.h"

#include "WaveReader.h"

#include <cerrno>

namespace
{
void PutLE32(std::uint8_t* b, std::uint32_t v)
{
    // Little-endian, lowest byte first: 0x0000002C gives 2C 00 00 00.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
} // namespace

bool IsDiskFullError(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool CRiffWriter::Create(const wxString& path)
{
    Close();
    m_failed = false;
    m_lastError = 0;
    m_inChunk = false;
    if (!m_file.Create(path, true))
    {
        m_lastError = errno;
        return false;
    }
    std::uint8_t header[12];
    PutLE32(header, CWaveReader::MakeId("RIFF"));
    // A RIFF size of 4 covers just the "WAVE" form type until Close sets the real size.
    PutLE32(header + 4, 4);
    PutLE32(header + 8, CWaveReader::MakeId("WAVE"));
    m_end = 0;
    return Write(header, sizeof header);
}

bool CRiffWriter::WriteChunk(std::uint32_t id, const void* data, std::uint32_t size)
{
    return BeginChunk(id) && Write(data, size) && EndChunk();
}

bool CRiffWriter::BeginChunk(std::uint32_t id)
{
    // An open chunk is ended first, so chunks never nest.
    if (!IsOpen() || (m_inChunk && !EndChunk()))
        return false;
    std::uint8_t header[8];
    PutLE32(header, id);
    PutLE32(header + 4, 0);
    // The size field sits 4 bytes after the chunk's start, which is the current end.
    m_chunkStart = m_end + 4;
    m_inChunk = true;
    return Write(header, sizeof header);
}

bool CRiffWriter::Write(const void* data, std::size_t size)
{
    if (!IsOpen() || m_failed)
        return false;
    // A nearly full disk takes part of a write without an error; the rest,
    // written again, then tells why (ENOSPC).
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t done = 0; done < size;)
    {
        const std::size_t written = m_file.Write(bytes + done, size - done);
        if (written == 0)
        {
            m_lastError = m_file.GetLastError();
            m_failed = true;
            return false;
        }
        done += written;
    }
    // m_end counts the bytes written. It is also the file position, since every patch seeks back
    // to it.
    m_end += size;
    return true;
}

bool CRiffWriter::EndChunk()
{
    if (!m_inChunk)
        return !m_failed;
    m_inChunk = false;
    // The size excludes the 8-byte header, because m_chunkStart + 4 is where the data began.
    const std::uint64_t size = m_end - (m_chunkStart + 4);
    if (!PatchSize(m_chunkStart, size))
        return false;
    // Chunks start at even offsets, so an odd size such as 3 gets one zero byte that the size
    // field does not count.
    if (size & 1)
    {
        const std::uint8_t pad = 0;
        return Write(&pad, 1);
    }
    return true;
}

bool CRiffWriter::Close()
{
    if (!IsOpen())
        return false;
    bool ok = EndChunk();
    // The RIFF size is the file length less the 8 bytes of "RIFF" and the size field itself. It is
    // attempted even after a failed EndChunk, and PatchSize refuses once m_failed is set.
    ok = PatchSize(4, m_end - 8) && ok;
    if (!m_file.Close() && ok)
    {
        m_lastError = errno;
        ok = false;
    }
    return ok && !m_failed;
}

bool CRiffWriter::PatchSize(std::uint64_t at, std::uint64_t size)
{
    // RIFF sizes are 32-bit, so a chunk or file past 0xFFFFFFFF bytes fails the writer.
    if (m_failed || size > 0xFFFFFFFFu)
    {
        m_failed = true;
        return false;
    }
    std::uint8_t bytes[4];
    PutLE32(bytes, static_cast<std::uint32_t>(size));
    const bool ok = m_file.Seek(static_cast<wxFileOffset>(at)) != wxInvalidOffset && m_file.Write(bytes, 4) == 4 &&
                    m_file.Seek(static_cast<wxFileOffset>(m_end)) != wxInvalidOffset;
    if (!ok)
    {
        // An earlier error number is kept, so the first cause is the one reported.
        if (!m_lastError)
            m_lastError = m_file.GetLastError();
        m_failed = true;
    }
    return ok;
}
