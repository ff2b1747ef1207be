/*
 * Checks CRecorder's settings, drive choice and track-list parsing, the wizard's page order, and
 * the plain helpers behind timing, wave format and drive descriptions. The fixture gives the host
 * a twelve-track record and a default record path, which the tests written with plain TEST do not
 * use. The worked numbers in the timing cases show how a part of a track is placed and cut at the
 * next track's start.
 */
#include "../RecordDirectOptionsDlg.h"
#include "../RecordProgressDlg.h"
#include "../RecordSheet.h"
#include "../RecordTiming.h"
#include "../Recorder.h"
#include "Config.h"
#include "ExpectMessageBox.h"
#include "RecorderTestHost.h"
#include "RecordingFixtures.h"
#include "registry/Registry.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
class RecorderTest : public ::testing::Test
{
protected:
    RecorderTest()
    {
        app.config = &config;
        config.m_DefaultRecordPath = "/home/u/Musik/";
        host.record = MakeCD(12);
    }

    CRecordingTestApp app;
    CConfig config;
    CRecorderTestHost host;
};
} // namespace

TEST_F(RecorderTest, SettingsStartFromTheirDefaultsAndRoundTrip)
{
    reg::CRegistryKey product;
    ASSERT_TRUE(product.Create(CConfig::kProductKey));
    // Deleting the Record subkey makes LoadSettings fall back to its defaults, including the
    // config's default record path.
    product.DeleteSubKey("Record");
    CRecorder recorder(host);
    recorder.LoadSettings();
    EXPECT_EQ(recorder.RecordType, 0);
    EXPECT_EQ(recorder.SamplingRate, 11025);
    EXPECT_EQ(recorder.MonoStereo, 0);
    EXPECT_EQ(recorder.Bits, 0);
    EXPECT_EQ(recorder.FileFormat, 0);
    EXPECT_EQ(recorder.RecordLength, -1);
    EXPECT_EQ(recorder.RecordStart, -1);
    EXPECT_EQ(recorder.RecordFilesWithArtist, 1);
    EXPECT_EQ(recorder.WriteInfos, 0);
    EXPECT_EQ(recorder.WMASelectedFormat, -1);
    EXPECT_EQ(recorder.RecordPath, "/home/u/Musik/");
    EXPECT_EQ(recorder.RecordPrefix, "");

    recorder.RecordType = 1;
    recorder.SamplingRate = 44100;
    recorder.RecordPath = "/rec/";
    recorder.RecordPrefix = "Live";
    recorder.RecordLength = 30;
    recorder.SpinUpWaitTimeSec = 4;
    recorder.SaveSettings();
    CRecorder again(host);
    again.LoadSettings();
    EXPECT_EQ(again.RecordType, 1);
    EXPECT_EQ(again.SamplingRate, 44100);
    EXPECT_EQ(again.RecordPath, "/rec/");
    EXPECT_EQ(again.RecordPrefix, "Live");
    EXPECT_EQ(again.RecordLength, 30);
    EXPECT_EQ(again.SpinUpWaitTimeSec, 4);
}

TEST_F(RecorderTest, TheDriveComesFromLastDAEDriveOrThePlayer)
{
    CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", 2);
    EXPECT_EQ(CRecorder(host).m_nDrive, 2);
    CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", -1);
    // A LastDAEDrive of -1 leaves the choice to the player's open disc, whose device number
    // becomes the drive.
    EXPECT_EQ(CRecorder(host).m_nDrive, host.disc.GetDeviceNumber());
}

