/*
 * Drives a CVirtualCD built from WAV files in a temporary directory. The tests check that its
 * tracks form one time line, that playback moves across track boundaries as the position is
 * polled, and that lists are saved in and loaded from the mvc text format. The fixture opens each
 * CD as virtual before every test, and sound goes to a disk output. Several tests run code inside
 * the event loop that Load pumps, through CallAfter or a timer, to check that a running load
 * refuses every other change and keeps what it read when ended early.
 */
#include "VirtualCD.h"
#include "files/AtomicFile.h"

#include "Config.h"
#include "EventPump.h"
#include "ExpectMessageBox.h"
#include "FakeAppServices.h"
#include "LoadSoundFilesDlg.h"
#include "TempDir.h"
#include "audio/AudioOutput.h"
#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL
{

using audio::test::WaitFor;

namespace
{
class VirtualCDTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.config = &m_config;
        // Only id 19001 resolves, to a format naming a sound file; any other id yields an empty
        // string.
        m_app.strings = [](unsigned id) { return id == 19001 ? wxString("Sound file '%s'") : wxString(); };
        // The fixture's CD is always virtual; a default-constructed CVirtualCD is not, as
        // ARealCdAnswersForItsDriveOnly shows.
        m_cd.OpenVirtual();
    }

    // A WAV file of the given length.
    wxString Wave(const wxString& name, int ms)
    {
        const wxString path = m_dir.File(name);
        // The length is ms * 441 / 10 samples, 44.1 per millisecond, so 300 ms gives 13230
        // samples; the product is taken in size_t rather than int.
        WriteTestFile(path, audio::test::MakeWave16(audio::test::MakeRamp(static_cast<size_t>(ms) * 441 / 10)));
        return path;
    }
    // Three tracks of 300, 500 and 200 ms.
    void AddThree()
    {
        // Each AddFile returns the new track's index, so the three tracks land at 0, 1 and 2 in
        // call order.
        ASSERT_EQ(m_cd.AddFile(Wave("a.wav", 300)), 0);
        ASSERT_EQ(m_cd.AddFile(Wave("b.wav", 500)), 1);
        ASSERT_EQ(m_cd.AddFile(Wave("c.wav", 200)), 2);
    }

    // Declared first, so it exists before m_sound names a file inside it and is destroyed after
    // every other member.
    CTempDir m_dir;
    audio::test::CDiskOutput m_sound{m_dir.File("sound.raw")};
    CConfig m_config;
    CFakeAppServices m_app;
    // Declared last, so it is destroyed before the services, config and output above it.
    CVirtualCD m_cd;
};
} // namespace

TEST_F(VirtualCDTest, TracksLieOnOneTimeLine)
{
    AddThree();
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 3);
    // Starts are running sums of the lengths: 0, 300, then 300+500 = 800. Index 3, one past the
    // last track, gives the end of the time line, 1000, with length 0.
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(1), 300u);
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(2), 800u);
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(3), 1000u);
    EXPECT_EQ(m_cd.GetTotalTimeMS(), 1000u);
    EXPECT_EQ(m_cd.GetTrackLengthMS(3), 0u);
    // A position maps to the track whose span from its start up to start+length holds it; 1000 is
    // past the end, so the result is -1.
    EXPECT_EQ(m_cd.GetTrackFromPosition(299), 0);
    EXPECT_EQ(m_cd.GetTrackFromPosition(300), 1);
    EXPECT_EQ(m_cd.GetTrackFromPosition(1000), -1);

    // A file that does not parse as sound is refused with -1 and leaves the track count alone.
    WriteTestFile(m_dir.File("noise.wav"), "not a sound file");
    EXPECT_EQ(m_cd.AddFile(m_dir.File("noise.wav")), -1);
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 3);

    // After Move(0, 2) the order is c, b, a, so the starts become 0, 200 and 200+500 = 700.
    m_cd.Move(0, 2);
    EXPECT_EQ(m_cd.GetFilename(0), m_dir.File("c.wav"));
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(1), 200u);
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(2), 700u);
    // Shuffle only reorders, so the total stays 1000.
    m_cd.Shuffle();
    EXPECT_EQ(m_cd.GetTotalTimeMS(), 1000u);
}

