/*
 * Runs the catalog commands that link a disc to a CD, search CDs and tracks, play a track for
 * another module and import cdplayer.ini data, against a main frame whose only drive holds a
 * three-track disc image. OpenWithDisc writes two hand-typed CDs, Abba and Queen with three tracks
 * each, into the new catalog before it opens, and keeps their ids in m_ids in that order. Each
 * command goes through Command, and its dialogs are answered by CDriveDialog or message-box
 * expectations.
 */
#include "Config.h"
#include "DiscImageFixture.h"
#include "ExpectMessageBox.h"
#include "PlugInManager.h"
#include "Selection.h"
#include "TempDir.h"
#include "catalog/CatalogColumns.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogView.h"
#include "catalog/LinkCDDlg.h"
#include "catalog/SearchCDDlg.h"
#include "catalog/SearchSheet.h"
#include "exchange/ImportDataSheet.h"
#include "player/Player.h"
#include "shell/MainFrame.h"
#include "shell/MelvoraApp.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "shell/tests/ProgramFrameTest.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"
#include "ui/tests/CatalogFixtures.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <atomic>

namespace MEL_FILE_LOCAL {

namespace
{
// The main frame with a catalog that holds two CDs typed in by hand, and a
// disc image of three tracks in its only drive.
class LinkAndSearchCommands : public CProgramFrameTest
{
protected:
    // The disc's three audio tracks differ in length, which lets the tests tell the disc's lengths
    // from the hand-entered ones.
    LinkAndSearchCommands() { ShowFrame({SDiscTrack::Audio(2), SDiscTrack::Audio(3), SDiscTrack::Audio(4)}); }

    CMelvoraView* OpenWithDisc()
    {
        return CProgramFrameTest::OpenWithDisc(
            [this](const wxString& path)
            {
                CDataBase db;
                EXPECT_TRUE(db.Open(path, 0, 0));
                for (const char* artist : {"Abba", "Queen"})
                {
                    // The CDs get three tracks but no lengths; m_ids[0] is Abba and m_ids[1] is
                    // Queen.
                    CCD cd(&db);
                    cd.GetArtist()->m_szArtistName = artist;
                    cd.m_szTitel = wxString(artist) + " Gold";
                    cd.SetTrackCount(3);
                    EXPECT_TRUE(cd.Write());
                    m_ids.push_back(cd.m_IDCD);
                }
            });
    }

    // The link dialog searches for the artist and links the first CD found.
    static CDriveDialog<CLinkCDDlg> LinkTo(const wxString& artist)
    {
        return CDriveDialog<CLinkCDDlg>(
            [artist](CLinkCDDlg* dialog)
            {
                // ChangeValue fills the artist without an event, and Search runs the query
                // directly. Each artist has one CD, so exactly one row is expected and the first
                // row is the one linked.
                static_cast<wxTextCtrl*>(dialog->FindWindow(CLinkCDDlg::ID_ARTIST))->ChangeValue(artist);
                dialog->Search();
                EXPECT_EQ(dialog->GetFoundCount(), 1);
                dialog->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                return dialog->LinkSelected() ? int(wxID_OK) : int(wxID_CANCEL);
            });
    }