TEST_F(RecorderTest, TrackTextsAreCheckedAndKeptInOrder)
{
    std::vector<int> tracks;
    // Commas, semicolons and spaces all separate numbers, and the order given is kept.
    EXPECT_TRUE(CRecorder::ParseTrackText("1, 3;5 7", 12, &tracks));
    EXPECT_EQ(tracks, (std::vector<int>{1, 3, 5, 7}));
    EXPECT_TRUE(CRecorder::ParseTrackText("3,1", 12, &tracks));
    EXPECT_EQ(tracks, (std::vector<int>{3, 1}));
    // Each is refused against 12 tracks: 14 is past the end, 0 and -2 name no track, and "x" and
    // "1.5" are not whole numbers.
    for (const char* bad : {"2, 14", "0", "x", "1,-2", "1.5"})
        EXPECT_FALSE(CRecorder::ParseTrackText(bad, 12)) << bad;

    // More numbers than the job's list holds are refused, never cut.
    wxString many;
    for (int i = 0; i < 199; ++i)
        many += "1,";
    // 199 numbers are refused by default; with the last argument false, only the numbers
    // themselves are checked.
    EXPECT_FALSE(CRecorder::ParseTrackText(many, 12));
    EXPECT_TRUE(CRecorder::ParseTrackText(many, 12, nullptr, false));

    CRecorder recorder(host);
    // BuildTrackList keeps the first kMaxTracks numbers and ends the list with 0 at index
    // kMaxTracks.
    recorder.BuildTrackList(CRecorder::kSingleTracks, many);
    EXPECT_EQ(recorder.m_nTracks, CRecorder::kMaxTracks);
    EXPECT_EQ(recorder.m_Tracks[CRecorder::kMaxTracks], 0);
    // The span choice sets m_bABSpan and leaves no tracks.
    recorder.BuildTrackList(CRecorder::kABSpan, "");
    EXPECT_TRUE(recorder.m_bABSpan);
    EXPECT_EQ(recorder.m_nTracks, 0);
}

TEST(RecordWizardFlow, PagesFollowTheSkipTable)
{
    using S = CRecordSheet;
    const int digital = 0, soundCard = 1;
    const int whole = CRecorder::kWholeCD, span = CRecorder::kABSpan;
    // Follows NextPage from the kind page until it returns 0.
    const auto walk = [](int type, int what)
    {
        std::vector<int> pages{S::kKindPage};
        while (int next = S::NextPage(pages.back(), type, what))
            pages.push_back(next);
        return pages;
    };
    EXPECT_EQ(walk(digital, whole), (std::vector<int>{S::kKindPage, S::kWhatPage, S::kPartPage, S::kFolderPage,
                                                      S::kTargetPage}));
    EXPECT_EQ(walk(soundCard, whole), (std::vector<int>{S::kKindPage, S::kWhatPage, S::kPartPage, S::kFolderPage,
                                                        S::kQualityPage, S::kTargetPage}));
    // A digital span skips the part page.
    EXPECT_EQ(walk(digital, span), (std::vector<int>{S::kKindPage, S::kWhatPage, S::kFolderPage, S::kTargetPage}));
    // Back retraces each walk.
    for (int type : {digital, soundCard})
    {
        for (int what : {whole, span})
        {
            const std::vector<int> pages = walk(type, what);
            for (std::size_t i = 1; i < pages.size(); ++i)
                EXPECT_EQ(S::PreviousPage(pages[i], type, what), pages[i - 1]);
            // The kind page has no previous page.
            EXPECT_EQ(S::PreviousPage(S::kKindPage, type, what), S::kNoPage);
        }
    }
}

TEST(RecordTiming, PartsAndRanges)
{
    using namespace record_timing;
    // 30 s centred on a 4-minute track; a part longer than the track starts with it.
    EXPECT_EQ(DirectPartStartMS(240000, -1, 30), 105000);
    EXPECT_EQ(DirectPartStartMS(240000, 10, 30), 10000);
    EXPECT_EQ(DirectPartStartMS(20000, -1, 30), 0);

    const struct
    {
        long start, length, next, total;
        int recordStart, recordLength;
        // Case 1 runs from 300000 + 10 s = 310000 to 340000. Case 2 centres with (120000 - 30000)
        // / 2 = 45000, so 345000 to 375000. Case 3 starts at 400000, and 30 s more would pass
        // 420000, so it is cut to 419999, one ms before the next track. A whole track runs to next
        // - 1, and the last track to total - 1.
        long from, to;
    } cases[] = {
        {300000, 120000, 420000, 900000, 10, 30, 310000, 340000},  // from a position
        {300000, 120000, 420000, 900000, -1, 30, 345000, 375000},  // centred
        {300000, 120000, 420000, 900000, 100, 30, 400000, 419999}, // would end past the next track
        {300000, 120000, 420000, 900000, -1, -1, 300000, 419999},  // whole track
        {780000, 120000, 900000, 900000, -1, -1, 780000, 899999},  // the last track
    };
    for (const auto& c : cases)
    {
        const SPlayRange range = SoundCardRange(c.start, c.length, c.next, c.total, c.recordStart, c.recordLength);
        EXPECT_EQ(range.fromMS, c.from) << c.recordStart << "/" << c.recordLength;
        EXPECT_EQ(range.toMS, c.to) << c.recordStart << "/" << c.recordLength;
    }

    // 100000 ms are left of the current track, and the total adds the 180 and 240 s of the tracks
    // after it. With a part length of 30, the next 180 s track counts only its 30 s part, so the
    // total is 30 + 30 = 60.
    const SRemaining remaining = DirectRemaining(200000, 500, {180000, 240000}, -1);
    EXPECT_EQ(remaining.trackMS, 100000);
    EXPECT_EQ(remaining.totalSeconds, 100 + 180 + 240);
    EXPECT_EQ(DirectRemaining(30000, 0, {180000}, 30).totalSeconds, 60);
}

