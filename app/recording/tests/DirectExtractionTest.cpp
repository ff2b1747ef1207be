#include "../ACD.h"
#include "../RecordDirectProgressDlg.h"
#include "../Recorder.h"
#include "../RecordingRun.h"
#include "Config.h"
#include "ExpectMessageBox.h"
#include "HoldingProcess.h"
#include "KeyPresses.h"
#include "RecorderTestHost.h"
#include "RecordingFixtures.h"

#include <gtest/gtest.h>

extern "C"
{
#include <libavformat/avformat.h>
}

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/eventfilter.h>
#include <wx/ffile.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The disc: two short tone tracks, a long one (long enough to be cancelled
// in the middle) and a data track.
std::vector<SDiscTrack> Tracks()
{
    return {SDiscTrack::Audio(3, 440), SDiscTrack::Audio(2, 660), SDiscTrack::Audio(60, 880), SDiscTrack::Data(2)};
}

// The bytes of sectors [first, first + count) of a track of the image.
std::string TrackBytes(const SDiscTrack& track, int first, int count)
{
    std::string bytes;
    for (int s = first; s < first + count; ++s)
    {
        const std::vector<short> samples = DiscToneSector(track, s);
        for (short sample : samples)
        {
            bytes.push_back(static_cast<char>(sample & 0xFF));
            bytes.push_back(static_cast<char>((sample >> 8) & 0xFF));
        }
    }
    return bytes;
}

// The "data" chunk of a 44.1 kHz 16-bit stereo PCM file; empty otherwise.
std::string PcmData(const wxString& path)
{
    CWaveReader reader;
    if (reader.Open(path) != 1)
        return {};
    const SWaveFormatEx format = SWaveFormatEx::FromBytes(reader.GetFormat());
    if (format.wFormatTag != 1 || format.nChannels != 2 || format.nSamplesPerSec != 44100 ||
        format.wBitsPerSample != 16)
        return {};
    std::string data(reader.GetDataSize(), '\0');
    if (reader.Read(0, data.size(), data.data()) != 1)
        return {};
    return data;
}

std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString names;
    // Hidden files too: nothing of a run may be left behind.
    wxDir::GetAllFiles(folder, &names, "", wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> files;
    for (const wxString& name : names)
        files.push_back(wxFileName(name).GetFullName());
    std::sort(files.begin(), files.end());
    return files;
}

// The file's metadata under the first of the keys it has.
wxString Tag(const wxString& path, std::initializer_list<const char*> keys)
{
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.utf8_str(), nullptr, nullptr) < 0)
        return "<unreadable>";
    avformat_find_stream_info(context, nullptr);
    wxString value;
    for (const char* key : keys)
    {
        if (const AVDictionaryEntry* entry = av_dict_get(context->metadata, key, nullptr, 0); entry && value.empty())
            value = wxString::FromUTF8(entry->value);
    }
    avformat_close_input(&context);
    return value;
}

CRecordDirectProgressDlg* OpenProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* dialog = dynamic_cast<CRecordDirectProgressDlg*>(window))
            return dialog;
    }
    return nullptr;
}

// Watches the extraction engine's events on their way to the progress window.
class CEngineWatch : public wxEventFilter
{
public:
    explicit CEngineWatch(std::function<void(wxEvent&)> onEvent) : m_OnEvent(std::move(onEvent))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~CEngineWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == EVT_ACD_COPY_PROGRESS || type == EVT_ACD_TRACK_COPIED || type == EVT_ACD_COPY_ERROR)
            m_OnEvent(event);
        return Event_Skip;
    }

private:
    std::function<void(wxEvent&)> m_OnEvent;
};

// A recording killed during a track's copy: the long track 3 of the drive
// (the test's disc image, MELVORA_CD_DEVICES) copied into the run's work
// file in the folder, as a recording does; killed once a part of it is
// written.
MEL_HOLDER(RecordingKilledInACopy, args, holdUntilEnd)
{
    const wxString work = CRecordingRun::WorkFileFor(args.at(0) + "CD Artist - Track 3.wav");
    const wxString partial = work + CACD::kPartialSuffix;
    CACD engine(nullptr, 1);
    if (!work.empty() && engine.Init() == CACD::kOK && engine.SelectDrive(1) == CACD::kOK &&
        engine.CopyTrack(3, work) == CACD::kOK)
    {
        // A minute at most: a loaded machine copies slowly.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline)
        {
            struct stat written = {};
            if (stat(partial.fn_str(), &written) == 0 && written.st_size > 100000)
                raise(SIGKILL);
            usleep(500);
        }
    }
    std::fprintf(stderr, "the copy did not start\n");
    return 1;
}

// What the holder below ends with when it runs threads: a fork could hang.
constexpr int kHolderRunsThreads = 3;

long ThreadsOfThisProcess()
{
    std::error_code error;
    return std::distance(std::filesystem::directory_iterator("/proc/self/task", error),
                         std::filesystem::directory_iterator());
}