TEST_F(VirtualCDTest, PlaysOnAcrossTrackBoundaries)
{
    AddThree();
    // 1000 is the end of the time line, so there is nothing to play from there.
    EXPECT_FALSE(m_cd.Play(1000, 0));
    // 400 falls in track 1, which spans 300 to 800.
    ASSERT_TRUE(m_cd.Play(400, 0));
    EXPECT_EQ(m_cd.GetCurrentTrack(), 1);
    EXPECT_GE(m_cd.GetPlayPositionMS(), 400);
    // Asking for the position is what moves the CD on to the next track.
    ASSERT_TRUE(WaitFor([&] { return m_cd.GetPlayPositionMS() >= 0 && m_cd.GetCurrentTrack() == 2; }));
    // Track 2 spans 800 to 1000, so while it plays the position lies in that range.
    const long position = m_cd.GetPlayPositionMS();
    EXPECT_GE(position, 800);
    EXPECT_LT(position, 1000);
    // At the end the position reaches 1000 and the current track stays the last one.
    ASSERT_TRUE(WaitFor([&] { return m_cd.GetPlayPositionMS() >= 1000; }));
    EXPECT_EQ(m_cd.GetCurrentTrack(), 2);
    m_cd.Stop();

    // The list changes under the current track.
    m_cd.DeleteFileA(0);
    // With track 0 gone, c.wav moves from index 2 to 1, and the current index follows it.
    EXPECT_EQ(m_cd.GetCurrentTrack(), 1);
    // Deleting the current track itself leaves the index at 1 with one track left.
    m_cd.DeleteFileA(1);
    EXPECT_EQ(m_cd.GetCurrentTrack(), 1);
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 1);
}

TEST_F(VirtualCDTest, AnUnreadableTrackIsReportedAndSkipped)
{
    AddThree();
    // b.wav is removed after it was added, so opening it for playback fails.
    wxRemoveFile(m_dir.File("b.wav"));
    // Polls the position first, since polling is what advances the current track.
    auto trackAfterPoll = [&]
    {
        m_cd.GetPlayPositionMS();
        return m_cd.GetCurrentTrack();
    };
    // 250 is inside a.wav, 50 ms before its end.
    ASSERT_TRUE(m_cd.Play(250, 0));
    // Reaching track 1 must show one modal message box about b.wav, which is answered with OK.
    wxTEST_DIALOG(EXPECT_TRUE(WaitFor([&] { return trackAfterPoll() == 1; })),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("cannot open b.wav"));
    // The silent track counts as played; the next poll goes on.
    EXPECT_EQ(trackAfterPoll(), 2);
    m_cd.Stop();
}

TEST_F(VirtualCDTest, StopEndsATrackLeftToPlayOut)
{
    // Two tracks of 1500 ms each, so track 1 starts at 1500.
    ASSERT_EQ(m_cd.AddFile(Wave("long1.wav", 1500)), 0);
    ASSERT_EQ(m_cd.AddFile(Wave("long2.wav", 1500)), 1);
    ASSERT_TRUE(m_cd.Play(0, 0));
    // Waits until the first player has opened the output before starting the second.
    ASSERT_TRUE(WaitFor([] { return audio::IsOutputDeviceOpen(); }));
    // Play at 1500 with the last argument true starts track 1 while track 0's player, left to play
    // out, has not been ended.
    ASSERT_TRUE(m_cd.Play(1500, 0, nullptr, true));
    m_cd.Stop();
    // With every player ended the output closes at once, not when the first track ends.
    EXPECT_FALSE(audio::IsOutputDeviceOpen());
}

