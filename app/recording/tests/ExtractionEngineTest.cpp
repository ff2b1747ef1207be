#include "../ACD.h"
#include "DiscImageFixture.h"
#include "QueuedEventWaiter.h"
#include "RecordingFixtures.h"
#include "TempDir.h"
#include "cdrom/CdDeviceList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace MEL_FILE_LOCAL {

namespace
{
constexpr int kSectorBytes = 2352;

// The disc: two tone tracks and a long one to stop in the middle.
std::vector<SDiscTrack> Tracks()
{
    return {SDiscTrack::Audio(20, 440), SDiscTrack::Audio(20, 660), SDiscTrack::Audio(60, 880)};
}

void PutLE(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A canonical 44.1 kHz 16-bit stereo PCM WAV file holding `pcm`.
std::string CdWav(const std::string& pcm)
{
    std::string wav = "RIFF";
    PutLE(wav, static_cast<std::uint32_t>(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);         // PCM
    PutLE(wav, 2, 2);         // channels
    PutLE(wav, 44100, 4);     // samples per second
    PutLE(wav, 44100 * 4, 4); // bytes per second
    PutLE(wav, 4, 2);         // block
    PutLE(wav, 16, 2);        // bits
    wav += "data";
    PutLE(wav, static_cast<std::uint32_t>(pcm.size()), 4);
    return wav + pcm;
}

class ExtractionEngineTest : public ::testing::Test
{
protected:
    ExtractionEngineTest()
    {
        const wxString cue = WriteDiscImage(dir.Path(), "disc", tracks);
        wxSetEnv(cdrom::kDeviceListVariable, cue);
        image = ReadTestFile(dir.File("disc.bin"));
    }
    ~ExtractionEngineTest() override { wxUnsetEnv(cdrom::kDeviceListVariable); }

    // The image's bytes of `count` sectors from sector `first` of a track (1-based).
    std::string ImageAudio(int track, int first, int count) const
    {
        std::size_t sector = static_cast<std::size_t>(first);
        for (int t = 0; t < track - 1; ++t)
            sector += static_cast<std::size_t>(tracks[static_cast<std::size_t>(t)].frames);
        return image.substr(sector * kSectorBytes, static_cast<std::size_t>(count) * kSectorBytes);
    }

    // Waits for the end of the running copy; true when it is complete.
    bool CopyEnded()
    {
        return events.WaitFor({EVT_ACD_TRACK_COPIED, EVT_ACD_COPY_ERROR}).first == EVT_ACD_TRACK_COPIED;
    }

    std::vector<SDiscTrack> tracks = Tracks();
    CTempDir dir;
    std::string image;
    CQueuedEventWaiter events;
};
} // namespace

// In every copy mode one engine copies tracks one after the other, goes back
// to an earlier track and copies a part: each file is the image's audio
// under a plain PCM header, byte for byte.
TEST_F(ExtractionEngineTest, EveryCopyModeWritesTheImagesAudioExactly)
{
    struct SCopy
    {
        int track;
        long startMS; // negative: the whole track
        long lengthMS;
        int firstSector;
        int sectors;
    };
    const SCopy copies[] = {
        {1, -1, 0, 0, 1500},    {2, -1, 0, 0, 1500},        {1, -1, 0, 0, 1500},
        {2, 1000, 500, 75, 38}, {3, 59000, 5000, 4425, 75},
    };
    for (short mode : {CACD::kCopyNormal, CACD::kCopySectorSync, CACD::kCopyBurst})
    {
        SCOPED_TRACE(mode);
        CACD engine(&events, 1);
        ASSERT_EQ(engine.Init(), CACD::kOK);
        ASSERT_EQ(engine.SelectDrive(1), CACD::kOK);
        engine.SetCopyMode(mode);
        int n = 0;
        for (const SCopy& copy : copies)
        {
            const wxString file = dir.File(wxString::Format("copy%d-%d.wav", mode, ++n));
            const short started = copy.startMS < 0 ? engine.CopyTrack(static_cast<short>(copy.track), file)
                                                   : engine.CopyTrackPart(static_cast<short>(copy.track), file,
                                                                          copy.startMS, copy.lengthMS);
            ASSERT_EQ(started, CACD::kOK);
            ASSERT_TRUE(CopyEnded()) << "copy " << n;
            EXPECT_TRUE(ReadTestFile(file) == CdWav(ImageAudio(copy.track, copy.firstSector, copy.sectors)))
                << "copy " << n;
        }
    }
}

// A copy stopped in the middle leaves no file, and the engine's next copy
// is still exact.
TEST_F(ExtractionEngineTest, ACopyAfterAStoppedOneIsExact)
{
    for (short mode : {CACD::kCopyNormal, CACD::kCopyBurst})
    {
        SCOPED_TRACE(mode);
        CACD engine(&events, 1);
        ASSERT_EQ(engine.Init(), CACD::kOK);
        ASSERT_EQ(engine.SelectDrive(1), CACD::kOK);
        engine.SetCopyMode(mode);
        engine.EnableNotifications(true);
        const wxString stopped = dir.File("stopped.wav");
        ASSERT_EQ(engine.CopyTrack(3, stopped), CACD::kOK);
        // Stop once a part of the track has been written.
        while (events.WaitFor({EVT_ACD_COPY_PROGRESS}).second < 100)
            ;
        engine.Stop();
        EXPECT_FALSE(wxFileExists(stopped));
        EXPECT_FALSE(wxFileExists(stopped + CACD::kPartialSuffix));

        const wxString file = dir.File("after.wav");
        ASSERT_EQ(engine.CopyTrack(2, file), CACD::kOK);
        ASSERT_TRUE(CopyEnded());
        EXPECT_TRUE(ReadTestFile(file) == CdWav(ImageAudio(2, 0, 1500)));
    }
}

}  // namespace MEL_FILE_LOCAL
