/*
 * Tests for CMelvoraView, run in an MDI parent frame whose document manager knows the catalog
 * template, as in the program, with the CD drive replaced by a disc image or a missing cue file
 * named in MELVORA_CD_DEVICES. OpenView creates the document through the manager and pumps events
 * until the view's timers run, its window is laid out wide enough, and, when asked, the player has
 * found the disc. The tests then read the view's state (LED values, title line, player offset,
 * current CD record, virtual CD), draw it into memory bitmaps, or drive it with button and command
 * calls. The fixture's destructor closes all documents, destroys the frame and clears the drive
 * variable, so no test sees another's drive.
 */
#include "shell/MelvoraView.h"

#include "Config.h"
#include "DiscImageFixture.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "audio/PlaySound.h"
#include "audio/testing/WaveFixture.h"
#include "player/PlayerLayout.h"
#include "shell/MelvoraDoc.h"
#include "ui/CommandIds.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/testing.h>

#include <memory>

namespace MEL_FILE_LOCAL {

namespace
{
// A main frame with the catalog template, as the program has it, and a disc
// image as the only CD drive.
class MelvoraView : public testing::Test
{
protected:
    MelvoraView()
    {
        m_app.config = &m_config;
        // Device 0 is the first drive the environment variable names, which is the disc image.
        m_config.m_CDDevice = 0;
        m_config.m_CDPlayerAlign = 1;
        m_manager = std::make_unique<wxDocManager>();
        // The manager takes the template it is given, hence the bare new with no owner kept here.
        new wxDocTemplate(m_manager.get(), "Katalog", "*.mvk", wxString(), "mvk", "Melvora.Document", "View",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        m_frame = new wxDocMDIParentFrame(m_manager.get(), nullptr, wxID_ANY, "Melvora 2001", wxDefaultPosition,
                                          wxSize(900, 600));
        wxTheApp->SetTopWindow(m_frame);
        m_app.mainWindow = m_frame;
        m_frame->Show();
    }

    ~MelvoraView() override
    {
        // With force set to true no document can ask a question or refuse, so teardown never
        // blocks on a box.
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxUnsetEnv("MELVORA_CD_DEVICES");
        // Handles what the closing and the frame's destruction queued while the manager still
        // exists.
        wxTheApp->ProcessPendingEvents();
        // The frame goes before its document manager.
        wxTheApp->ProcessIdle();
    }

    // Three tracks: 2, 3 and 4 seconds.
    wxString InsertDisc()
    {
        // The lengths add up to 2 + 3 + 4 = 9 seconds, the 9000 ms the tests expect as the disc
        // time.
        wxString cue = WriteDiscImage(m_dir.Path(), "disc",
                                      {SDiscTrack::Audio(2), SDiscTrack::Audio(3), SDiscTrack::Audio(4)});
        wxSetEnv("MELVORA_CD_DEVICES", cue);
        return cue;
    }

    wxString NewCatalog()
    {
        const wxString path = m_dir.File("Musik.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(path));
        return path;
    }

    // Opens the catalog and waits until the view is laid out and (with
    // disc) has recognised the disc in the drive.
    CMelvoraView* OpenView(const wxString& path, bool disc = false)
    {
        // Opened silently, so a failed open returns null without a box.
        wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        if (!doc)
            return nullptr;
        auto* view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
        // First lets the queued events of creation run, up to 1000 passes, until the view starts
        // its timers.
        for (int i = 0; view && !view->AreTimersRunning() && i < 1000; ++i)
            wxTheApp->ProcessPendingEvents();
        // The child window gets its size from the main frame's layout; the
        // player looks at the drive on the second tick of its timer.
        auto ready = [&] {
            return view->GetViewWindow() && view->GetViewWindow()->GetClientSize().x >= 600 &&
                   (!disc || view->GetPlayer()->m_bCDPresent);
        };
        // Each step yields and sleeps 1 ms, so the wait ends after at least about 10 s; the view
        // comes back even if it never got ready, and the tests assert on its state.
        for (int i = 0; view && !ready() && i < 10000; ++i)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return view;
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    std::unique_ptr<wxDocManager> m_manager;
    wxDocMDIParentFrame* m_frame = nullptr;
};
} // namespace

TEST_F(MelvoraView, DiscInTheDriveShowsItsTracksAndTotalTime)
{
    InsertDisc();
    CMelvoraView* view = OpenView(NewCatalog(), true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->AreTimersRunning());
    EXPECT_TRUE(view->GetPlayer()->m_bCDPresent);
    const SLedValues& led = view->GetLedValues();
    // With no track playing, the LED's track number reads 3 for the three tracks and the time
    // reads 9000 ms; the next-track list holds 1 to 3 and ends with 0.
    EXPECT_EQ(led.trackNumber, 3);
    EXPECT_EQ(led.discTimeMS, 9000);
    EXPECT_EQ(led.nextTracks[0], 1);
    EXPECT_EQ(led.nextTracks[2], 3);
    EXPECT_EQ(led.nextTracks[3], 0);
    EXPECT_TRUE(led.discRem);
    EXPECT_EQ(view->GetCurrentCD().GetTrackCount(), 3);
    EXPECT_EQ(static_cast<wxFrame*>(view->GetFrame())->GetTitle(), "Musik.mvk");
}

TEST_F(MelvoraView, KnownDiscBringsItsRecord)
{
    InsertDisc();
    const wxString path = NewCatalog();
    {
        CVirtualCD cd;
        ASSERT_TRUE(cd.Open(0));
        ASSERT_TRUE(cd.ReadInformation());
        CDataBase db;
        ASSERT_TRUE(db.Open(path, 0, 0));
        CCD record(&db);
        record.m_szTitel = "Gold";
        record.GetArtist()->m_szArtistName = "Abba";
        // The record is matched to the disc through the identity read from the same image the view
        // will see.
        record.GetIdentity()->m_szIdentity = cd.GetIdentity();
        record.SetTrackCount(3);
        ASSERT_TRUE(record.Write());
    }
    CMelvoraView* view = OpenView(path, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentCD().m_szTitel, "Gold");
    EXPECT_EQ(view->GetCurrentCD().GetArtist()->m_szArtistName, "Abba");
    // The record stores no length, so 9000 ms can only come from the drive.
    EXPECT_EQ(view->GetCurrentCD().m_dwGesamtlaenge, 9000) << "the drive's times win";
}

TEST_F(MelvoraView, EmptyDriveScrollsItsTextAndShowsDashes)
{
    // A cue file that does not exist leaves the drive empty.
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->GetPlayer()->m_bCDPresent);
    for (int n : view->GetLedValues().nextTracks)
        EXPECT_EQ(n, 0);
    view->ScrollTitleLine();
    // One scroll step shows the empty-drive text with its trailing space.
    EXPECT_EQ(view->GetTitleLineText(), "Load a CD in the drive ");
    EXPECT_EQ(view->GetLedValues().discTimeMS, 0);
}

TEST_F(MelvoraView, LayoutFollowsTheAlignment)
{
    m_config.m_CDPlayerAlign = 2;
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    wxWindow* window = view->GetViewWindow();
    ASSERT_NE(window, nullptr);
    const int width = window->GetClientSize().x;
    // With alignment 2 the player sits 554 pixels from the window's right edge, and control 489
    // sits 20 pixels into the player and 20 from the top.
    EXPECT_EQ(view->GetPlayerOffset(width), width - 554);
    wxWindow* slider = window->FindWindow(489);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetPosition(), wxPoint(width - 554 + 20, 20));
}

TEST_F(MelvoraView, FailedSaveOnCloseIsReportedAndTheViewStillCloses)
{
    InsertDisc();
    CMelvoraView* view = OpenView(NewCatalog(), true);
    ASSERT_NE(view, nullptr);
    // A record of the catalog whose catalog has gone away: the write fails.
    view->GetCurrentCD().m_IDCD = 4711;
    static_cast<CMelvoraDoc*>(view->GetDocument())->m_DataBase.Close();
    wxString message;
    // Closing without force shows the failure box, answered OK, and still closes, so no document
    // is left.
    wxTEST_DIALOG(EXPECT_TRUE(m_manager->CloseDocuments(false)), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains("could not be saved")) << message;
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

TEST(MelvoraViewEndSound, LongSoundIsCutAtTheLimit)
{
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    CTempDir dir;
    // 20 seconds of 8-bit silence.
    const wxString file = dir.File("end.wav");
    // One channel at 8000 samples per second and 8 bits per sample, 160000 bytes of the centre
    // value 0x80, gives 20 seconds of silence.
    ASSERT_TRUE(WriteTestFile(file, audio::test::MakeWaveBytes(1, 8000, 8, std::string(160000, '\x80'))));
    config.m_Events[11] = file;
    // The sound plays here at all (else the check below proves nothing).
    ASSERT_TRUE(audio::PlaySoundFile(file, false));
    ASSERT_TRUE(audio::IsSoundFilePlaying());
    audio::StopSoundFile();
    // PlayEndSound plays the sound set as event 11's and, with a 200 ms limit, must stop it before
    // it returns.
    CMelvoraView::PlayEndSound(std::chrono::milliseconds(200));
    EXPECT_FALSE(audio::IsSoundFilePlaying());
}

TEST_F(MelvoraView, BandIsDrawnInTheColoursOfTheSettings)
{
    // The settings store colours with blue in the high byte, so 0x800000 reads back as wxColour(0,
    // 0, 0x80) and 0x00FF00 as pure green.
    m_config.m_DisplayBgColor = 0x800000;  // blue 0x80
    m_config.m_BackgroundColor = 0x00FF00; // green
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    const wxSize size = view->GetViewWindow()->GetClientSize();
    ASSERT_GT(size.x, 600);
    wxBitmap bitmap(size.x, player_layout::kBandHeight, 24);
    wxMemoryDC dc(bitmap);
    view->OnDraw(&dc);
    const int x = view->GetPlayerOffset(size.x);
    wxColour pixel;
    // Both sample points are measured from the player offset or from the band's left edge, so they
    // hold at any window width.
    ASSERT_TRUE(dc.GetPixel(x + 73, 60, &pixel)); // the display left of the title line
    EXPECT_EQ(pixel, wxColour(0, 0, 0x80));
    ASSERT_TRUE(dc.GetPixel(1, 175, &pixel)); // the band left of the panel
    EXPECT_EQ(pixel, wxColour(0, 0xFF, 0));
}

TEST_F(MelvoraView, TitleLineAndBusyLightRepaintOnlyTheirOwnRectangles)
{
    m_config.m_DisplayBgColor = 0x800000; // blue 0x80
    m_config.m_BackgroundColor = 0x00FF00; // green
    m_config.m_CDBusyLight = 1;
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    const wxSize size = view->GetViewWindow()->GetClientSize();
    const int x = view->GetPlayerOffset(size.x);
    const wxRect title = player_layout::TitleLineRect(x);
    const wxColour red(0xFF, 0, 0);
    // The bitmap is filled red first, so any pixel still red was not drawn by DrawDirty.
    auto paint = [&](const wxRect& dirty)
    {
        wxBitmap bitmap(size.x, player_layout::kBandHeight, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(red));
        dc.Clear();
        view->DrawDirty(dc, dirty);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    auto colour = [](const wxImage& image, int px, int py)
    { return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py)); };

    // A step of the title line: its rectangle in the display's colour, the
    // display and the band around it untouched.
    wxImage image = paint(title);
    // The title line's own rectangle takes the display colour while a point of the display outside
    // it and the band stay red.
    EXPECT_EQ(colour(image, title.GetRight(), title.GetBottom()), wxColour(0, 0, 0x80));
    EXPECT_EQ(colour(image, x + 73, 60), red);
    EXPECT_EQ(colour(image, 1, 175), red);

    // The busy light alone: only its lamp.
    image = paint(wxRect(x + 71, 24, 4, 4));
    EXPECT_NE(colour(image, x + 72, 25), red);
    EXPECT_EQ(colour(image, x + 73, 60), red);

    // Anything larger draws the whole band.
    image = paint(wxRect(0, 0, size.x, player_layout::kBandHeight));
    EXPECT_EQ(colour(image, x + 73, 60), wxColour(0, 0, 0x80));
    EXPECT_EQ(colour(image, 1, 175), wxColour(0, 0xFF, 0));
}

TEST_F(MelvoraView, PlayButtonPlaysAndTheTitleLineShowsTheTrack)
{
    InsertDisc();
    CMelvoraView* view = OpenView(NewCatalog(), true);
    ASSERT_NE(view, nullptr);
    const int x = view->GetPlayerOffset(view->GetViewWindow()->GetClientSize().x);
    const wxPoint play(x + 200, 140);
    // Released outside the button: no command.
    view->OnButtonDown(play);
    view->OnButtonMove(wxPoint(x + 200, 170));
    view->OnButtonUp(wxPoint(x + 200, 170));
    EXPECT_FALSE(view->GetPlayer()->m_bPlaying);

    view->OnButtonDown(play);
    view->OnButtonUp(play);
    ASSERT_TRUE(view->GetPlayer()->m_bPlaying);
    // The display is refreshed at once instead of waiting for the timer, so the LED values can be
    // checked right after play starts.
    view->UpdatePlayerDisplay(0, false);
    EXPECT_EQ(view->GetLedValues().trackNumber, 1);
    EXPECT_EQ(view->GetLedValues().nextTracks[0], 2);
    EXPECT_TRUE(view->GetLedValues().discLap);
    view->ScrollTitleLine();
    // A track with no record in the catalog shows as "unnamed - unnamed" after its number.
    EXPECT_TRUE(view->GetTitleLineText().StartsWith("1. unnamed - unnamed")) << view->GetTitleLineText();
    view->OnPlayerCommand(ID_STOP);
    EXPECT_FALSE(view->GetPlayer()->m_bPlaying);
}

TEST_F(MelvoraView, CatalogStaysOpenWhileTheVirtualCDLoads)
{
    m_config.m_VirtualCD = 1;
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    const wxString mvc = m_dir.File("list.mvc");
    {
        CVirtualCD maker;
        ASSERT_TRUE(maker.OpenVirtual());
        for (const char* name : {"a.wav", "b.wav"})
        {
            ASSERT_TRUE(WriteTestFile(m_dir.File(name), audio::test::MakeWave16(audio::test::MakeRamp(4410))));
            ASSERT_GE(maker.AddFile(m_dir.File(name)), 0);
        }
        ASSERT_TRUE(maker.Save(mvc));
    }
    // The close comes in while the load pumps the windows.
    bool closed = true;
    bool asked = false;
    // The close request runs from the event pumping inside Load, while the load is still going.
    wxTheApp->CallAfter([&] {
        asked = true;
        closed = m_manager->CloseDocuments(false);
    });
    ASSERT_TRUE(view->GetVirtualCD().Load(mvc));
    ASSERT_TRUE(asked);
    // The close is refused while the load runs, so the document stays and the load completes with
    // both files.
    EXPECT_FALSE(closed);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(view->GetVirtualCD().GetNumberOfTracks(), 2);
}

TEST_F(MelvoraView, VirtualCDListTellsOfMissingFilesOnceAndOfAFailedSave)
{
    m_config.m_VirtualCD = 1;
    wxSetEnv("MELVORA_CD_DEVICES", m_dir.File("missing.cue"));
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WriteTestFile(m_dir.File("a.wav"), audio::test::MakeWave16(audio::test::MakeRamp(4410))));
    // A list in the mvc1 format with two entries; the second points to a file that does not exist.
    std::string text = "FMT=mvc1\r\nCount=2\r\n";
    for (const wxString& path : {m_dir.File("a.wav"), wxString("/media/unmounted/Lied.wav")})
        text += "PARAMS=0, 0\r\nLENGTH=100\r\nFILENAME=" + path.ToStdString() + "\r\nARTIST=\r\nTITLE=\r\n";
    const wxString list = m_dir.File("list.mvc");
    ASSERT_TRUE(WriteTestFile(list, text));
    wxString message;
    bool loaded = false;
    wxTEST_DIALOG(
        {
            loaded = view->LoadVirtualCDFile(list);
            // The notice comes once the command has returned.
            for (int i = 0; message.empty() && i < 5000; ++i)
            {
                wxYield();
                wxMilliSleep(1);
            }
        },
        CExpectBox(wxID_OK, &message));
    ASSERT_TRUE(loaded);
    // The box names the missing file but not the one that exists, and both entries still count as
    // tracks.
    EXPECT_TRUE(message.Contains("/media/unmounted/Lied.wav")) << message;
    EXPECT_FALSE(message.Contains("a.wav")) << message;
    EXPECT_EQ(view->GetVirtualCD().GetNumberOfTracks(), 2);

