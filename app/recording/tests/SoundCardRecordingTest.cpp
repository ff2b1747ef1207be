#include "../RecordProgressDlg.h"
#include "../Recorder.h"
#include "CDAudioEngine.h"
#include "Config.h"
#include "PollingAnswer.h"
#include "RecorderTestHost.h"
#include "RecordingFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>

namespace MEL_FILE_LOCAL {

namespace
{
// The capture's input: 8-bit mono bytes counting up modulo 251, so that any
// stretch of it shows where it came from.
std::string CountingInput(std::size_t bytes)
{
    std::string input;
    for (std::size_t i = 0; i < bytes; ++i)
        input.push_back(static_cast<char>(i % 251));
    return input;
}

// True when every byte follows its predecessor in the counting input.
bool IsStretchOfInput(const std::string& data)
{
    for (std::size_t i = 1; i < data.size(); ++i)
    {
        if (static_cast<unsigned char>(data[i]) != (static_cast<unsigned char>(data[i - 1]) + 1) % 251)
            return false;
    }
    return !data.empty();
}

CRecordProgressDlg* OpenProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        if (auto* dialog = dynamic_cast<CRecordProgressDlg*>(window))
            return dialog;
    }
    return nullptr;
}

// Ends the recording run once track 1 is in its file and track 2's input
// goes into a file of its own: as Cancel does, or as a quit of the program
// does, which ends the innermost modal dialog with Cancel.
// A track of two seconds at 11025 bytes a second, give or take the device's
// pacing. The input comes in while
// the track plays and up to when its end is handled, so a loaded machine
// adds what arrived meanwhile; the file of two tracks would hold twice as
// much.
constexpr std::size_t kTrackBytes = 11025 * 2;
constexpr std::size_t kMostTrackBytes = kTrackBytes * 7 / 4;

class CEndInTrackTwo : public CPollingAnswer
{
public:
    CEndInTrackTwo(const wxString& folder, bool quit) : CPollingAnswer(kTickMs), m_strFolder(folder), m_bQuit(quit) {}

    bool Ended() const { return m_bEnded; }

protected:
    bool Answer() override
    {
        CRecordProgressDlg* dialog = OpenProgressWindow();
        if (!dialog)
            return false;
        if (!IsRecordingTrackTwo())
        {
            if (Ticks() * kTickMs < kWaitLimitMs)
                return false;
            ADD_FAILURE() << "track 2 was not recorded within " << kWaitLimitMs / 1000 << " s";
        }
        else
            m_bEnded = true;
        if (m_bQuit)
            dialog->EndModal(wxID_CANCEL);
        else
            dialog->CloseAsCancel();
        return true;
    }

private:
    static constexpr unsigned kTickMs = 10;
    static constexpr int kWaitLimitMs = 60000;

    // Track 1's file is there, and beside it another that has more than
    // the wave header: track 2's input arrives.
    bool IsRecordingTrackTwo() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(m_strFolder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
        bool trackOne = false;
        bool trackTwo = false;
        for (const wxString& file : files)
        {
            if (file == m_strFolder + " - Track 1.wav")
                trackOne = true;
            else if (wxFileName::GetSize(file) != wxInvalidSize && wxFileName::GetSize(file) > kWaveHeaderBytes)
                trackTwo = true;
        }
        return trackOne && trackTwo;
    }

    static constexpr unsigned long kWaveHeaderBytes = 44;
    wxString m_strFolder;
    bool m_bQuit;
    bool m_bEnded = false;
};

class SoundCardRecordingTest : public ::testing::Test
{
protected:
    SoundCardRecordingTest()
    {
        app.config = &config;
        setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").utf8_str(), 1);
        EXPECT_TRUE(WriteTestFile(dir.File("in.raw"), CountingInput(11025 * 30)));
        setenv("SDL_DISKAUDIOFILEIN", dir.File("in.raw").utf8_str(), 1);
        EXPECT_TRUE(host.OpenDisc(dir, {SDiscTrack::Audio(2, 440), SDiscTrack::Audio(2, 660), SDiscTrack::Audio(2)}));
        host.record = MakeCD(3);
        folder = dir.File("rec") + "/";
        wxMkdir(folder);
        recorder.RecordType = CRecorder::kRecordSoundCard;
        recorder.SamplingRate = 11025;
        recorder.MonoStereo = 0;
        recorder.Bits = 0;
        recorder.RecordPath = folder;
    }
    ~SoundCardRecordingTest() override
    {
        unsetenv("SDL_DISKAUDIOFILEIN");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::string Data(const wxString& name, std::vector<std::uint8_t>* format = nullptr)
    {
        CWaveReader reader;
        if (reader.Open(folder + name) != 1)
            return {};
        if (format)
            *format = reader.GetFormat();
        std::string data(reader.GetDataSize(), '\0');
        reader.Read(0, data.size(), data.data());
        return data;
    }

    CRecordingTestApp app;
    CConfig config;
    CTempDir dir;
    CRecorderTestHost host;
    CRecorder recorder{host};
    wxString folder;
};
} // namespace