TEST_F(VirtualCDTest, SavesTheExactFormatAndLoadsItBack)
{
    AddThree();
    // Options 1 and 2 of track 0 become 7 and 3, which are written as PARAMS=7, 3.
    m_cd.SetTrackOption(0, 1, 7);
    m_cd.SetTrackOption(0, 2, 3);
    // Option number 3 is refused.
    EXPECT_FALSE(m_cd.SetTrackOption(0, 3, 1));
    const wxString title = wxString::FromUTF8("Zwei\r\nZeilen für\n");
    EXPECT_FALSE(m_cd.SetTitle(1, title)); // WAV files carry no tag
    // The title is kept in the list even though no tag could be written.
    EXPECT_EQ(m_cd.GetTitle(1), title);
    m_cd.SetArtist(2, wxString::FromUTF8("Ärzte"));
    // The comment lives only in memory; the saved record has no field for it, so the loaded
    // track's comment is empty.
    m_cd.SetComment(2, "not saved");
    const wxString file = m_dir.File("list.mvc");
    // What a save killed half-way left beside the list goes with the next save.
    pid_t gone = fork();
    // The child exits at once, so after waitpid its pid names no running process, and a temp file
    // carrying that pid counts as left by a dead save.
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    // The leftover is named the way a save beside file names its temp file, using the dead pid.
    const wxString leftover = files::OwnTempFileName(files::TempPrefixBeside(file), gone, "Ab12Cd");
    ASSERT_TRUE(WriteTestFile(leftover, "PARAMS="));
    ASSERT_TRUE(m_cd.Save(file));
    EXPECT_FALSE(wxFileName::FileExists(leftover));

    // Every line ends in CRLF. A header of FMT and Count comes first, then for each track PARAMS,
    // LENGTH in ms, FILENAME, ARTIST and TITLE, with text in UTF-8. The CR LF inside the title
    // becomes one space, and its trailing LF becomes another.
    const std::string expected = "FMT=mvc1\r\nCount=3\r\n"
                                 "PARAMS=7, 3\r\nLENGTH=300\r\nFILENAME=" +
                                 m_dir.File("a.wav").ToStdString() +
                                 "\r\nARTIST=\r\nTITLE=\r\n"
                                 "PARAMS=0, 0\r\nLENGTH=500\r\nFILENAME=" +
                                 m_dir.File("b.wav").ToStdString() +
                                 "\r\nARTIST=\r\nTITLE=Zwei Zeilen f\xC3\xBCr \r\n"
                                 "PARAMS=0, 0\r\nLENGTH=200\r\nFILENAME=" +
                                 m_dir.File("c.wav").ToStdString() + "\r\nARTIST=\xC3\x84rzte\r\nTITLE=\r\n";
    EXPECT_EQ(ReadTestFile(file), expected);

    CVirtualCD loaded;
    loaded.OpenVirtual();
    // Load clears the directory set here, as the check below shows.
    loaded.SetVirtualDirectory(m_dir.Path());
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.GetNumberOfTracks(), 3);
    EXPECT_EQ(loaded.GetTrackOption(0, 1), 7u);
    EXPECT_EQ(loaded.GetTrackOption(0, 2), 3u);
    EXPECT_EQ(loaded.GetTitle(1), wxString::FromUTF8("Zwei Zeilen für "));
    EXPECT_EQ(loaded.GetArtist(2), wxString::FromUTF8("Ärzte"));
    EXPECT_EQ(loaded.GetComment(2), "");
    // Lengths come from LENGTH, so track 2 starts at 300+500 = 800 again.
    EXPECT_EQ(loaded.GetTrackStartPositionMS(2), 800u);
    EXPECT_EQ(loaded.GetVirtualDirectory(), "");
    // A CD never opened as virtual refuses to save.
    EXPECT_FALSE(CVirtualCD().Save(m_dir.File("real.mvc")));
}