// A live recording in a PID namespace of its own under the ended process id
// (the first argument): it writes the partial copy of the work file for the
// target (the second), holds until told to end, then finishes the track.
// This holder is a fresh process: its forks are safe while it runs no other
// thread.
MEL_HOLDER(RecordingInAnotherPidNamespace, args, holdUntilEnd)
{
    long ended = 0;
    if (!args.at(0).ToLong(&ended))
        return 2;
    const wxString target = args.at(1);
    if (const long threads = ThreadsOfThisProcess(); threads != 1)
    {
        std::fprintf(stderr, "the holder runs %ld threads: a fork could hang\n", threads);
        return kHolderRunsThreads;
    }
    if (unshare(CLONE_NEWPID) != 0)
    {
        holdUntilEnd(false);
        return 0;
    }
    const pid_t init = fork();
    if (init == 0)
    {
        // The namespace's first process hands the ended id to the next.
        const int last = open("/proc/sys/kernel/ns_last_pid", O_WRONLY);
        const std::string previous = std::to_string(ended - 1);
        const bool set = last >= 0 && write(last, previous.data(), previous.size()) > 0;
        if (last >= 0)
            close(last);
        if (fork() == 0)
        {
            const wxString work = CRecordingRun::WorkFileFor(target);
            const wxString partial = work + CACD::kPartialSuffix;
            holdUntilEnd(set && getpid() == ended && !work.empty() && WriteTestFile(partial, "track 2"));
            // The copy done, as the recording finishes a track.
            _exit(wxRenameFile(partial, work, true) && wxRenameFile(work, target, true) ? 0 : 1);
        }
        wait(nullptr);
        _exit(0);
    }
    waitpid(init, nullptr, 0);
    // Not through exit: the namespace's init has ended, so this process can
    // start no further task there, such as the leak check's at exit.
    _exit(0);
}

class DirectExtractionTest : public ::testing::Test
{
protected:
    DirectExtractionTest()
    {
        app.config = &config;
        EXPECT_TRUE(host.OpenDisc(dir, Tracks()));
        host.record = MakeCD(3);
        folder = dir.File("rec") + "/";
        wxMkdir(folder);
        CConfig::WriteGlobalRegistryKeyInt("LastRecordFileFormat", kRecordNameByTitle);
        recorder.RecordPath = folder;
        recorder.m_nDrive = 0;
    }

    CRecordingTestApp app;
    CConfig config;
    CTempDir dir;
    CRecorderTestHost host;
    CRecorder recorder{host};
    wxString folder;
};
} // namespace

