/*
 * Checks the table-of-contents arithmetic, libcdio's error logging, and the drive and audio reader
 * against disc images the fixture writes: the track layout of audio, mixed and data discs, the
 * tray of an image, sample-exact reads in each paranoia mode, and finding a CD Extra folder
 * through a mounts file.
 */
#include "cdrom/CdDrive.h"
#include "cdrom/CdAudioReader.h"
#include "cdrom/CdHandle.h"
#include "cdrom/CdToc.h"

#include "DiscImageFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cdio/cdio.h>

#include <wx/filename.h>

namespace MEL_FILE_LOCAL {

using namespace cdrom;

namespace
{
// Tracks are numbered from 1 with length 0 and marked audio; only the starts and the lead-out feed
// the identity.
SCdToc MakeToc(std::vector<int32_t> starts, int32_t leadout)
{
    SCdToc toc;
    for (size_t i = 0; i < starts.size(); ++i)
        toc.tracks.push_back({static_cast<int>(i + 1), starts[i], 0, true});
    toc.leadoutFrame = leadout;
    return toc;
}
} // namespace

TEST(CdTocTest, IdentitySumsTrackStartsAndAddsPlayingTimeBelowThreeTracks)
{
    struct Case
    {
        SCdToc toc;
        const char* identity;
    };
    // Frame 150 is 00:02:00, 225 is 00:03:00 and 375 is 00:05:00, so the first case is 512 + 768 +
    // 1280 = 2560; the two-track case is 512 + 768 + 225 = 1505.
    const Case cases[] = {
        // 00:02:00, 00:03:00, 00:05:00 -> 0x200 + 0x300 + 0x500
        {MakeToc({150, 225, 375}, 487), "2560"},
        // two tracks: 0x200 + 0x300 + (375 - 150) frames
        {MakeToc({150, 225}, 375), "1505"},
        // one track at 01:02:03 (4653 frames): 0x10203 + (5000 - 4653)
        {MakeToc({4653}, 5000), "66398"},
        {SCdToc(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiscIdentity(c.toc), c.identity);
}

// libcdio's image driver looks at a cue sheet twice when it opens one; a sheet
// moved away between the two looks is logged as an error, on which libcdio's
// own handler ends the process. This is that second look.
TEST(CdioLogTest, ALibcdioErrorFailsTheCallNotTheProcess)
{
    // The own log handler is installed before the open, so the error makes cdio_open_cue return
    // null instead of ending the test process.
    UseOwnCdioLog();
    EXPECT_EQ(cdio_open_cue("/nonexistent/vanished.cue"), nullptr);
}

TEST(CdTocTest, MillisecondsRoundTripEveryFrame)
{
    // FramesToMs rounds down and MsToFrames to nearest: frame 1 gives 13 ms, and (13 * 75 + 500) /
    // 1000 gives frame 1 again.
    for (int64_t frame = 0; frame < 300; ++frame)
        EXPECT_EQ(MsToFrames(FramesToMs(frame)), frame);
    EXPECT_EQ(FramesToMs(150), 2000);
}

class CdDriveTest : public testing::Test
{
protected:
    CTempDir m_dir;
};

TEST_F(CdDriveTest, ReadsTracksOfAudioMixedAndDataDiscs)
{
    const wxString audio =
        WriteDiscImage(m_dir.Path(), "audio", {SDiscTrack::Audio(1), SDiscTrack::Audio(2), SDiscTrack::Audio(1.5)});
    const wxString mixed = WriteDiscImage(m_dir.Path(), "mixed", {SDiscTrack::Audio(1), SDiscTrack::Data(1)});
    const wxString data = WriteDiscImage(m_dir.Path(), "data", {SDiscTrack::Data(2)});
    ASSERT_FALSE(audio.empty());

    SCdToc toc;
    ASSERT_TRUE(CCdDrive(audio).ReadToc(toc));
    ASSERT_EQ(toc.tracks.size(), 3u);
    // Track 1 starts after the 150-frame pregap; each later start adds the earlier tracks' lengths
    // at 75 frames a second.
    EXPECT_EQ(toc.tracks[0].startFrame, 150);
    EXPECT_EQ(toc.tracks[1].startFrame, 225);
    EXPECT_EQ(toc.tracks[2].startFrame, 375);
    EXPECT_EQ(toc.tracks[1].lengthFrames, 150);
    // The 1.5 s track takes 113 sectors, so the lead-out is the pregap plus 75 + 150 + 113.
    EXPECT_EQ(toc.leadoutFrame, 150 + 75 + 150 + 113);
    EXPECT_TRUE(toc.HasAudio());
    EXPECT_FALSE(toc.HasData());

    ASSERT_TRUE(CCdDrive(mixed).ReadToc(toc));
    ASSERT_EQ(toc.tracks.size(), 2u);
    EXPECT_TRUE(toc.tracks[0].audio);
    EXPECT_FALSE(toc.tracks[1].audio);

    // The table is reused, so HasAudio being false also shows that the earlier audio tracks did
    // not stay behind.
    ASSERT_TRUE(CCdDrive(data).ReadToc(toc));
    EXPECT_FALSE(toc.HasAudio());
    EXPECT_TRUE(toc.HasData());
}

TEST_F(CdDriveTest, ImageTrayHidesTheDiscWhileOpen)
{
    const wxString cue = WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(1)});
    CCdDrive drive(cue);
    EXPECT_TRUE(drive.IsMediaPresent());
    EXPECT_TRUE(drive.CanEject());
    drive.OpenTray();
    SCdToc toc;
    // A second drive object on the same cue sheet also sees no disc, so the open tray belongs to
    // the image, not to the object that opened it.
    EXPECT_FALSE(CCdDrive(cue).IsMediaPresent());
    EXPECT_FALSE(drive.ReadToc(toc));
    drive.CloseTray();
    EXPECT_TRUE(drive.IsMediaPresent());
    EXPECT_TRUE(drive.ReadToc(toc));

    // A cue sheet that does not exist counts as no disc.
    EXPECT_FALSE(CCdDrive(m_dir.File("missing.cue")).IsMediaPresent());
}

TEST_F(CdDriveTest, ReaderDeliversTheTrackSamples)
{
    const std::vector<SDiscTrack> tracks = {SDiscTrack::Audio(1, 440), SDiscTrack::Audio(1, 1000)};
    const wxString cue = WriteDiscImage(m_dir.Path(), "disc", tracks);
    CCdAudioReader reader;
    ASSERT_TRUE(reader.Open(cue));
    // Two sectors of stereo samples: 2 × 588 frames × 2 channels.
    std::vector<int16_t> samples(2 * kSamplesPerSector * 2);
    // Sectors 3 and 4 of track 2, which starts at frame 225.
    ASSERT_TRUE(reader.Read(225 + 3, 2, samples.data()));
    for (int s = 0; s < 2; ++s)
    {
        // Sector indexes count from the start of track 2, which is why 3 + s is used, not the
        // absolute frame.
        std::vector<short> expected = DiscToneSector(tracks[1], 3 + s);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), samples.begin() + s * kSamplesPerSector * 2));
    }
    // Frame 100 lies in the pregap before track 1, so the read fails.
    EXPECT_FALSE(reader.Read(100, 1, samples.data()));
}