TEST_F(VirtualCDTest, LoadTakesTheRecordsThatAreThere)
{
    const std::string a = m_dir.File("a.wav").ToStdString();
    Wave("a.wav", 300);
    // Builds one record; params is copied as given into PARAMS, so a value without a comma can be
    // written.
    auto record = [](const std::string& params, const std::string& path, const std::string& title)
    { return "PARAMS=" + params + "\r\nLENGTH=300\r\nFILENAME=" + path + "\r\nARTIST=X\r\nTITLE=" + title + "\r\n"; };
    struct Case
    {
        const char* name;
        std::string text;
        bool result;
        int tracks;
    };
    // Each case starts from a list holding a.wav alone: a failed load must keep that one track,
    // and a successful one replaces it with the records read. FMT and Count are matched with their
    // case, Count is only an upper bound, a record whose file is absent is kept, LF-only line ends
    // are read, and a record without all its lines is dropped.
    const Case cases[] = {
        {"lower-case format line", "fmt=mvc1\r\nCount=1\r\n" + record("1, 2", a, "T"), false, 1},
        {"lower-case count line", "FMT=mvc1\r\ncount=1\r\n" + record("1, 2", a, "T"), false, 1},
        {"more announced than written", "FMT=mvc1\r\nCount=10\r\n" + record("1", a, "T") + record("2", a, "U"), true,
         2},
        {"missing sound file kept",
         "FMT=mvc1\nCount=3\n" + record("0", a, "T") + record("0", "/nowhere/x.wav", "M") + record("0", a, "U"), true,
         3},
        {"record cut short", "FMT=mvc1\r\nCount=2\r\n" + record("0", a, "T") + "PARAMS=0, 0\r\nLENGTH=5\r\n", true, 1},
        {"older file in Windows-1252", "FMT=mvc1\r\nCount=1\r\n" + record("0", a, "M\xFC"), true, 1},
    };
    for (const Case& c : cases)
    {
        CVirtualCD cd;
        cd.OpenVirtual();
        ASSERT_EQ(cd.AddFile(m_dir.File("a.wav")), 0);
        WriteTestFile(m_dir.File("case.mvc"), c.text);
        EXPECT_EQ(cd.Load(m_dir.File("case.mvc")), c.result) << c.name;
        EXPECT_EQ(cd.GetNumberOfTracks(), c.tracks) << c.name;
    }
    CVirtualCD cd;
    cd.OpenVirtual();
    // A title byte that is not valid UTF-8 is read as Windows-1252 and stored converted.
    WriteTestFile(m_dir.File("case.mvc"), "FMT=mvc1\r\nCount=1\r\n" + record("1", a, "M\xFC"));
    ASSERT_TRUE(cd.Load(m_dir.File("case.mvc")));
    EXPECT_EQ(cd.GetTitle(0), wxString::FromUTF8("M\xC3\xBC"));
    // Bytes UTF-8 decoding takes but that are no character: Windows-1252, not empty.
    WriteTestFile(m_dir.File("above.mvc"), "FMT=mvc1\r\nCount=1\r\n" + record("1", a, "\xF4\xB3\xBA\xB1"));
    ASSERT_TRUE(cd.Load(m_dir.File("above.mvc")));
    EXPECT_EQ(cd.GetTitle(0), wxString(L"\u00F4\u00B3\u00BA\u00B1"));
    // Reloads a list whose PARAMS holds the single value 1 before checking how it is split.
    WriteTestFile(m_dir.File("case.mvc"), "FMT=mvc1\r\nCount=1\r\n" + record("1", a, "M\xFC"));
    ASSERT_TRUE(cd.Load(m_dir.File("case.mvc")));
    // PARAMS without a comma gives both options the same value.
    EXPECT_EQ(cd.GetTrackOption(0, 2), 1u);
    // A file that does not exist fails the load.
    EXPECT_FALSE(cd.Load(m_dir.File("absent.mvc")));
}

TEST_F(VirtualCDTest, WhileLoadingNothingElseStartsClosesChangesOrSavesTheList)
{
    AddThree();
    const wxString list = m_dir.File("list.mvc");
    // The saved text is kept to prove later that nothing in the handler wrote to the list.
    ASSERT_TRUE(m_cd.Save(list));
    const std::string saved = ReadTestFile(list);
    // d.wav exists, so a refused AddFile cannot come from a missing file.
    const wxString extra = Wave("d.wav", 100);
    // Every result starts at the opposite of its expected value, so a handler that never ran fails
    // the checks below.
    bool played = true, loaded = true, closed = true, stored = true, deleted = true, titled = true, optioned = true;
    int added = 0;
    bool modal = false;
    // The callback runs from the event loop that Load pumps while it reads the list.
    wxTheApp->CallAfter(
        [&]
        {
            EXPECT_TRUE(m_cd.IsLoading());
            // The load's window holds the others, so boxes open over it.
            for (wxWindow* window : wxTopLevelWindows)
            {
                // Only a dialog that is shown can prove the load's window is modal.
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown())
                    modal = modal || dialog->IsModal();
            }
            // Each call below is made while the load is in progress and must be refused.
            played = m_cd.Play(0, 0);
            loaded = m_cd.Load(list);
            closed = m_cd.Close();
            // Saved over the file being loaded, the list would lose entries.
            stored = m_cd.Save(list);
            added = m_cd.AddFile(extra);
            deleted = m_cd.DeleteFileA(0);
            m_cd.Move(0, 1);
            m_cd.Shuffle();
            titled = m_cd.SetTitle(0, "x");
            optioned = m_cd.SetTrackOption(0, 1, 9);
        });
    // Load returns only after the queued callback has run inside it.
    ASSERT_TRUE(m_cd.Load(list));
    EXPECT_TRUE(modal);
    EXPECT_FALSE(played);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(stored);
    EXPECT_EQ(added, -1);
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(titled);
    EXPECT_FALSE(optioned);
    EXPECT_FALSE(m_cd.IsLoading());
    // The load ran to its end, so it reports no stop.
    EXPECT_FALSE(m_cd.WasLoadStopped());
    EXPECT_EQ(ReadTestFile(list), saved);
    ASSERT_TRUE(m_cd.Save(list));
    EXPECT_EQ(ReadTestFile(list), saved) << "the loaded list in its order, unchanged";
}