// Whole tracks, a part of a track and an A-B span come out as the disc's
// own samples, and each track's file goes into the record.
TEST_F(DirectExtractionTest, CopiesTheDiscsSamplesExactly)
{
    const long start2 = static_cast<long>(host.disc.GetTrackStartPositionMS(1));
    struct SCase
    {
        const char* name;
        std::vector<int> tracks;
        int recordLength;
        bool abSpan;
        // Expected files: track (1-based), first sector, sector count.
        std::vector<std::tuple<const char*, int, int, int>> files;
    } cases[] = {
        {"whole tracks", {2, 1}, -1, false,
         {{"CD Artist - Track 2.wav", 2, 0, 150}, {"CD Artist - Track 1.wav", 1, 0, 225}}},
        {"centred part", {1}, 1, false, {{"CD Artist - Track 1.wav", 1, 75, 75}}},
        {"A-B span", {}, -1, true, {{"1.wav", 2, 75, 75}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.record = MakeCD(3);
        recorder.SetTracks(c.tracks);
        recorder.RecordLength = c.recordLength;
        recorder.m_bABSpan = c.abSpan;
        host.posA = start2 + 1000;
        host.posB = start2 + 2000;
        EXPECT_EQ(recorder.Record(), 1);

        std::vector<wxString> expectedFiles;
        for (const auto& [name, track, first, count] : c.files)
        {
            const wxString path = folder + name;
            expectedFiles.push_back(name);
            EXPECT_EQ(PcmData(path), TrackBytes(host.discTracks[track - 1], first, count)) << name;
            if (!c.abSpan)
            {
                EXPECT_EQ(host.record.GetTrack(track - 1)->m_szNameRecDatei, path);
            }
        }
        std::sort(expectedFiles.begin(), expectedFiles.end());
        EXPECT_EQ(FilesIn(folder), expectedFiles);
        if (c.abSpan)
        {
            for (const CTrack& track : host.record.GetTracks())
                EXPECT_TRUE(track.m_szNameRecDatei.empty());
        }
        // Only tracks stop the player first; a span plays on.
        EXPECT_EQ(host.stops, c.abSpan ? 0 : 1);
        host.stops = 0;
        for (const wxString& file : FilesIn(folder))
            wxRemoveFile(folder + file);
    }
}

// Progress and remaining times move while the copy runs (the window takes
// events meanwhile); Cancel in track 2 keeps track 1 and leaves nothing of
// track 2 behind.
TEST_F(DirectExtractionTest, CancelKeepsFinishedTracksAndNoPartialFile)
{
    recorder.SetTracks({1, 3, 2});
    int copied = 0;
    int progressAfterCopy = 0;
    bool cancelled = false;
    std::vector<int> positions;
    wxString trackRemaining;
    CEngineWatch watch(
        [&](wxEvent& event)
        {
            CRecordDirectProgressDlg* dialog = OpenProgressWindow();
            ASSERT_NE(dialog, nullptr);
            if (event.GetEventType() == EVT_ACD_TRACK_COPIED)
                ++copied;
            positions.push_back(dialog->GetProgressPosition());
            if (copied == 1 && event.GetEventType() == EVT_ACD_COPY_PROGRESS)
                ++progressAfterCopy;
            // The first progress of track 3 has been shown by the second.
            if (progressAfterCopy == 2 && !cancelled)
            {
                trackRemaining = dialog->GetText(CRecordProgressLayout::kTrackRemainingId);
                cancelled = true;
                dialog->CloseAsCancel();
            }
        });
    recorder.Record();

    ASSERT_TRUE(cancelled);
    EXPECT_EQ(FilesIn(folder), std::vector<wxString>{"CD Artist - Track 1.wav"});
    EXPECT_EQ(host.record.GetTrack(0)->m_szNameRecDatei, folder + "CD Artist - Track 1.wav");
    EXPECT_TRUE(host.record.GetTrack(2)->m_szNameRecDatei.empty());
    EXPECT_TRUE(host.record.GetTrack(1)->m_szNameRecDatei.empty());
    // The bar stood at track 1's end when track 2 began; 1:00 of it was left.
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(*std::max_element(positions.begin(), positions.end()), 100);
    EXPECT_EQ(trackRemaining, "1:00");
}

// The engine's progress events carry a permille that runs up to 1000.
TEST_F(DirectExtractionTest, ProgressRunsUpToTheWholeTrack)
{
    recorder.SetTracks({1});
    std::vector<int> permille;
    CEngineWatch watch(
        [&](wxEvent& event)
        {
            if (event.GetEventType() == EVT_ACD_COPY_PROGRESS)
                permille.push_back(static_cast<wxThreadEvent&>(event).GetInt());
        });
    recorder.Record();
    ASSERT_GE(permille.size(), 3u);
    EXPECT_EQ(permille.front(), 0);
    EXPECT_EQ(permille.back(), 1000);
    EXPECT_TRUE(std::is_sorted(permille.begin(), permille.end()));
}

// Compressed targets: MP3 through the encoder library and WMA, both tagged
// from the record; the WAV copies are gone.
TEST_F(DirectExtractionTest, CompressedTargetsCarryTheCatalogsTags)
{
    CConfig::WriteGlobalRegistryKeyInt("ExternalCompressionType", 1425);
    recorder.WriteInfos = 1;
    recorder.WMASelectedFormat = 0;
    recorder.SetTracks({2});
    for (const auto& [format, extension] : {std::pair{kTargetMP3, ".mp3"}, std::pair{kTargetWMA, ".wma"}})
    {
        SCOPED_TRACE(extension);
        host.record = MakeCD(3);
        recorder.FileFormat = format;
        recorder.Record();
        const wxString file = folder + "CD Artist - Track 2" + extension;
        EXPECT_EQ(FilesIn(folder), std::vector<wxString>{wxFileName(file).GetFullName()});
        EXPECT_EQ(host.record.GetTrack(1)->m_szNameRecDatei, file);
        EXPECT_EQ(Tag(file, {"title"}), "Track 2");
        EXPECT_EQ(Tag(file, {"album", "WM/AlbumTitle"}), "Album");
        EXPECT_EQ(Tag(file, {"artist", "author"}), "CD Artist");
        wxRemoveFile(file);
    }
}

// Tracks whose names come out equal are numbered instead of replacing each
// other.
TEST_F(DirectExtractionTest, TracksWithEqualNamesKeepTheirOwnFiles)
{
    host.record.GetTrack(1)->m_szTitel = "Track 1";
    recorder.SetTracks({1, 2});
    recorder.Record();
    EXPECT_EQ(FilesIn(folder), (std::vector<wxString>{"CD Artist - Track 1 (2).wav", "CD Artist - Track 1.wav"}));
    EXPECT_EQ(PcmData(folder + "CD Artist - Track 1 (2).wav"), TrackBytes(host.discTracks[1], 0, 150));
    EXPECT_EQ(host.record.GetTrack(1)->m_szNameRecDatei, folder + "CD Artist - Track 1 (2).wav");
}

// A full disk at the copy's start: the disk-full message, nothing written.
TEST_F(DirectExtractionTest, AFullDiskIsReported)
{
    recorder.SetTracks({1});
    CMessageBoxAnswers boxes;
    {
        // Stand-in for a full disk: files of this process cannot grow
        // beyond a few bytes, not even by a WAV header.
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const rlimit tiny{8, old.rlim_max};
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        recorder.Record();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(boxes.messages, std::vector<wxString>{CStringTable::Get(585, false)});
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_TRUE(host.record.GetTrack(0)->m_szNameRecDatei.empty());
}

// A track the disc cannot give whole (a sector that cannot be read, an image
// that shrinks during the copy) ends with the error box naming the track and
// no file; the next track is still recorded. Every copy mode reads the same.
TEST_F(DirectExtractionTest, AShortReadEndsTheTrackNotTheRun)
{
    const wxString bin = dir.File("disc.bin");
    const std::string image = ReadTestFile(bin);
    for (int mode : {CACD::kCopyBurst, CACD::kCopyNormal, CACD::kCopySectorSync})
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(WriteTestFile(bin, image));
        host.record = MakeCD(3);
        recorder.CopyMode = mode;
        recorder.SetTracks({3, 1});
        bool shrunk = false;
        CEngineWatch watch(
            [&](wxEvent& event)
            {
                // Once track 3's copy runs, the image loses the second half
                // of that track and the data track.
                if (event.GetEventType() == EVT_ACD_COPY_PROGRESS && !shrunk)
                {
                    shrunk = true;
                    ASSERT_EQ(truncate(bin.fn_str(), (225 + 150 + 60 * 75 / 2) * 2352L), 0);
                }
            });
        CMessageBoxAnswers boxes;
        recorder.Record();
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].StartsWith("Direct audio extraction\n\nError: track 3: ")) << boxes.messages[0];
        EXPECT_EQ(FilesIn(folder), std::vector<wxString>{"CD Artist - Track 1.wav"});
        EXPECT_TRUE(host.record.GetTrack(2)->m_szNameRecDatei.empty());
        wxRemoveFile(folder + "CD Artist - Track 1.wav");
    }
}

