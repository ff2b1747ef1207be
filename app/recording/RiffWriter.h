#pragma once

// Writes a RIFF/WAVE file chunk by chunk, in the order the caller gives: a
// chunk is begun, written and ended, and its size is set when it ends; the
// "RIFF" size is set on Close. Odd chunks get their pad byte.

#include <wx/file.h>
#include <wx/string.h>

#include <cstdint>

// True for an error number that says the file could not grow: the disk,
// the user's quota or the largest file the system allows is full.
bool IsDiskFullError(int error);

class CRiffWriter
{
public:
    CRiffWriter() = default;
    ~CRiffWriter() { Close(); }
    CRiffWriter(const CRiffWriter&) = delete;
    CRiffWriter& operator=(const CRiffWriter&) = delete;

    // Creates (or empties) the file and writes the "RIFF" header of form "WAVE".
    bool Create(const wxString& path);
    // A whole chunk at once.
    bool WriteChunk(std::uint32_t id, const void* data, std::uint32_t size);
    bool BeginChunk(std::uint32_t id);
    bool Write(const void* data, std::size_t size);
    bool EndChunk();
    // Ends an open chunk, sets the "RIFF" size and closes; true when every
    // write since Create succeeded.
    bool Close();
    bool IsOpen() const { return m_file.IsOpened(); }
    // The system's error number of the first failure (ENOSPC on a full disk); 0 without one.
    int GetLastError() const { return m_lastError; }

private:
    bool PatchSize(std::uint64_t at, std::uint64_t size);

    wxFile m_file;
    bool m_inChunk = false;
    std::uint64_t m_chunkStart = 0; // offset of the open chunk's size field
    std::uint64_t m_end = 0;
    bool m_failed = false;
    int m_lastError = 0;
};