TEST_F(VirtualCDTest, ALoadCancelledOrStoppedByACloseKeepsWhatWasRead)
{
    // 20000 entries of 3000 ms each whose files need not exist; this list is for the load that
    // follows each ended one.
    std::string text = "FMT=mvc1\r\nCount=20000\r\n";
    for (int i = 0; i < 20000; ++i)
        text += "PARAMS=0, 0\r\nLENGTH=3000\r\nFILENAME=/media/weg/Lied" + std::to_string(i) +
                ".wav\r\nARTIST=A\r\nTITLE=T\r\n";
    const wxString list = m_dir.File("long.mvc");
    ASSERT_TRUE(WriteTestFile(list, text));

    // Each entry's file takes a while to look up, so the whole list would
    // take seconds: the load is ended once its window shows entries read.
    constexpr int kSlowEntries = 5000;
    std::string slowText = "FMT=mvc1\r\nCount=" + std::to_string(kSlowEntries) + "\r\n";
    for (int i = 0; i < kSlowEntries; ++i)
        slowText += "PARAMS=0, 0\r\nLENGTH=3000\r\nFILENAME=" +
                    SlowToFindPath(m_dir, wxString::Format("Lied%d.wav", i)).utf8_string() +
                    "\r\nARTIST=A\r\nTITLE=T\r\n";
    const wxString slowList = m_dir.File("slow.mvc");
    ASSERT_TRUE(WriteTestFile(slowList, slowText));

    // The user's Cancel, and a close of the program asked of the running
    // work or of its modal dialog: a quit the user may still refuse at the
    // exit question must not throw away the list it stopped.
    using End = void (*)(CLoadSoundFilesDlg&);
    const struct
    {
        const char* name;
        End end;
        bool stopped;
    } ends[] = {
        {"Cancel",
         [](CLoadSoundFilesDlg& progress)
         {
             wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
             // Delivered as a click on Cancel; this is the only way that does not count as a stop.
             progress.ProcessWindowEvent(click);
         },
         false},
        {"a quit's stop of the running work", [](CLoadSoundFilesDlg&) { CEventPump::StopRunningEarly(); }, true},
        {"the session's end",
         [](CLoadSoundFilesDlg&) { CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd); }, true},
        {"a quit ending its modal dialog", [](CLoadSoundFilesDlg& progress) { progress.EndModal(wxID_CANCEL); }, true},
    };
    for (const auto& way : ends)
    {
        SCOPED_TRACE(way.name);
        CVirtualCD cd;
        cd.OpenVirtual();
        ASSERT_EQ(cd.AddFile(Wave("a.wav", 300)), 0);
        int shownAtEnd = 0;
        // Polls every 10 ms for the modal progress dialog once its gauge shows at least one entry
        // read, records that value and ends the load.
        wxTimer endWhenShown;
        endWhenShown.Bind(wxEVT_TIMER,
                          [&](wxTimerEvent&)
                          {
                              for (wxWindow* window : wxTopLevelWindows)
                              {
                                  auto* progress = dynamic_cast<CLoadSoundFilesDlg*>(window);
                                  // Skips other windows, a progress window that is not modal, and
                                  // one whose gauge is still 0.
                                  if (!progress || !progress->IsModal() || progress->m_Progress->GetValue() == 0)
                                      continue;
                                  shownAtEnd = progress->m_Progress->GetValue();
                                  // The timer is stopped before the end is requested, so the
                                  // handler cannot fire a second time while the load ends.
                                  endWhenShown.Stop();
                                  way.end(*progress);
                              }
                          });
        endWhenShown.Start(10);
        // Load returns true for every way of ending, and what was read stays.
        EXPECT_TRUE(cd.Load(slowList));
        endWhenShown.Stop();
        EXPECT_EQ(cd.WasLoadStopped(), way.stopped);
        EXPECT_FALSE(cd.IsLoading());
        ASSERT_GT(shownAtEnd, 0) << "the load showed no entry read";
        const int kept = cd.GetNumberOfTracks();
        // Every entry the gauge counted must be in the list, in file order, as the loop below
        // checks.
        EXPECT_GE(kept, shownAtEnd) << "entries read before the end were dropped";
        EXPECT_LT(kept, kSlowEntries) << "the end was not taken";
        for (int i = 0; i < kept; ++i)
            ASSERT_EQ(cd.GetFilename(i), SlowToFindPath(m_dir, wxString::Format("Lied%d.wav", i)));
        // After an ended load, the next load must still run to its end and report no stop.
        EXPECT_TRUE(cd.Load(list)) << "the next load runs";
        EXPECT_FALSE(cd.WasLoadStopped());
        EXPECT_EQ(cd.GetNumberOfTracks(), 20000);
    }
}