// An extraction drive that is gone (a recording on drive 2, then one drive
// left) or holds no readable disc (its image taken away) is met like one
// with another disc: the player's drive is offered. Yes records from it and
// keeps it as the extraction drive, so the next recording asks nothing; No
// records nothing and changes nothing.
TEST_F(DirectExtractionTest, AVanishedExtractionDriveOffersThePlayersDrive)
{
    const struct
    {
        const char* name;
        int drives;
        int answer;
    } cases[] = {
        {"drive gone, Yes", 1, wxID_YES},
        {"drive gone, No", 1, wxID_NO},
        {"drive unreadable, Yes", 2, wxID_YES},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.disc.Close();
        ASSERT_TRUE(host.OpenDiscs(dir, std::vector<std::vector<SDiscTrack>>(c.drives, Tracks()), 0));
        wxString extractionDrive = "2";
        if (c.drives == 2)
        {
            extractionDrive = dir.File("disc1.cue");
            ASSERT_TRUE(wxRemoveFile(dir.File("disc1.bin")));
        }
        CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", 1);
        host.record = MakeCD(3);
        CRecorder settingsOfDriveTwo(host);
        settingsOfDriveTwo.RecordPath = folder;
        settingsOfDriveTwo.SetTracks({1});
        {
            CMessageBoxAnswers boxes(c.answer);
            settingsOfDriveTwo.Record();
            EXPECT_EQ(boxes.messages, std::vector<wxString>{wxString::Format(CStringTable::Get(39804, false),
                                                                             extractionDrive, dir.File("disc.cue"))});
        }
        if (c.answer == wxID_NO)
        {
            EXPECT_TRUE(FilesIn(folder).empty());
            EXPECT_TRUE(host.record.GetTrack(0)->m_szNameRecDatei.empty());
            EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1), 1);
            continue;
        }
        EXPECT_EQ(PcmData(folder + "CD Artist - Track 1.wav"), TrackBytes(host.discTracks[0], 0, 225));
        EXPECT_EQ(host.record.GetTrack(0)->m_szNameRecDatei, folder + "CD Artist - Track 1.wav");
        EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1), 0);
        wxRemoveFile(folder + "CD Artist - Track 1.wav");

        // The next recording takes the player's drive without a question.
        CRecorder next(host);
        next.RecordPath = folder;
        next.SetTracks({2});
        CMessageBoxAnswers none(wxID_NO);
        next.Record();
        EXPECT_TRUE(none.messages.empty());
        EXPECT_EQ(FilesIn(folder), std::vector<wxString>{"CD Artist - Track 2.wav"});
        wxRemoveFile(folder + "CD Artist - Track 2.wav");
    }
}

// The player's own drive cannot be read for the copy: message 483 and
// nothing written.
TEST_F(DirectExtractionTest, AnUnreadablePlayersDriveIsRefused)
{
    recorder.SetTracks({1});
    ASSERT_TRUE(wxRemoveFile(dir.File("disc.bin")));
    CMessageBoxAnswers boxes;
    recorder.Record();
    EXPECT_EQ(boxes.messages,
              std::vector<wxString>{wxString::Format(CStringTable::Get(483, false), int(CACD::kNoSuchDrive))});
    EXPECT_TRUE(FilesIn(folder).empty());
}

