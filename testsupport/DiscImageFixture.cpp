/*
 * Builds a CUE/BIN disc image. WriteDiscImage walks the tracks in order, appending each track's
 * sectors to one BIN file and a TRACK/INDEX 01 line to the CUE text, with a running sector count
 * giving each track's start. Audio sectors come from DiscToneSector as a sine that continues
 * across the track's sectors, and data sectors come from DataSector with a header giving their
 * disc address. The CUE file is written only after the BIN file has closed without error.
 */
#include "DiscImageFixture.h"

#include <wx/ffile.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{
constexpr int kSectorBytes = 2352;
constexpr int kFramesPerSector = 588;
constexpr int kSampleRate = 44100;

int ToBcd(int value)
{
    // Packs a two-digit value as binary-coded decimal, so 59 gives 0x59; only 0 to 99 fit.
    return (value / 10) << 4 | (value % 10);
}

// A MODE1 sector with sync pattern and header; the user data stays zero.
std::vector<unsigned char> DataSector(int lsn)
{
    std::vector<unsigned char> sector(kSectorBytes, 0);
    sector[0] = 0x00;
    for (int i = 1; i <= 10; ++i)
        sector[i] = 0xFF;
    sector[11] = 0x00;
    // Header addresses count the 150 lead-in sectors before lsn 0, so lsn 0 becomes 150, written
    // as 00:02:00.
    int address = lsn + 150;
    sector[12] = static_cast<unsigned char>(ToBcd(address / (75 * 60)));
    sector[13] = static_cast<unsigned char>(ToBcd(address / 75 % 60));
    sector[14] = static_cast<unsigned char>(ToBcd(address % 75));
    sector[15] = 1;
    return sector;
}

// Minutes, seconds and frames at 75 frames a second: 4575 gives 01:01:00.
wxString Msf(int frames)
{
    return wxString::Format("%02d:%02d:%02d", frames / (75 * 60), frames / 75 % 60, frames % 75);
}
} // namespace

std::vector<short> DiscToneSector(const SDiscTrack& track, int sectorInTrack)
{
    std::vector<short> samples(kFramesPerSector * 2, 0);
    if (track.toneHz <= 0)
        return samples;
    const double step = 2.0 * std::numbers::pi * track.toneHz / kSampleRate;
    // Sample numbers count from the track's start, so the sine runs on across sectors instead of
    // restarting: sector 2 begins at sample 1176.
    const long first = static_cast<long>(sectorInTrack) * kFramesPerSector;
    for (int i = 0; i < kFramesPerSector; ++i)
    {
        auto value = static_cast<short>(std::lround(8000.0 * std::sin(step * static_cast<double>(first + i))));
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    return samples;
}

wxString WriteDiscImage(const wxString& folder, const wxString& name, const std::vector<SDiscTrack>& tracks)
{
    const wxString binName = name + ".bin";
    wxFFile bin(folder + "/" + binName, "wb");
    if (!bin.IsOpened())
        return wxString();

    wxString cue = wxString::Format("FILE \"%s\" BINARY\n", binName);
    int lsn = 0;
    for (size_t t = 0; t < tracks.size(); ++t)
    {
        const SDiscTrack& track = tracks[t];
        cue += wxString::Format("  TRACK %02d %s\n", static_cast<int>(t + 1), track.audio ? "AUDIO" : "MODE1/2352");
        // The index is the track's first sector in the BIN file, taken from the running lsn with
        // no lead-in added.
        cue += "    INDEX 01 " + Msf(lsn) + "\n";
        for (int s = 0; s < track.frames; ++s)
        {
            if (track.audio)
            {
                std::vector<short> samples = DiscToneSector(track, s);
                std::vector<unsigned char> bytes(kSectorBytes);
                for (size_t i = 0; i < samples.size(); ++i)
                {
                    // Going through uint16_t splits each sample into its low byte and then its
                    // high byte, so -1 is written as FF FF.
                    auto value = static_cast<uint16_t>(samples[i]);
                    bytes[2 * i] = static_cast<unsigned char>(value & 0xFF);
                    bytes[2 * i + 1] = static_cast<unsigned char>(value >> 8);
                }
                bin.Write(bytes.data(), bytes.size());
            }
            else
            {
                std::vector<unsigned char> sector = DataSector(lsn + s);
                bin.Write(sector.data(), sector.size());
            }
        }
        lsn += track.frames;
    }
    // On a failed write or close it returns empty, and no cue file is written.
    if (bin.Error() || !bin.Close())
        return wxString();

    const wxString cuePath = folder + "/" + name + ".cue";
    wxFFile cueFile(cuePath, "wb");
    if (!cueFile.IsOpened() || !cueFile.Write(cue) || !cueFile.Close())
        return wxString();
    return cuePath;
}