    std::vector<long> m_ids;
};
} // namespace

TEST_F(LinkAndSearchCommands, DiscInTheDriveIsLinkedToAHandEnteredCD)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetPlayer()->m_bCDPresent);
    // An id of 0 means the disc in the drive is not in the catalog yet, though it has an identity.
    ASSERT_EQ(view->GetCurrentCD().m_IDCD, 0) << "the disc is not known yet";
    const wxString identity = view->GetCurrentCD().GetIdentity()->m_szIdentity;
    ASSERT_FALSE(identity.empty());

    wxTEST_DIALOG(Command(ID_ASSIGN_CD), LinkTo("Queen"));
    const CCD& linked = view->GetCurrentCD();
    EXPECT_EQ(linked.m_IDCD, m_ids[1]);
    EXPECT_EQ(linked.m_szTitel, "Queen Gold");
    EXPECT_EQ(linked.GetTrackCount(), 3);
    // The link takes the lengths from the disc: 2000 + 3000 + 4000 = 9000, and track 3 gets 4000.
    EXPECT_EQ(linked.m_dwGesamtlaenge, 9000);
    // The Identity row now points the disc's identity at the Queen CD.
    EXPECT_EQ(m_doc->m_DataBase.AbfrageInt("SELECT IDCD FROM Identity WHERE szIdentity = ?", DbValues(identity)),
              m_ids[1]);
    EXPECT_EQ(m_doc->m_DataBase.AbfrageInt("SELECT dwLaenge FROM Lied WHERE IDCD = ? AND wLiedNummer = 3",
                                           DbValues(m_ids[1])),
              4000);

    // Linked already: the question comes first, and No leaves the link.
    wxString question;
    wxTEST_DIALOG(Command(ID_ASSIGN_CD), CExpectMessageBox(&question, wxID_NO));
    EXPECT_EQ(question, "This CD was already assigned. Do you want to reassign?");
    EXPECT_EQ(view->GetCurrentCD().m_IDCD, m_ids[1]);

    // Yes moves the disc to the other CD; the first loses the link.
    wxTEST_DIALOG(Command(ID_ASSIGN_CD), CExpectMessageBox(nullptr, wxID_YES), LinkTo("Abba"));
    EXPECT_EQ(view->GetCurrentCD().m_IDCD, m_ids[0]);
    EXPECT_EQ(m_doc->m_DataBase.AbfrageInt("SELECT COUNT(*) FROM Identity"), 1);
}

TEST_F(LinkAndSearchCommands, SearchCommandsOpenTheCatalogWindowWithTheirResult)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    wxString caption;
    auto search = [&caption](CSearchSheet* sheet)
    {
        caption = sheet->GetTitle();
        static_cast<wxTextCtrl*>(sheet->GetCDPage()->FindWindow(CSearchCDDlg::ID_ARTIST))->ChangeValue("Abba");
        return sheet->Confirm() ? int(wxID_OK) : int(wxID_CANCEL);
    };
    // A cancelled search sheet opens no catalog window.
    wxTEST_DIALOG(Command(ID_FIND_CD), CDriveDialog<CSearchSheet>([](CSearchSheet*) { return int(wxID_CANCEL); }));
    EXPECT_EQ(m_doc->m_pCatalogWnd, nullptr) << "cancelled: no window";

    wxTEST_DIALOG(Command(ID_FIND_CD), CDriveDialog<CSearchSheet>(search));
    EXPECT_EQ(caption, "Search CD");
    CCatalogFrameWnd* wnd = m_doc->m_pCatalogWnd;
    ASSERT_NE(wnd, nullptr);
    // The confirmed search opens the catalog window filtered on Abba, showing its one CD.
    EXPECT_EQ(wnd->m_Filter.m_strArtist, "Abba");
    EXPECT_EQ(wnd->GetView()->GetShowMode(), ShowCDList);
    ASSERT_EQ(wnd->GetView()->GetGrid()->GetItemCount(), 1);

    wxTEST_DIALOG(Command(ID_FIND_TRACK), CDriveDialog<CSearchSheet>(search));
    EXPECT_EQ(caption, "Search track");
    // The same window now shows the three tracks of Abba's CD.
    EXPECT_EQ(wnd->GetView()->GetShowMode(), ShowTrackList);
    EXPECT_EQ(wnd->GetView()->GetGrid()->GetItemCount(), 3);
}