// The extraction drive holds another disc than the player shows: the user is
// asked; Yes records the player's disc from its drive, which stays the
// extraction drive; No records nothing.
TEST_F(DirectExtractionTest, AnotherDiscInTheExtractionDriveIsNotRecorded)
{
    host.disc.Close();
    ASSERT_TRUE(host.OpenDiscs(dir, {{SDiscTrack::Audio(4, 300), SDiscTrack::Audio(5, 500)}, Tracks()}, 1));
    const wxString question =
        wxString::Format(CStringTable::Get(39802, false), dir.File("disc.cue"), dir.File("disc1.cue"));
    for (int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer);
        host.record = MakeCD(3);
        CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", 0);
        CRecorder settingsOfDriveOne(host);
        settingsOfDriveOne.RecordPath = folder;
        settingsOfDriveOne.SetTracks({1});
        CMessageBoxAnswers boxes(answer);
        settingsOfDriveOne.Record();
        EXPECT_EQ(boxes.messages, std::vector<wxString>{question});
        if (answer == wxID_YES)
        {
            EXPECT_EQ(PcmData(folder + "CD Artist - Track 1.wav"), TrackBytes(host.discTracks[0], 0, 225));
            EXPECT_EQ(host.record.GetTrack(0)->m_szNameRecDatei, folder + "CD Artist - Track 1.wav");
            EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1), 1);
            wxRemoveFile(folder + "CD Artist - Track 1.wav");
        }
        else
        {
            EXPECT_TRUE(FilesIn(folder).empty());
            EXPECT_TRUE(host.record.GetTrack(0)->m_szNameRecDatei.empty());
            EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("LastDAEDrive", -1), 0);
        }
    }
}

// Files of the user's that bear a track's name with ".part" or ".tmp"
// added (or the name itself, for a compressed target) stay as they were:
// every temporary file of the run has a name of its own, and nothing else is
// left behind. The recorded file has the access rights of any new file.
TEST_F(DirectExtractionTest, RecordingKeepsTheUsersFilesOfTheSameName)
{
    CConfig::WriteGlobalRegistryKeyInt("ExternalCompressionType", 1425);
    recorder.WMASelectedFormat = 0;
    recorder.SetTracks({2});
    for (const auto& [format, extension] :
         {std::pair{kTargetWAV, ".wav"}, std::pair{kTargetMP3, ".mp3"}, std::pair{kTargetWMA, ".wma"}})
    {
        SCOPED_TRACE(extension);
        std::vector<wxString> mine = {"CD Artist - Track 2.mp3.tmp", "CD Artist - Track 2.wav.part",
                                      "CD Artist - Track 2.wav.tmp", "CD Artist - Track 2.wma.tmp"};
        if (format != kTargetWAV)
            mine.push_back("CD Artist - Track 2.wav");
        for (const wxString& name : mine)
            ASSERT_TRUE(WriteTestFile(folder + name, "the user's own " + name.ToStdString()));
        host.record = MakeCD(3);
        recorder.FileFormat = format;
        recorder.Record();
        const wxString recorded = wxString("CD Artist - Track 2") + extension;
        std::vector<wxString> expected = mine;
        expected.push_back(recorded);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(folder), expected);
        for (const wxString& name : mine)
            EXPECT_EQ(ReadTestFile(folder + name), "the user's own " + name.ToStdString()) << name;
        EXPECT_EQ(host.record.GetTrack(1)->m_szNameRecDatei, folder + recorded);
        EXPECT_NE(Tag(folder + recorded, {"title"}), "<unreadable>");
        struct stat made = {};
        struct stat users = {};
        ASSERT_EQ(stat((folder + recorded).fn_str(), &made), 0);
        ASSERT_EQ(stat((folder + mine[0]).fn_str(), &users), 0);
        EXPECT_EQ(made.st_mode & 0777, users.st_mode & 0777);
        for (const wxString& file : FilesIn(folder))
            wxRemoveFile(folder + file);
    }
}

