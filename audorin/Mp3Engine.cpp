/*
 * Plays one MPEG audio file through a decoder and keeps its tags. Open parses the first frame
 * header behind an optional RIFF wrapper or ID3v2 tag, estimates the length from it, and reads the
 * tags. The decoder is created by the first Play. Its notifications set the position, completion
 * and exact duration, which the engine's queries read. Tag setters rewrite the file's text tags.
 */
#include "Mp3Engine.h"

#include "MessageBoxes.h"
#include "VirtualCD.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <array>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Kbit/s by bitrate index (rows) for MPEG-1 Layer I, II, III, and for
// MPEG-2/2.5 Layer I and Layers II/III.
constexpr std::array<std::array<int, 5>, 16> kBitrates = {{
    {0, 0, 0, 0, 0},
    {32, 32, 32, 32, 8},
    {64, 48, 40, 48, 16},
    {96, 56, 48, 56, 24},
    {128, 64, 56, 64, 32},
    {160, 80, 64, 80, 40},
    {192, 96, 80, 96, 48},
    {224, 112, 96, 112, 56},
    {256, 128, 112, 128, 64},
    {288, 160, 128, 144, 80},
    {320, 192, 160, 160, 96},
    {352, 224, 192, 176, 112},
    {384, 256, 224, 192, 128},
    {416, 320, 256, 224, 144},
    {448, 384, 320, 256, 160},
    {0, 0, 0, 0, 0},
}};

// Used when the header's table entry is 0, as for the free format, so the estimate never divides
// by zero.
constexpr int kDefaultBitrate = 128;

bool ReadAt(wxFile& file, wxFileOffset offset, void* buffer, std::size_t size)
{
    // A failed seek or a short read fails, so no caller parses bytes past the end of the file.
    return file.Seek(offset) == offset && file.Read(buffer, size) == static_cast<ssize_t>(size);
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) |
           bytes[0];
}

// A missing file, or one without any write permission (read-only, even for
// the superuser), or one we may not write, is left alone.
bool IsWritableFile(const wxString& path)
{
    struct stat status;
    if (stat(path.fn_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return access(path.fn_str(), W_OK) == 0;
}

} // namespace

void CMP3Player::OnNotifyInputTimecode(std::uint32_t ms)
{
    // Nothing clears the flag set next, so IsPlaying stays true for the rest of the player's life.
    m_Position = ms;
    m_bTimecodeArrived = true;
}

void CMP3Player::OnNotifyPlayerState(EState state)
{
    if (state == kStateEndOfStream)
        m_bCompleted = true;
}

void CMP3Player::OnNotifyInputDuration(std::uint32_t ms)
{
    m_Duration = ms;
    // The exact duration replaces the estimate in GetTotalTime and is forwarded so a virtual CD
    // can correct this track's length and the later start times.
    m_pEngine->OnTrueLength(ms);
}

void CMP3Player::OnNotifyCommandFailed(ECommand command, int, const wxString& text)
{
    ErrorBox("%s\n\nAudio command %d failed\n[%s]", m_pEngine->GetFileName(), static_cast<int>(command), text);
}

CMP3Engine::CMP3Engine() = default;

CMP3Engine::~CMP3Engine() = default;

int CMP3Engine::GetBitrate(std::uint32_t header)
{
    // An MPEG-1 Layer III header has version 3 and layer 1, so its column is 3 - 1 = 2; bitrate
    // index 9 then gives kBitrates[9][2] = 128 kbit/s.
    unsigned version = (header >> 19) & 3;
    unsigned layer = (header >> 17) & 3;
    unsigned index = (header >> 12) & 15;
    std::size_t column;
    if (version == 3)
    {
        if (layer == 0)
            return 0;       // reserved layer
        column = 3 - layer; // Layer I, II, III
    }
    else
    {
        column = layer == 3 ? 3 : 4;
    }
    return kBitrates[index][column];
}

std::uint32_t CMP3Engine::EstimateLengthMS(std::uint64_t fileLength, std::uint32_t header)
{
    int bitrate = GetBitrate(header);
    std::uint64_t bytesPerSecond = static_cast<std::uint64_t>(bitrate != 0 ? bitrate : kDefaultBitrate) * 1000 / 8;
    // Dividing before multiplying truncates to whole seconds: 4,008,000 bytes at 128 * 1000 / 8 =
    // 16000 bytes/s give 250 s, returned as 250000 ms.
    return static_cast<std::uint32_t>(fileLength / bytesPerSecond * 1000);
}

bool CMP3Engine::ReadFirstFrameHeader(const wxString& path, std::uint32_t& header, std::uint32_t& estimateMS)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return false;
    unsigned char bytes[10];
    if (!ReadAt(file, 0, bytes, 4))
        return false;
    // The header parsed below is whichever four bytes were read last.
    if (std::equal(bytes, bytes + 4, "RIFF"))
    {
        // Audio data of a wrapped file starts behind the format chunk, a
        // 12-byte fact chunk and the data chunk's header.
        if (!ReadAt(file, 16, bytes, 4))
            return false;
        // A 16-byte format chunk puts the frame at 16 + 40 = 56: 12 bytes of RIFF header, 8 of
        // format chunk header, the 16-byte body, 12 of fact chunk and 8 of data chunk header.
        wxFileOffset formatSize = LittleEndian32(bytes);
        if (!ReadAt(file, formatSize + 40, bytes, 4))
            return false;
    }
    if (std::equal(bytes, bytes + 3, "ID3"))
    {
        if (!ReadAt(file, 0, bytes, 10))
            return false;
        // The size is four 7-bit digits and leaves out the 10-byte header: bytes 00 00 02 01 give
        // 2 * 128 + 1 = 257, so the frame header is read at 267.
        wxFileOffset tagSize = ((wxFileOffset{bytes[6]} * 128 + bytes[7]) * 128 + bytes[8]) * 128 + bytes[9];
        if (!ReadAt(file, tagSize + 10, bytes, 4))
            return false;
    }
    header = BigEndian32(bytes);
    // The frame sync is the top 11 bits all set.
    if ((header & 0xFFE00000u) != 0xFFE00000u)
        return false;
    estimateMS = EstimateLengthMS(static_cast<std::uint64_t>(file.Length()), header);
    return true;
}

