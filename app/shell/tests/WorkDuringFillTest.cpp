#include "DbValue.h"
#include "LoadSoundFilesDlg.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "audio/testing/WaveFixture.h"
#include "catalog/CatalogFrameWnd.h"
#include "shell/tests/CatalogWithDocManager.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <string>

namespace MEL_FILE_LOCAL
{

namespace
{
constexpr int kFiles = 200;
constexpr int kListEntries = 5000;

// Enough CDs that the catalog window's fill lets events through several
// times; a command that comes in among them runs inside its pumping.
class WorkDuringFill : public CatalogWithDocManager
{
protected:
    WorkDuringFill()
    {
        // The views play a virtual CD, which takes the files and lists.
        m_config.m_VirtualCD = 1;
        CDataBase& db = m_catalog.m_db;
        EXPECT_TRUE(db.BeginTransaction());
        for (int i = 0; i < 1000; ++i)
        {
            db.ExecuteSQL("INSERT INTO Artist (szArtistName) VALUES (?)", DbValues(wxString::Format("Artist %04d", i)));
            db.ExecuteSQL("INSERT INTO CD (IDArtist, szTitel, cAnzahlLieder) VALUES (last_insert_rowid(), 'CD', 0)");
        }
        EXPECT_TRUE(db.CommitTransaction());
        db.Close();
    }

    // Runs work as a command that comes in with the fill's first pump, and
    // a timer that the work must see while it runs: the timer presses the
    // Cancel of the work's progress window, as the user would.
    void RunDuringFill(const std::function<void(CMelvoraView*)>& work)
    {
        CMelvoraDoc* doc = OpenCatalog();
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PressCancelOfProgress(); });
        bool ran = false;
        bool filling = false;
        // The fill pumps the running loop, as in the program.
        wxGUIEventLoop loop;
        wxTheApp->CallAfter(
            [&]
            {
                // Comes in with the fill's first pump.
                wxTheApp->CallAfter(
                    [&]
                    {
                        ran = filling;
                        m_bWorkRunning = true;
                        timer.Start(5);
                        work(view);
                        timer.Stop();
                        m_bWorkRunning = false;
                    });
                filling = true;
                doc->OpenCatalogWindow(view);
                filling = false;
                loop.ScheduleExit();
            });
        loop.Run();
        ASSERT_TRUE(ran) << "the work did not run inside the fill";
    }

    // Pressed once the window shows some entries done, so that a Cancel
    // that dropped them would show; what it showed is kept in m_nDoneAtCancel.
    void PressCancelOfProgress()
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* progress = dynamic_cast<CLoadSoundFilesDlg*>(window);
            if (!m_bWorkRunning || m_bCancelPressed || !progress || !progress->IsShown() ||
                progress->m_Progress->GetValue() == 0)
                continue;
            auto* cancel = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL));
            ASSERT_NE(cancel, nullptr);
            m_nDoneAtCancel = progress->m_Progress->GetValue();
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->ProcessWindowEvent(click);
            m_bCancelPressed = true;
        }
    }

    CTempDir m_dir;
    bool m_bWorkRunning = false;
    bool m_bCancelPressed = false;
    int m_nDoneAtCancel = 0;
};
} // namespace

TEST_F(WorkDuringFill, AddingSoundFilesTakesItsTimerAndCancel)
{
    const std::string wave = audio::test::MakeWave16(audio::test::MakeRamp(441));
    wxArrayString files;
    for (int i = 0; i < kFiles; ++i)
    {
        files.push_back(m_dir.File(wxString::Format("%03d.wav", i)));
        ASSERT_TRUE(WriteTestFile(files.back(), wave));
    }
    int added = -1;
    RunDuringFill(
        [&](CMelvoraView* view)
        {
            view->AddVirtualCDFiles(files);
            added = view->GetVirtualCD().GetNumberOfTracks();
        });
    ASSERT_TRUE(m_bCancelPressed) << "no timer came while the files were added";
    EXPECT_GE(added, m_nDoneAtCancel) << "files added before the Cancel were dropped";
    EXPECT_LT(added, kFiles) << "the Cancel was not taken";
}

TEST_F(WorkDuringFill, ALoadedListTakesItsTimerAndCancel)
{
    // One sound file that is there for every entry: no notice of missing
    // files comes after the load. Its path takes a while to look up, so the
    // whole list would take seconds: a Cancel that is taken ends it early.
    const wxString song = m_dir.File("song.wav");
    ASSERT_TRUE(WriteTestFile(song, audio::test::MakeWave16(audio::test::MakeRamp(441))));
    const std::string entry =
        "PARAMS=0, 0\r\nLENGTH=10\r\nFILENAME=" + SlowToFindPath(m_dir, "song.wav").utf8_string() + "\r\nARTIST=A\r\nTITLE=T\r\n";
    std::string text = "FMT=mvc1\r\nCount=" + std::to_string(kListEntries) + "\r\n";
    for (int i = 0; i < kListEntries; ++i)
        text += entry;
    const wxString list = m_dir.File("long.mvc");
    ASSERT_TRUE(WriteTestFile(list, text));
    bool loaded = false;
    bool stopped = true;
    int tracks = -1;
    RunDuringFill(
        [&](CMelvoraView* view)
        {
            loaded = view->LoadVirtualCDFile(list);
            stopped = view->GetVirtualCD().WasLoadStopped();
            tracks = view->GetVirtualCD().GetNumberOfTracks();
        });
    ASSERT_TRUE(m_bCancelPressed) << "no timer came while the list loaded";
    // A Cancel keeps what was read: the load counts as done, not stopped.
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(stopped);
    EXPECT_GE(tracks, m_nDoneAtCancel) << "entries read before the Cancel were dropped";
    EXPECT_LT(tracks, kListEntries) << "the Cancel was not taken";
}

} // namespace MEL_FILE_LOCAL