// Cancel, or a quit of the program, while a track is compressed stops the
// encoder and leaves nothing of that track in the folder (no compressed
// file, no WAV under any name), no entry in the record and no further
// track; a file of the user's that bears the track's name stays as it was.
TEST_F(DirectExtractionTest, CancelDuringCompressionLeavesNothingOfTheTrack)
{
    // An encoder that would take half a minute and then write its output.
    const wxString slowProgram = "sh -c \"sleep 30; cp \\\"$0\\\" \\\"$1\\\"\" %1 %2";
    const struct
    {
        const char* name;
        int compressionType;
        std::vector<int> tracks;
        bool quit;
        bool usersFile;
    } cases[] = {
        {"external program, Cancel", 1427, {1, 2}, false, false},
        {"external program, Cancel, the user's WAV there", 1427, {1, 2}, false, true},
        {"external program, quit", 1427, {1, 2}, true, false},
        // A minute of sound takes the encoder library a while.
        {"encoder library, Cancel", 1425, {3, 1}, false, true},
        {"encoder library, quit", 1425, {3, 1}, true, false},
    };
    recorder.FileFormat = kTargetMP3;
    CConfig::WriteGlobalRegistryKeyString("ExternalRecordExe", slowProgram);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.record = MakeCD(3);
        CConfig::WriteGlobalRegistryKeyInt("ExternalCompressionType", c.compressionType);
        recorder.SetTracks(c.tracks);
        const wxString usersFile = folder + wxString::Format("CD Artist - Track %d.wav", c.tracks[0]);
        if (c.usersFile)
        {
            ASSERT_TRUE(WriteTestFile(usersFile, "the user's own"));
        }
        bool ended = false;
        CEngineWatch watch(
            [&](wxEvent& event)
            {
                // After the copied track has gone to the encoder.
                if (event.GetEventType() == EVT_ACD_TRACK_COPIED && !ended)
                    wxTheApp->CallAfter(
                        [&]
                        {
                            CRecordDirectProgressDlg* dialog = OpenProgressWindow();
                            if (!dialog || ended)
                                return;
                            ended = true;
                            // The program's quit ends every modal window at once.
                            if (c.quit)
                                dialog->EndModal(wxID_CANCEL);
                            else
                                dialog->CloseAsCancel();
                        });
            });
        CMessageBoxAnswers boxes;
        recorder.Record();
        ASSERT_TRUE(ended);
        EXPECT_TRUE(boxes.messages.empty());
        const std::vector<wxString> left =
            c.usersFile ? std::vector<wxString>{wxFileName(usersFile).GetFullName()} : std::vector<wxString>{};
        EXPECT_EQ(FilesIn(folder), left);
        if (c.usersFile)
        {
            EXPECT_EQ(ReadTestFile(usersFile), "the user's own");
            wxRemoveFile(usersFile);
        }
        for (const CTrack& track : host.record.GetTracks())
            EXPECT_TRUE(track.m_szNameRecDatei.empty());
    }
}