TEST_F(LinkAndSearchCommands, TempoTapIsOfferedForThePlayersCDAndPlaysItsTrack)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    CPlayer* player = view->GetPlayer();
    // Id 0 together with the current CD matches the disc not yet in the catalog; a catalog id not
    // in the drive, or 0 without a CD, does not.
    EXPECT_TRUE(CMelvoraApp::IsCDInPlayer(0, &view->GetCurrentCD())) << "the disc, not in the catalog yet";
    EXPECT_FALSE(CMelvoraApp::IsCDInPlayer(m_ids[0]));
    EXPECT_FALSE(CMelvoraApp::IsCDInPlayer(0));

    CCD other;
    other.m_IDCD = m_ids[0];
    // Only the CD in the player and code 1 start playback; the track number given becomes
    // m_nCurrentTrack.
    CMelvoraApp::PlayTrackOfCD(&other, 1, 2, 0);
    EXPECT_FALSE(player->m_bPlaying) << "another CD plays nothing";
    CMelvoraApp::PlayTrackOfCD(&view->GetCurrentCD(), 0, 1, 0);
    EXPECT_FALSE(player->m_bPlaying) << "only code 1 plays";
    CMelvoraApp::PlayTrackOfCD(&view->GetCurrentCD(), 1, 1, 0);
    EXPECT_TRUE(player->m_bPlaying);
    EXPECT_EQ(player->m_nCurrentTrack, 1);
    // Playback is stopped so the test ends without a running player.
    player->StopCD(true, true);
}

TEST_F(LinkAndSearchCommands, ImportedDiscIsRecognisedInTheDriveAndCancelChangesNothing)
{
    CMelvoraView* view = OpenWithDisc();
    ASSERT_NE(view, nullptr);
    unsigned long identity = 0;
    // The identity string holds a decimal number, which the INI names in hex as its section.
    ASSERT_TRUE(view->GetCurrentCD().GetIdentity()->m_szIdentity.ToULong(&identity));
    const wxString ini = m_dir.File("cdplayer.ini");
    // The player names its sections by the disc's identity in hex; texts in Windows-1252.
    ASSERT_TRUE(WriteTestFile(ini, std::string(wxString::Format("[%lX]\n", identity).ToAscii()) +
                                       "artist=Die \xC4rzte\ntitle=Planet Punk\nnumtracks=3\n0=Hurra\n1=Zu spaet\n"
                                       "2=M\xE4nner\n"));
    // The wizard's pages are driven directly: the path on page 1, page 2's activation, then page
    // 5's finish, whose result becomes the button.
    auto chooseIni = [&ini](CImportDataSheet* sheet) {
        sheet->GetPage1()->GetPathEdit()->SetValue(ini);
        sheet->GetPage2()->OnSetActive();
        return sheet->GetPage5()->OnWizardFinish() ? int(wxID_OK) : int(wxID_CANCEL);
    };
    // A cancelled import leaves the disc unknown and the catalog at its two CDs.
    wxTEST_DIALOG(Command(ID_IMPORT), CDriveDialog<CImportDataSheet>([](CImportDataSheet*) { return int(wxID_CANCEL); }));
    EXPECT_EQ(view->GetCurrentCD().m_IDCD, 0);
    EXPECT_EQ(m_doc->m_DataBase.AbfrageInt("SELECT COUNT(*) FROM CD"), 2);

    wxString report;
    // The report box names the imported file.
    wxTEST_DIALOG(Command(ID_IMPORT), CDriveDialog<CImportDataSheet>(chooseIni), CExpectMessageBox(&report));
    EXPECT_TRUE(report.Contains("cdplayer.ini")) << report;
    const CCD& current = view->GetCurrentCD();
    // The disc is now known to the catalog, with the artist and track titles taken from the INI.
    EXPECT_NE(current.m_IDCD, 0);
    EXPECT_EQ(current.GetArtist()->m_szArtistName, wxString::FromUTF8("Die Ärzte"));
    ASSERT_EQ(current.GetTrackCount(), 3);
    EXPECT_EQ(current.GetTracks()[2].m_szTitel, wxString::FromUTF8("Männer"));
}

}  // namespace MEL_FILE_LOCAL
