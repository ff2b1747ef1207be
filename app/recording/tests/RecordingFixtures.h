#pragma once

// Fixtures of the recording's tests: PCM WAV files written on the spot, a
// CD record with tracks, and the fake encoder libraries built beside the tests.

#include "ExpectMessageBox.h"
#include "../RiffWriter.h"
#include "../WaveFormat.h"
#include "../WaveReader.h"
#include "CD.h"
#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct SWavShape
{
    int rate = 44100;
    int channels = 2;
    int bits = 16;
    std::uint32_t frames = 44100;
    // Chunks written before "fmt " (id and bytes), e.g. a "DISP" chunk.
    std::vector<std::pair<std::string, std::string>> leadingChunks;
    bool withFact = false;
};

inline SWavShape Wav(int rate, int channels, int bits, std::uint32_t frames)
{
    SWavShape shape;
    shape.rate = rate;
    shape.channels = channels;
    shape.bits = bits;
    shape.frames = frames;
    return shape;
}

// The application's texts in English, for tests that check messages.
class CRecordingTestApp : public CFakeAppServices
{
public:
    CRecordingTestApp()
    {
        strings = [](unsigned id) { return CStringTable::Get(id, false); };
    }
};

inline SWaveFormatEx PcmFormat(int rate, int channels, int bits)
{
    SWaveFormatEx f;
    f.wFormatTag = SWaveFormatEx::kTagPCM;
    f.nChannels = static_cast<std::uint16_t>(channels);
    f.nSamplesPerSec = static_cast<std::uint32_t>(rate);
    f.wBitsPerSample = static_cast<std::uint16_t>(bits);
    f.nBlockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

inline std::uint32_t FourCC(const std::string& id)
{
    return std::uint32_t(std::uint8_t(id[0])) | std::uint32_t(std::uint8_t(id[1])) << 8 |
           std::uint32_t(std::uint8_t(id[2])) << 16 | std::uint32_t(std::uint8_t(id[3])) << 24;
}

// A PCM WAV file of a 440 Hz tone; true when written.
inline bool WritePcmWav(const wxString& path, const SWavShape& shape)
{
    CRiffWriter out;
    if (!out.Create(path))
        return false;
    for (const auto& [id, bytes] : shape.leadingChunks)
        out.WriteChunk(FourCC(id), bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    auto format = PcmFormat(shape.rate, shape.channels, shape.bits).ToBytes();
    out.WriteChunk(FourCC("fmt "), format.data(), SWaveFormatEx::kPCMChunkSize);
    if (shape.withFact)
    {
        const std::uint32_t frames = shape.frames;
        out.WriteChunk(FourCC("fact"), &frames, 4);
    }
    out.BeginChunk(FourCC("data"));
    std::vector<std::uint8_t> frame;
    frame.reserve(std::size_t(shape.frames) * shape.channels * shape.bits / 8);
    for (std::uint32_t i = 0; i < shape.frames; ++i)
    {
        const double value = std::sin(2 * M_PI * 440.0 * i / shape.rate) * 0.5;
        for (int c = 0; c < shape.channels; ++c)
        {
            if (shape.bits == 8)
                frame.push_back(static_cast<std::uint8_t>(128 + value * 127));
            else
            {
                const auto sample = static_cast<std::int16_t>(value * 32767);
                frame.push_back(static_cast<std::uint8_t>(sample & 0xFF));
                frame.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
            }
        }
    }
    out.Write(frame.data(), frame.size());
    return out.Close();
}

// A CD of count tracks "Track n", each 3:59 long, by "CD Artist"; sampler
// tracks by "Artist n".
inline CCD MakeCD(int count, bool sampler = false)
{
    CCD cd;
    cd.m_szTitel = "Album";
    cd.GetArtist()->m_szArtistName = "CD Artist";
    cd.m_bCDSampler = sampler;
    cd.GetCategory()->m_strName = "Rock";
    cd.m_szDatum = "19990521";
    cd.SetTrackCount(count);
    for (int i = 0; i < count; ++i)
    {
        CTrack* track = cd.GetTrack(i);
        track->m_wLiedNummer = i + 1;
        track->m_szTitel = wxString::Format("Track %d", i + 1);
        track->m_dwLaenge = 239000;
        if (sampler)
            track->GetArtist()->m_szArtistName = wxString::Format("Artist %d", i + 1);
    }
    return cd;
}

// A file built beside the test program (the fake encoder libraries).
inline wxString BesideTests(const wxString& name)
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + name;
}

// Answers every message box while it lives and keeps their texts; other
// modal windows (the recording's progress) run as they are.
using CMessageBoxAnswers = CAnswerMessageBoxes;