TEST(RecordSoundCardFormat, FormatChunkOfTheRecording)
{
    // The arguments are the rate and the MonoStereo and Bits flags. At 11025 Hz, mono, 8 bit, that
    // gives 11025 bytes per second and a block of 1 byte; the chunk is 18 bytes with cbSize 0.
    const SWaveFormatEx low = SWaveFormatEx::FromBytes(CRecordProgressDlg::WaveFormatBytes(11025, 0, 0));
    EXPECT_EQ(low.wFormatTag, 1);
    EXPECT_EQ(low.nChannels, 1);
    EXPECT_EQ(low.nSamplesPerSec, 11025u);
    EXPECT_EQ(low.nAvgBytesPerSec, 11025u);
    EXPECT_EQ(low.nBlockAlign, 1);
    EXPECT_EQ(low.wBitsPerSample, 8);
    EXPECT_EQ(low.cbSize, 0);
    EXPECT_EQ(CRecordProgressDlg::WaveFormatBytes(11025, 0, 0).size(), 18u);
    // Stereo 16-bit at 44100 Hz: 44100 × 2 channels × 2 bytes = 176400 bytes per second, with a
    // block of 4.
    const SWaveFormatEx cd = SWaveFormatEx::FromBytes(CRecordProgressDlg::WaveFormatBytes(44100, 1, 1));
    EXPECT_EQ(cd.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(cd.nBlockAlign, 4);
}

TEST(RecordDriveDescription, FieldsOfTheEngine)
{
    // The fields are tab-separated: path, host:id:lun address and name. The name's trailing spaces
    // are trimmed and the address is spelled out.
    EXPECT_EQ(CRecordDirectOptionsDlg::FormatDriveDescription("/dev/sr0\t01:03:00\tHL-DT-ST DVDRAM  "),
              "HL-DT-ST DVDRAM /dev/sr0 (Host: 1, ID: 3, LUN: 0)");
    // A second field that is no address is shown in parentheses as it stands.
    EXPECT_EQ(CRecordDirectOptionsDlg::FormatDriveDescription("/tmp/d.cue\tDisc image\tImage"),
              "Image /tmp/d.cue (Disc image)");
    // Too short for its fields: shown as it stands.
    EXPECT_EQ(CRecordDirectOptionsDlg::FormatDriveDescription("Drive"), "Drive");
    // With no name field, the second field is shown in front as well as in the parentheses.
    EXPECT_EQ(CRecordDirectOptionsDlg::FormatDriveDescription("/dev/sr1\t01:0"), "01:0 /dev/sr1 (01:0)");
}

TEST_F(RecorderTest, TheRecordCommandRefusesWithoutACDOrWhileTheSignalRuns)
{
    const struct
    {
        bool present;
        int signal;
        unsigned message;
    } cases[] = {{false, 0, 457}, {true, 2, 358}};
    for (const auto& c : cases)
    {
        // No CD, or a signal that is running, each gives its own message before any wizard opens;
        // nothing is stored or shown.
        host.cdPresent = c.present;
        host.signalCount = c.signal;
        wxString message;
        wxTEST_DIALOG(CRecorder::RunRecordCommand(host), CExpectMessageBox(&message));
        EXPECT_EQ(message, CStringTable::Get(c.message, false));
    }
    EXPECT_EQ(host.stored, 0);
    EXPECT_EQ(host.shown, 0);
    EXPECT_TRUE(host.recordingFlags.empty());

    // A cancelled wizard records nothing and shows the record again.
    host.cdPresent = true;
    host.signalCount = 0;
    // The wizard opens once a CD is there and no signal runs. Cancelling it still counts one store
    // and one show on the host, and it sets no recording flags.
    wxTEST_DIALOG(CRecorder::RunRecordCommand(host), wxExpectDismissableModal<CRecordSheet>(wxID_CANCEL));
    EXPECT_EQ(host.stored, 1);
    EXPECT_EQ(host.shown, 1);
    EXPECT_TRUE(host.recordingFlags.empty());
}

}  // namespace MEL_FILE_LOCAL