bool CMP3Engine::Open(const wxString& file)
{
    m_FileName = file;
    if (!ReadFirstFrameHeader(file, m_FrameHeader, m_LengthEstimateMS))
        return false;
    m_Information = ReadMp3Tags(file);
    return true;
}

bool CMP3Engine::Close()
{
    return !m_pPlayer || m_pPlayer->InputClose();
}

bool CMP3Engine::Play(std::uint32_t fromMS, std::uint32_t)
{
    // If Create fails nothing is stored, so the next Play tries again.
    if (!m_pPlayer)
    {
        auto player = std::make_unique<CMP3Player>(*this);
        if (!player->Create())
            return false;
        m_pPlayer = std::move(player);
    }
    // Once a time code has arrived the input is already open, so Play only moves the position.
    if (IsPlaying())
    {
        m_pPlayer->Seek(fromMS, static_cast<std::uint32_t>(GetTotalTime()));
        return true;
    }
    m_pPlayer->InputOpen(m_FileName);
    // Before the decoder reports a duration, the total time passed here is the header estimate.
    m_pPlayer->Seek(fromMS, static_cast<std::uint32_t>(GetTotalTime()));
    return m_pPlayer->Play();
}

bool CMP3Engine::Pause(bool pause)
{
    if (!m_pPlayer)
        return false;
    return pause ? m_pPlayer->Pause() : m_pPlayer->Play();
}

bool CMP3Engine::Stop()
{
    return m_pPlayer && m_pPlayer->Stop();
}

bool CMP3Engine::Seek(std::uint32_t ms)
{
    if (!m_pPlayer)
        return false;
    m_pPlayer->Seek(ms, static_cast<std::uint32_t>(GetTotalTime()));
    return true;
}

int CMP3Engine::GetTotalTime()
{
    if (m_pPlayer && m_pPlayer->m_Duration != 0)
        return static_cast<int>(m_pPlayer->m_Duration);
    return static_cast<int>(m_LengthEstimateMS);
}

std::uint32_t CMP3Engine::GetPlayPositionMS()
{
    // Reports 0 until the first time code, even after Play.
    return IsPlaying() ? m_pPlayer->m_Position : 0;
}

bool CMP3Engine::IsPlaying()
{
    return m_pPlayer && m_pPlayer->m_bTimecodeArrived;
}

bool CMP3Engine::IsPlayCompleted()
{
    return m_pPlayer && m_pPlayer->m_bCompleted;
}

bool CMP3Engine::SetArtist(const wxString& text)
{
    // The field changes in memory even when the write below fails.
    m_Information.m_strArtist = text;
    return WriteTextTags();
}

bool CMP3Engine::SetTitle(const wxString& text)
{
    m_Information.m_strTitle = text;
    return WriteTextTags();
}

bool CMP3Engine::SetComment(const wxString& text)
{
    m_Information.m_strComment = text;
    return WriteTextTags();
}

bool CMP3Engine::WriteTextTags()
{
    // The file must be regular and writable by this process.
    if (!IsWritableFile(m_FileName))
        return false;
    return WriteMp3TextTags(m_FileName, m_Information, ConfiguredID3Version());
}

void CMP3Engine::OnTrueLength(std::uint32_t ms)
{
    if (m_pVirtualCD)
        m_pVirtualCD->SetNewTrackTime(m_pVirtualCDItem, ms);
}