// Each chosen track becomes a WAV file of the input's bytes, as long as the
// track played, with the recording's format; its path goes into the record.
TEST_F(SoundCardRecordingTest, RecordsTheInputWhileEachTrackPlays)
{
    recorder.SetTracks({2, 1});
    ASSERT_EQ(recorder.Record(), 1);

    for (const auto& [name, track] : {std::pair{" - Track 2.wav", 2}, std::pair{" - Track 1.wav", 1}})
    {
        std::vector<std::uint8_t> format;
        const std::string data = Data(name, &format);
        EXPECT_TRUE(IsStretchOfInput(data)) << name;
        EXPECT_GT(data.size(), kTrackBytes * 3 / 4) << name;
        EXPECT_LT(data.size(), kMostTrackBytes) << name;
        EXPECT_EQ(format, CRecordProgressDlg::WaveFormatBytes(11025, 0, 0));
        EXPECT_EQ(host.record.GetTrack(track - 1)->m_szNameRecDatei, folder + name);
    }
    EXPECT_EQ(host.record.GetTrack(2)->m_szNameRecDatei, "");
    EXPECT_EQ(host.stops, 2); // before the run and after it
}

// Cancel, or a quit of the program, while track 2 plays keeps track 1 only:
// nothing of track 2 stays in the folder.
TEST_F(SoundCardRecordingTest, CancelInTrackTwoKeepsTrackOne)
{
    // Track 2 lasts long enough that the run is still in it when it is
    // ended, however slowly the machine runs.
    host.disc.Close();
    ASSERT_TRUE(host.OpenDisc(dir, {SDiscTrack::Audio(2, 440), SDiscTrack::Audio(25, 660), SDiscTrack::Audio(2)}));
    for (bool quit : {false, true})
    {
        SCOPED_TRACE(quit ? "quit" : "Cancel");
        host.record = MakeCD(3);
        recorder.SetTracks({1, 2, 3});
        CEndInTrackTwo end(folder, quit);
        recorder.Record();
        EXPECT_TRUE(end.Ended()) << "track 2 was never recorded into its file";

        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], folder + " - Track 1.wav");
        EXPECT_EQ(host.record.GetTrack(0)->m_szNameRecDatei, folder + " - Track 1.wav");
        EXPECT_TRUE(host.record.GetTrack(1)->m_szNameRecDatei.empty());
        wxRemoveFile(files[0]);
    }
}

// The disc's last track is recorded as long as it is: its play runs to the
// end of the disc.
TEST_F(SoundCardRecordingTest, TheLastTrackIsRecordedWhole)
{
    recorder.SetTracks({3});
    ASSERT_EQ(recorder.Record(), 1);
    const std::string data = Data(" - Track 3.wav");
    EXPECT_TRUE(IsStretchOfInput(data));
    EXPECT_GT(data.size(), kTrackBytes * 3 / 4);
    EXPECT_LT(data.size(), kMostTrackBytes);
    EXPECT_EQ(host.record.GetTrack(2)->m_szNameRecDatei, folder + " - Track 3.wav");
}

// Tracks without audio are passed over: of a mixed disc's whole list only the
// audio tracks are recorded.
TEST_F(SoundCardRecordingTest, DataTracksArePassedOver)
{
    host.disc.Close();
    ASSERT_TRUE(host.OpenDisc(dir, {SDiscTrack::Data(2), SDiscTrack::Audio(2, 440), SDiscTrack::Data(2)}));
    recorder.BuildTrackList(CRecorder::kWholeCD, "");
    ASSERT_EQ(recorder.Record(), 1);
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], folder + " - Track 2.wav");
    EXPECT_GT(Data(" - Track 2.wav").size(), kTrackBytes * 3 / 4);
    EXPECT_TRUE(host.record.GetTrack(0)->m_szNameRecDatei.empty());
    EXPECT_EQ(host.record.GetTrack(1)->m_szNameRecDatei, folder + " - Track 2.wav");
    EXPECT_TRUE(host.record.GetTrack(2)->m_szNameRecDatei.empty());
}


// A file of the user's bearing a track's name: the run asks before its first
// track. No keeps it and records under a numbered name; Cancel records
// nothing.
TEST_F(SoundCardRecordingTest, AFileOfTheSameNameIsKeptOrNothingIsRecorded)
{
    const wxString users = folder + " - Track 3.wav";
    for (int answer : {wxID_CANCEL, wxID_NO})
    {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(WriteTestFile(users, "the user's own"));
        host.record = MakeCD(3);
        recorder.SetTracks({3});
        CMessageBoxAnswers boxes(answer);
        ASSERT_EQ(recorder.Record(), 1);
        EXPECT_EQ(boxes.messages,
                  std::vector<wxString>{wxString::Format(CStringTable::Get(39810, false), dir.File("rec"), 1,
                                                         " - Track 3.wav")});
        EXPECT_EQ(ReadTestFile(users), "the user's own");
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "", wxDIR_FILES | wxDIR_HIDDEN);
        files.Sort();
        if (answer == wxID_CANCEL)
        {
            EXPECT_EQ(files, wxArrayString(1, &users));
            EXPECT_TRUE(host.record.GetTrack(2)->m_szNameRecDatei.empty());
            continue;
        }
        const wxString numbered = folder + " - Track 3 (2).wav";
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], numbered);
        EXPECT_TRUE(IsStretchOfInput(Data(" - Track 3 (2).wav")));
        EXPECT_EQ(host.record.GetTrack(2)->m_szNameRecDatei, numbered);
    }
}

}  // namespace MEL_FILE_LOCAL