    const wxString blocked = m_dir.File("no-folder/list.mvc");
    // Saving into a folder that does not exist shows a box naming the target path.
    wxTEST_DIALOG(view->SaveVirtualCDFile(blocked), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(message.Contains(blocked)) << message;
    view->SaveVirtualCDFile(list);
    // A save right after loading writes back the same text, the missing entry included.
    EXPECT_EQ(ReadTestFile(list), text) << "the missing entry is saved again";
}

TEST_F(MelvoraView, TheTitleLineRestsWhileItsWindowIsHidden)
{
    CMelvoraView* view = OpenView(NewCatalog());
    ASSERT_NE(view, nullptr);
    // The poll timer looks twice a second.
    auto waitFor = [&](bool running)
    {
        // Waits up to about 3 s, enough for several passes of the half-second poll.
        for (int i = 0; view->IsTitleTimerRunning() != running && i < 3000; ++i)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return view->IsTitleTimerRunning() == running;
    };
    EXPECT_TRUE(waitFor(true));
    m_frame->Hide();
    EXPECT_TRUE(waitFor(false)) << "hidden: no scrolling";
    // Hiding stops only the scrolling of the title line; the drive's timers keep running.
    EXPECT_TRUE(view->AreTimersRunning()) << "the drive is still polled";
    m_frame->Show();
    EXPECT_TRUE(waitFor(true));
}

}  // namespace MEL_FILE_LOCAL