TEST_F(VirtualCDTest, LoadReadsTheWholeListWhateverTheLoopSays)
{
    AddThree();
    ASSERT_TRUE(m_cd.Save(m_dir.File("list.mvc")));
    // Inside a loop: after a modal dialog's loop has ended in the same
    // handler (the file chooser's: on GTK the loop around it then counts as
    // ended until the handler returns), and in a loop told to end (a quit:
    // the list is read whole all the same, and the loop ends after it).
    const struct
    {
        const char* name;
        bool dialogFirst;
        bool exitFirst;
    } cases[] = {{"after a modal dialog", true, false}, {"in a loop told to end", false, true}};
    for (const auto& c : cases)
    {
        CVirtualCD cd;
        cd.OpenVirtual();
        bool loaded = false;
        // A loop run by the test, so each case can tell it to exit.
        wxGUIEventLoop loop;
        wxTheApp->CallAfter(
            [&]
            {
                // Runs and ends a modal dialog in the same handler before the load.
                if (c.dialogFirst)
                {
                    wxDialog dialog(nullptr, wxID_ANY, "chooser");
                    wxTheApp->CallAfter([&dialog] { dialog.EndModal(wxID_OK); });
                    dialog.ShowModal();
                }
                // Exit is scheduled before the load, so Load runs inside a loop already told to
                // end.
                if (c.exitFirst)
                    loop.ScheduleExit();
                // Waiting events, as the program has them.
                wxTheApp->CallAfter([] {});
                loaded = cd.Load(m_dir.File("list.mvc"));
                // Otherwise the loop is told to end only after Load, so that Run returns.
                if (!c.exitFirst)
                    loop.ScheduleExit();
            });
        // Runs until ScheduleExit takes effect; the callback queued above runs inside it.
        loop.Run();
        EXPECT_TRUE(loaded) << c.name;
        EXPECT_FALSE(cd.IsLoading()) << c.name;
        EXPECT_EQ(cd.GetNumberOfTracks(), 3) << c.name;
    }
}

// A handler that throws while a list loads ends the load with its throw;
// the list is the old one, and its commands, the close and the next load
// work again.
TEST_F(VirtualCDTest, ALoadEndedByAThrowLeavesTheListUsable)
{
    AddThree();
    const wxString list = m_dir.File("list.mvc");
    ASSERT_TRUE(m_cd.Save(list));
    // The list in memory now has two tracks while the file holds three.
    ASSERT_EQ(m_cd.DeleteFileA(0), true);
    // Runs inside Load's event pumping and throws out through Load.
    wxTheApp->CallAfter([] { throw std::runtime_error("a handler failed"); });
    EXPECT_THROW(m_cd.Load(list), std::runtime_error);
    EXPECT_FALSE(m_cd.IsLoading());
    // The old two-track list stays.
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 2);
    // Close and DeleteFileA work again, so the throw cleared the load's busy state.
    EXPECT_TRUE(m_cd.Close());
    EXPECT_TRUE(m_cd.DeleteFileA(0));
    ASSERT_TRUE(m_cd.Load(list));
    // All three tracks are read from the file.
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 3);
}