// One reader in each paranoia mode reads on across a track boundary, then
// jumps back and forth, and always delivers the image's own samples.
TEST_F(CdDriveTest, ReaderInEveryModeReadsOnAndJumpsExactly)
{
    const std::vector<SDiscTrack> tracks = {SDiscTrack::Audio(20, 440), SDiscTrack::Audio(20, 1000)};
    const wxString cue = WriteDiscImage(m_dir.Path(), "disc", tracks);
    // Track 1 has 20 s, or 1500 frames, so track 2 starts at 1650.
    const int32_t track2 = kPregapFrames + tracks[0].frames;
    // Reads: absolute first frame and sector count.
    const std::vector<std::pair<int32_t, int>> reads = {
        {kPregapFrames, 25}, {kPregapFrames + 25, 1475}, {track2, 30}, {kPregapFrames + 10, 5}, {track2 + 900, 7}};
    for (CCdAudioReader::EParanoia mode :
         {CCdAudioReader::EParanoia::Full, CCdAudioReader::EParanoia::Overlap, CCdAudioReader::EParanoia::Off})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        CCdAudioReader reader;
        ASSERT_TRUE(reader.OpenParanoia(cue, mode));
        for (const auto& [frame, sectors] : reads)
        {
            std::vector<int16_t> samples(static_cast<size_t>(sectors) * kSamplesPerSector * 2);
            ASSERT_TRUE(reader.Read(frame, sectors, samples.data())) << frame;
            for (int s = 0; s < sectors; ++s)
            {
                const int32_t at = frame + s;
                // Picks the track holding the sector and the sector's index inside it, which is
                // what DiscToneSector expects.
                const size_t t = at < track2 ? 0 : 1;
                const std::vector<short> expected = DiscToneSector(tracks[t], at - (t == 0 ? kPregapFrames : track2));
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(),
                                       samples.begin() + static_cast<ptrdiff_t>(s) * kSamplesPerSector * 2))
                    << "sector " << at;
            }
        }
    }
}

TEST_F(CdDriveTest, FindsCdExtraFolderOnTheMountPointOfTheDevice)
{
    const wxString cue = WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(1), SDiscTrack::Data(1)});
    const wxString mountPoint = m_dir.File("mnt point");
    ASSERT_TRUE(wxFileName::Mkdir(mountPoint + "/CDPLUS", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxString escapedMount = mountPoint;
    // The mounts file writes a space in a mount point as \040, so FindMountPoint has to undo that
    // escape.
    escapedMount.Replace(" ", "\\040");
    const wxString mounts = m_dir.File("mounts");
    ASSERT_TRUE(WriteTestFile(mounts, "/dev/sda1 / ext4 rw 0 0\n" + cue.ToStdString() + " " +
                                          escapedMount.ToStdString() + " iso9660 ro 0 0\n"));

    EXPECT_EQ(FindMountPoint(cue, mounts), mountPoint);
    EXPECT_EQ(CCdDrive(cue).FindCdExtraFolder(mounts), mountPoint + "/CDPLUS");

    ASSERT_TRUE(wxFileName::Rmdir(mountPoint + "/CDPLUS"));
    // With the folder gone the result is empty, and so it is for a device that no line of the
    // mounts file names.
    EXPECT_EQ(CCdDrive(cue).FindCdExtraFolder(mounts), "");
    EXPECT_EQ(CCdDrive(m_dir.File("other.cue")).FindCdExtraFolder(mounts), "");
}

}  // namespace MEL_FILE_LOCAL
