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
#include "shell/tests/ProgramFrameTest.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <atomic>

namespace MEL_FILE_LOCAL {

namespace
{
// The main frame with a catalog open and a disc image of three tracks in
// its only drive: the frame's menu commands reach the view's player.
class ViewPlayerCommands : public CProgramFrameTest
{
protected:
    ViewPlayerCommands() { ShowFrame({SDiscTrack::Audio(2), SDiscTrack::Audio(2), SDiscTrack::Audio(2)}); }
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

}  // namespace MEL_FILE_LOCAL