TEST_F(VirtualCDTest, ARealCdAnswersForItsDriveOnly)
{
    // Default-constructed and never opened as virtual, so every per-track answer is empty or zero
    // and SetTitle is refused.
    CVirtualCD cd;
    EXPECT_FALSE(cd.IsVirtual());
    EXPECT_EQ(cd.GetFilename(0), "");
    EXPECT_EQ(cd.GetArtist(0), "");
    EXPECT_EQ(cd.GetTrackOption(0, 1), 0u);
    EXPECT_FALSE(cd.SetTitle(0, "x"));
    EXPECT_FALSE(cd.IsOpened());
    EXPECT_EQ(cd.IsMediaPresent(), 0);

    // The virtual CD has no identity, no device number (-1) and no CD-Extra data.
    EXPECT_EQ(m_cd.GetIdentity(), "");
    EXPECT_EQ(m_cd.GetDeviceNumber(), -1);
    EXPECT_EQ(m_cd.GetCDExtra(), nullptr);
    // Media counts as present until the virtual directory is set to a path that does not exist.
    EXPECT_TRUE(m_cd.ReadInformation());
    EXPECT_EQ(m_cd.IsMediaPresent(), 1);
    m_cd.SetVirtualDirectory(m_dir.File("gone"));
    EXPECT_EQ(m_cd.IsMediaPresent(), 0);
}

TEST_F(VirtualCDTest, LoadRefusesWhatIsNoListFile)
{
    Wave("a.wav", 300);
    const std::string list =
        "FMT=mvc1\r\nCount=1\r\nPARAMS=0, 0\r\nLENGTH=300\r\nFILENAME=" + m_dir.File("a.wav").ToStdString() +
        "\r\nARTIST=\r\nTITLE=\r\n";
    // A list followed by a huge hole: far beyond any list of tracks.
    const wxString huge = m_dir.File("huge.mvc");
    ASSERT_TRUE(WriteTestFile(huge, list));
    // 64 << 20 is 67108864 bytes, a 64 MiB file whose start is a valid list; Load refuses it all
    // the same.
    ASSERT_EQ(truncate(huge.fn_str(), 64 << 20), 0);
    const wxString fifo = m_dir.File("pipe.mvc");
    // A pipe with no writer; opening it for reading in blocking mode would hang the test.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("folder.mvc")));
    // A file that is too large, a pipe, a directory and an endless device: each is refused, and
    // the one track already added stays.
    for (const wxString& path : {huge, fifo, m_dir.File("folder.mvc"), wxString("/dev/zero")})
    {
        CVirtualCD cd;
        cd.OpenVirtual();
        ASSERT_EQ(cd.AddFile(m_dir.File("a.wav")), 0);
        EXPECT_FALSE(cd.Load(path)) << path;
        EXPECT_EQ(cd.GetNumberOfTracks(), 1) << path;
    }
}

TEST_F(VirtualCDTest, EntriesNotFoundStayMissingAndAreSavedAgain)
{
    AddThree();
    const wxString folder = m_dir.File("folder.wav");
    const wxString fifo = m_dir.File("pipe.wav");
    // A directory and a pipe named like sound files count as missing, like a path on an unmounted
    // medium.
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    // Six records in this exact byte form, so a saved copy can be compared with the text.
    std::string text = "FMT=mvc1\r\nCount=6\r\n";
    for (const wxString& path : {m_dir.File("a.wav"), wxString("/media/unmounted/x.wav"), folder, fifo,
                                 m_dir.File("b.wav"), m_dir.File("c.wav")})
        text += "PARAMS=0, 0\r\nLENGTH=100\r\nFILENAME=" + path.ToStdString() + "\r\nARTIST=A\r\nTITLE=T\r\n";
    const wxString list = m_dir.File("list.mvc");
    ASSERT_TRUE(WriteTestFile(list, text));
    ASSERT_TRUE(m_cd.Load(list));
    ASSERT_EQ(m_cd.GetNumberOfTracks(), 6);
    // Indices 1, 2 and 3 are the unmounted path, the directory and the pipe.
    const bool missing[] = {false, true, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_cd.IsTrackMissing(i), missing[i]) << i;
    // Missing files are listed in track order.
    const wxArrayString notFound = m_cd.GetMissingFiles();
    EXPECT_EQ(std::vector<wxString>(notFound.begin(), notFound.end()),
              (std::vector<wxString>{"/media/unmounted/x.wav", folder, fifo}));

    // Nothing is lost when the list is saved again.
    ASSERT_TRUE(m_cd.Save(list));
    EXPECT_EQ(ReadTestFile(list), text);
    // A title of a missing track is kept in the list; no tag is written to a pipe.
    EXPECT_FALSE(m_cd.SetTitle(3, "Neu"));
    EXPECT_EQ(m_cd.GetTitle(3), "Neu");

    // A missing track is passed over without a box of its own: the user
    // heard of it when the list was loaded.
    wxString message;
    // With each LENGTH at 100, 150 falls in track 1, the first missing one; playback passes it and
    // tracks 2 and 3 to reach track 4, b.wav.
    ASSERT_TRUE(m_cd.Play(150, 0));
    wxTEST_DIALOG(EXPECT_TRUE(WaitFor(
                      [&]
                      {
                          m_cd.GetPlayPositionMS();
                          return m_cd.GetCurrentTrack() == 4;
                      })),
                  CExpectMessageBox(&message).Optional());
    // The box is optional, so the check is that none was shown, which leaves the message empty.
    EXPECT_TRUE(message.empty()) << message;
    m_cd.Stop();
}

