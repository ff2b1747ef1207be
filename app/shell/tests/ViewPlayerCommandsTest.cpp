#include "Config.h"
#include "DiscImageFixture.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <atomic>

namespace
{
// The main frame with a catalog open and a disc image of three tracks in
// its only drive: the frame's menu commands reach the view's player.
class ViewPlayerCommands : public testing::Test
{
protected:
    ViewPlayerCommands()
    {
        m_app.config = &m_config;
        m_config.m_ResetCDRomOnStop = 0;
        wxSetEnv(
            "MELVORA_CD_DEVICES",
            WriteDiscImage(m_dir.Path(), "disc", {SDiscTrack::Audio(2), SDiscTrack::Audio(2), SDiscTrack::Audio(2)}));
        m_manager = new wxDocManager;
        new wxDocTemplate(m_manager, "Melvora", "*.mvk", wxString(), "mvk", "Melvora.Document", "Melvora catalog",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        SMainFrameHost host;
        host.config = &m_config;
        host.plugIns = &m_plugIns;
        host.updateCheckBusy = &m_busy;
        m_frame = new CMainFrame(m_manager, "Melvora 2001", host);
        m_app.mainWindow = m_frame;
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
    }

    ~ViewPlayerCommands() override
    {
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
        wxTheApp->SetTopWindow(nullptr);
        delete m_manager;
        wxUnsetEnv("MELVORA_CD_DEVICES");
    }

    // Opens a catalog and waits until its view has recognised the disc.
    CMelvoraView* OpenWithDisc()
    {
        const wxString path = m_dir.File("Musik.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(path));
        wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
        for (int i = 0; view && !(view->GetPlayer() && view->GetPlayer()->m_bCDPresent) && i < 10000; ++i)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return view;
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    CShellTestApp m_app;
    CConfig m_config;
    CPlugInManager m_plugIns;
    std::atomic<bool> m_busy{false};
    CTempDir m_dir;
    wxDocManager* m_manager = nullptr;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(ViewPlayerCommands, MenuCommandsAndTheTrackMenuDriveThePlayer)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetPlayer()->m_bCDPresent);
    view->Activate(true);
    CPlayer& player = *view->GetPlayer();

    // The track menu lists the disc's tracks (no titles yet: the numbers).
    auto* frame = dynamic_cast<wxFrame*>(view->GetFrame());
    ASSERT_NE(frame, nullptr);
    wxMenuItem* trackEntry = frame->GetMenuBar()->GetMenu(4)->FindItemByPosition(1);
    ASSERT_NE(trackEntry->GetSubMenu(), nullptr);
    wxMenu* tracks = trackEntry->GetSubMenu();
    ASSERT_EQ(tracks->GetMenuItemCount(), 3u);
    EXPECT_EQ(tracks->FindItemByPosition(2)->GetId(), ID_TRACK_BASE + 3);
    EXPECT_EQ(tracks->FindItemByPosition(2)->GetItemLabelText(), "3");

    Command(ID_TRACK_BASE + 2);
    EXPECT_TRUE(player.m_bPlaying);
    EXPECT_EQ(player.m_nCurrentTrack, 1);
    Command(ID_NEXT_TRACK);
    EXPECT_EQ(player.m_nCurrentTrack, 2);
    Command(ID_PAUSE);
    EXPECT_TRUE(player.m_bPaused);
    Command(ID_REPEAT);
    EXPECT_EQ(player.m_nRepeatMode, CPlayer::RepeatTrack);
    Command(ID_STOP);
    EXPECT_FALSE(player.m_bPlaying);
    Command(ID_SHUFFLE);
    EXPECT_TRUE(player.m_bShuffle);
    EXPECT_TRUE(player.m_bPlaying);
    Command(ID_STOP);
    EXPECT_FALSE(player.m_bShuffle);
}