// Tracks without audio are passed over: a mixed disc with its data track
// first or last records its audio tracks without an error.
TEST_F(DirectExtractionTest, DataTracksArePassedOver)
{
    const struct
    {
        const char* name;
        std::vector<SDiscTrack> disc;
    } cases[] = {
        {"data first", {SDiscTrack::Data(2), SDiscTrack::Audio(1, 440), SDiscTrack::Audio(1, 660)}},
        {"data last", {SDiscTrack::Audio(1, 440), SDiscTrack::Audio(1, 660), SDiscTrack::Data(2)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host.disc.Close();
        ASSERT_TRUE(host.OpenDisc(dir, c.disc));
        host.record = MakeCD(3);
        recorder.BuildTrackList(CRecorder::kWholeCD, "");
        CMessageBoxAnswers boxes;
        recorder.Record();
        EXPECT_TRUE(boxes.messages.empty());
        std::vector<wxString> expected;
        for (int i = 0; i < 3; ++i)
        {
            const wxString name = wxString::Format("CD Artist - Track %d.wav", i + 1);
            if (!c.disc[i].audio)
            {
                EXPECT_TRUE(host.record.GetTrack(i)->m_szNameRecDatei.empty());
                continue;
            }
            expected.push_back(name);
            EXPECT_EQ(PcmData(folder + name), TrackBytes(c.disc[i], 0, 75)) << name;
            EXPECT_EQ(host.record.GetTrack(i)->m_szNameRecDatei, folder + name);
        }
        EXPECT_EQ(FilesIn(folder), expected);
        for (const wxString& file : FilesIn(folder))
            wxRemoveFile(folder + file);
    }
}

// A disk that fills during a copy: the disk-full message once, and the run
// ends there without a partial file.
TEST_F(DirectExtractionTest, ADiskThatFillsEndsTheRun)
{
    recorder.SetTracks({1, 2});
    CMessageBoxAnswers boxes;
    {
        // Stand-in for a full disk: files of this process cannot grow beyond
        // 200000 bytes (a write past that is cut short, the next refused).
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const rlimit small{200000, old.rlim_max};
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        recorder.Record();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(boxes.messages, std::vector<wxString>{CStringTable::Get(585, false)});
    EXPECT_TRUE(FilesIn(folder).empty());
    EXPECT_TRUE(host.record.GetTrack(0)->m_szNameRecDatei.empty());
    EXPECT_TRUE(host.record.GetTrack(1)->m_szNameRecDatei.empty());
}

// Titles too long for a file name are shortened to fit the folder, on a
// character boundary and keeping the extension.
TEST_F(DirectExtractionTest, LongTitlesAreShortenedToFit)
{
    for (const wxString& title : {wxString('x', 4000), wxString(wxUniChar(0xE4), 200)})
    {
        host.record = MakeCD(3);
        host.record.GetTrack(0)->m_szTitel = title;
        recorder.SetTracks({1});
        recorder.Record();
        const std::vector<wxString> files = FilesIn(folder);
        ASSERT_EQ(files.size(), 1u);
        const wxString name = files[0];
        EXPECT_LE(name.utf8_str().length(), 255u);
        EXPECT_TRUE(name.EndsWith(".wav"));
        EXPECT_TRUE(("CD Artist - " + title).StartsWith(name.Left(name.length() - 4)));
        EXPECT_EQ(PcmData(folder + name), TrackBytes(host.discTracks[0], 0, 225));
        EXPECT_EQ(host.record.GetTrack(0)->m_szNameRecDatei, folder + name);
        wxRemoveFile(folder + name);
    }
}

// An A-B span across a track boundary is recorded as chosen, from both tracks.
TEST_F(DirectExtractionTest, ABSpanRunsAcrossATrackBoundary)
{
    const long start2 = static_cast<long>(host.disc.GetTrackStartPositionMS(1));
    recorder.m_bABSpan = true;
    host.posA = start2 + 1000;
    host.posB = start2 + 3000;
    recorder.Record();
    EXPECT_EQ(PcmData(folder + "1.wav"),
              TrackBytes(host.discTracks[1], 75, 75) + TrackBytes(host.discTracks[2], 0, 75));
}


// A second disc recorded into the folder of the first under the same names:
// the user is asked once before the first track. Yes replaces the files, No
// keeps them and gives the new recordings numbered names, Cancel records
// nothing; each record names the files that hold its own disc's sound.
TEST_F(DirectExtractionTest, ARecordingAsksBeforeReplacingTheFilesOfAnEarlierOne)
{
    const std::vector<SDiscTrack> discA = {SDiscTrack::Audio(1, 440), SDiscTrack::Audio(1, 550),
                                           SDiscTrack::Audio(1, 660)};
    const std::vector<SDiscTrack> discB = {SDiscTrack::Audio(1, 770), SDiscTrack::Audio(1, 880),
                                           SDiscTrack::Audio(1, 990)};
    const std::vector<wxString> namesOfA = {"01.wav", "02.wav", "03.wav"};
    CConfig::WriteGlobalRegistryKeyInt("LastRecordFileFormat", kRecordNameNumbered);
    const struct
    {
        const char* name;
        int answer;
        std::vector<wxString> namesOfB; // empty: B is not recorded
    } cases[] = {
        {"Yes replaces them", wxID_YES, namesOfA},
        {"No keeps them", wxID_NO, {"01 (2).wav", "02 (2).wav", "03 (2).wav"}},
        {"Cancel records nothing", wxID_CANCEL, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto record = [&](const std::vector<SDiscTrack>& disc, int answer)
        {
            host.disc.Close();
            EXPECT_TRUE(host.OpenDisc(dir, disc));
            host.record = MakeCD(3);
            recorder.BuildTrackList(CRecorder::kWholeCD, "");
            CMessageBoxAnswers boxes(answer);
            recorder.Record();
            return boxes.messages;
        };
        EXPECT_TRUE(record(discA, wxID_CANCEL).empty());
        const CCD recordOfA = host.record;
        const wxString question = wxString::Format(CStringTable::Get(39810, false), dir.File("rec"), 3, "01.wav");
        EXPECT_EQ(record(discB, c.answer), std::vector<wxString>{question});

        std::vector<wxString> expected = namesOfA;
        for (int i = 0; i < 3; ++i)
        {
            const std::vector<SDiscTrack>& holder = c.answer == wxID_YES ? discB : discA;
            EXPECT_EQ(PcmData(folder + namesOfA[i]), TrackBytes(holder[i], 0, 75)) << namesOfA[i];
            EXPECT_EQ(recordOfA.GetTracks()[i].m_szNameRecDatei, folder + namesOfA[i]);
            if (c.namesOfB.empty())
            {
                EXPECT_TRUE(host.record.GetTrack(i)->m_szNameRecDatei.empty());
                continue;
            }
            EXPECT_EQ(host.record.GetTrack(i)->m_szNameRecDatei, folder + c.namesOfB[i]);
            EXPECT_EQ(PcmData(folder + c.namesOfB[i]), TrackBytes(discB[i], 0, 75)) << c.namesOfB[i];
            if (c.namesOfB[i] != namesOfA[i])
                expected.push_back(c.namesOfB[i]);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(folder), expected);
        for (const wxString& file : FilesIn(folder))
            wxRemoveFile(folder + file);
    }
}

// A recording killed during a track's copy leaves its work files; the next
// recording into the folder removes them before its first track, while the
// work files of a process that still runs stay.
TEST_F(DirectExtractionTest, TheNextRecordingRemovesTheWorkFilesOfAKilledOne)
{
    CHoldingProcess recording(RecordingKilledInACopy, {folder});
    const std::optional<int> status = recording.Status();
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
        << "the copy did not start: " << recording.Output();
    const pid_t child = recording.Pid();
    const std::vector<wxString> killed = FilesIn(folder);
    ASSERT_EQ(killed.size(), 2u); // the work file and its partial copy
    for (const wxString& name : killed)
        EXPECT_TRUE(name.StartsWith(".CD Artist - Track 3.wav.mel-tmp-") &&
                    name.Contains(wxString::Format("-%d-", static_cast<int>(child))))
            << name;

    // This process runs: its work files are not left behind.
    const wxString live = CRecordingRun::WorkFileFor(folder + "CD Artist - Track 2.wav");
    ASSERT_FALSE(live.empty());
    ASSERT_TRUE(WriteTestFile(live + CACD::kPartialSuffix, "half"));
    recorder.SetTracks({1});
    CMessageBoxAnswers boxes;
    recorder.Record();
    EXPECT_TRUE(boxes.messages.empty());
    std::vector<wxString> expected = {"CD Artist - Track 1.wav", wxFileName(live).GetFullName(),
                                      wxFileName(live).GetFullName() + CACD::kPartialSuffix};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(folder), expected);
    EXPECT_EQ(PcmData(folder + "CD Artist - Track 1.wav"), TrackBytes(host.discTracks[0], 0, 225));
}

// Return at the question keeps the earlier recordings, the new ones taking
// numbered names; Escape records nothing. Keys pressed in the box itself.
TEST_F(DirectExtractionTest, ReturnAtTheQuestionKeepsTheEarlierFilesAndEscapeCancels)
{
    CConfig::WriteGlobalRegistryKeyInt("LastRecordFileFormat", kRecordNameNumbered);
    {
        CMessageBoxAnswers none;
        recorder.SetTracks({1, 2});
        recorder.Record();
        EXPECT_TRUE(none.messages.empty());
    }
    const std::vector<wxString> earlier = {"01.wav", "02.wav"};
    ASSERT_EQ(FilesIn(folder), earlier);
    struct stat first = {};
    ASSERT_EQ(stat((folder + "01.wav").fn_str(), &first), 0);
    const wxString question = wxString::Format(CStringTable::Get(39810, false), dir.File("rec"), 2, "01.wav");
    {
        CKeyAtMessageBox escape(WXK_ESCAPE);
        recorder.SetTracks({1, 2});
        recorder.Record();
        EXPECT_EQ(escape.GetMessage(), question);
        EXPECT_EQ(FilesIn(folder), earlier);
    }
    {
        CKeyAtMessageBox enter(WXK_RETURN);
        recorder.SetTracks({1, 2});
        recorder.Record();
        EXPECT_EQ(enter.GetMessage(), question);
    }
    EXPECT_EQ(FilesIn(folder), (std::vector<wxString>{"01 (2).wav", "01.wav", "02 (2).wav", "02.wav"}));
    struct stat kept = {};
    ASSERT_EQ(stat((folder + "01.wav").fn_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, first.st_ino) << "the earlier recording was replaced";
}

// The clean-up before the first track removes only work files of ended runs
// on this machine. A live recording in a PID namespace of its own (a
// container, or another computer writing into a shared folder) under a
// process id that has ended here keeps its work file and partial copy and
// finishes its track; users' files that merely look like work files stay.
TEST_F(DirectExtractionTest, TheCleanUpSparesOtherMachinesLiveWorkAndUsersFiles)
{
    const int ended = EndedProcessId();
    const wxString users[] = {wxString::Format("x.mel-tmp-%d-backup", ended),
                              wxString::Format("Live.mel-tmp-%d-studio.flac", ended),
                              wxString::Format(".x.mel-tmp-%d-backup", ended)};
    for (const wxString& name : users)
        ASSERT_TRUE(WriteTestFile(folder + name, "the user's"));
    const wxString target = folder + "CD Artist - Track 2.wav";
    CHoldingProcess other(RecordingInAnotherPidNamespace, {wxString::Format("%d", ended), target});
    if (!other.Holds())
    {
        const std::optional<int> status = other.Status();
        ASSERT_FALSE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == kHolderRunsThreads) << other.Output();
        GTEST_SKIP() << "no PID namespace of its own here";
    }
    const std::vector<wxString> before = FilesIn(folder);
    ASSERT_EQ(before.size(), 5u) << "the users' files, the live work file and its partial copy";

    recorder.SetTracks({1});
    CMessageBoxAnswers boxes;
    recorder.Record();
    EXPECT_TRUE(boxes.messages.empty());
    std::vector<wxString> expected = before;
    expected.push_back("CD Artist - Track 1.wav");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(folder), expected);

    other.End();
    EXPECT_EQ(ReadTestFile(target), "track 2") << "the other recording's track is lost";
    for (const wxString& name : users)
        EXPECT_EQ(ReadTestFile(folder + name), "the user's") << name;
}

}  // namespace MEL_FILE_LOCAL