TEST_F(VirtualCDTest, FileNamesWithControlCharactersAreRefused)
{
    // Line break, carriage return, tab and escape in a file name are each refused although the
    // file exists; an LF or CR in a FILENAME line would split the record in a saved list.
    for (const char* name : {"line\nbreak.wav", "carriage\rreturn.wav", "tab\tulator.wav", "escape\x1b.wav"})
    {
        const wxString path = Wave(name, 100);
        ASSERT_TRUE(wxFileName::FileExists(path)) << name;
        EXPECT_EQ(m_cd.AddFile(path), -1) << name;
    }
    EXPECT_EQ(m_cd.GetNumberOfTracks(), 0);
    // A space is not a control character, so this name is accepted at index 0.
    EXPECT_EQ(m_cd.AddFile(Wave("plain name.wav", 100)), 0);
}

TEST_F(VirtualCDTest, TrackTimesNeverWrap)
{
    Wave("a.wav", 100);
    auto record = [&](const char* length)
    {
        return std::string("PARAMS=0, 0\r\nLENGTH=") + length + "\r\nFILENAME=" + m_dir.File("a.wav").ToStdString() +
               "\r\nARTIST=\r\nTITLE=\r\n";
    };
    const wxString list = m_dir.File("long.mvc");
    // The lengths are -5, 1000, 4294967295, 3000000000 and 99999999999999.
    ASSERT_TRUE(WriteTestFile(list, "FMT=mvc1\r\nCount=5\r\n" + record("-5") + record("1000") + record("4294967295") +
                                        record("3000000000") + record("99999999999999")));
    ASSERT_TRUE(m_cd.Load(list));
    ASSERT_EQ(m_cd.GetNumberOfTracks(), 5);
    // A negative length is read as 0, so track 1 starts at 0.
    EXPECT_EQ(m_cd.GetTrackLengthMS(0), 0u);
    EXPECT_EQ(m_cd.GetTrackStartPositionMS(1), 0u);
    EXPECT_EQ(m_cd.GetTrackLengthMS(1), 1000u);
    // The time line ends where a signed 32-bit position ends; nothing starts
    // before the track in front of it.
    constexpr uint32_t kEnd = 0x7FFFFFFF;
    // Starts never go down, and no track ends past kEnd, 2147483647; the sum is taken in 64 bits
    // so the check itself cannot wrap.
    for (int i = 1; i < 5; ++i)
    {
        EXPECT_GE(m_cd.GetTrackStartPositionMS(i), m_cd.GetTrackStartPositionMS(i - 1)) << i;
        EXPECT_LE(uint64_t{m_cd.GetTrackStartPositionMS(i)} + m_cd.GetTrackLengthMS(i), kEnd) << i;
    }
    // The huge lengths are cut so the time line ends exactly at kEnd.
    EXPECT_EQ(m_cd.GetTotalTimeMS(), kEnd);
    // Track 1 spans 0 to 1000, so 5000 lies in track 2, which starts at 1000.
    EXPECT_EQ(m_cd.GetTrackFromPosition(500), 1);
    EXPECT_EQ(m_cd.GetTrackFromPosition(5000), 2);
    // Saved lengths stay non-negative numbers.
    ASSERT_TRUE(m_cd.Save(list));
    EXPECT_EQ(ReadTestFile(list).find("LENGTH=-"), std::string::npos);
}

} // namespace MEL_FILE_LOCAL
