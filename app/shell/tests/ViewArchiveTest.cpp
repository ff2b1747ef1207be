// The main view's archive commands on a disc image, with a loopback archive
// that knows the disc.

#include "shell/MelvoraView.h"

#include "ui/tests/CatalogFixtures.h"
#include "CDArchive.h"
#include "CddbTestServer.h"
#include "Config.h"
#include "DiscImageFixture.h"
#include "DiscToc.h"
#include "Queue.h"
#include "TempDir.h"
#include "shell/MainCDDlg.h"
#include "shell/MainGridListCtrl.h"
#include "ui/CommandIds.h"
#include "shell/MelvoraDoc.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/docview.h>
#include <wx/testing.h>

#include <memory>

namespace MEL_FILE_LOCAL {

namespace
{
// The image's tracks of 2, 3 and 4 seconds behind the lead-in, as the
// archive lists them.
const char kEntry[] = "# xmcd\n#\n# Track frame offsets:\n#\t150\n#\t300\n#\t525\n#\n# Disc length: 11 seconds\n"
                      "#\n# Revision: 0\n#\nDTITLE=Kraan / Wiederhören\nDGENRE=Krautrock\n"
                      "TTITLE0=Vollmond\nTTITLE1=Rendezvous\nTTITLE2=Yaqui\nEXTD=\nPLAYORDER=\n";

// A document manager and MDI frame with a catalog view. The only drive is a disc image of three
// tracks, and a loopback test server over HTTP holds kEntry under that image's disc id.
class ViewArchive : public testing::Test
{
protected:
    ViewArchive()
    {
        m_app.config = &m_config;
        m_config.m_CDDevice = 0;
        m_manager = std::make_unique<wxDocManager>();
        // Once constructed with the manager, the template belongs to it.
        new wxDocTemplate(m_manager.get(), "Katalog", "*.mvk", wxString(), "mvk", "Melvora.Document", "View",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        m_frame = new wxDocMDIParentFrame(m_manager.get(), nullptr, wxID_ANY, "Melvora 2001", wxDefaultPosition,
                                          wxSize(900, 600));
        wxTheApp->SetTopWindow(m_frame);
        m_app.mainWindow = m_frame;
        m_frame->Show();
        // The environment variable points the player at the written image, so its tracks are what
        // the drive reads.
        wxSetEnv("MELVORA_CD_DEVICES", WriteDiscImage(m_dir.Path(), "disc",
                                                      {SDiscTrack::Audio(2), SDiscTrack::Audio(3), SDiscTrack::Audio(4)}));
        SDiscToc toc;
        // At 75 frames a second, tracks begin at 150, 300 and 525 and the lead-out at 825. They
        // last 150, 225 and 300 frames, i.e. 2, 3 and 4 seconds, and the disc 825 / 75 = 11
        // seconds, as kEntry says.
        toc.trackFrames = {150, 300, 525};
        toc.leadoutFrames = 825;
        // The entry is filed under the disc id written as eight lowercase hex digits.
        m_server.AddEntry({"rock", std::string(wxString::Format("%08x", CddbDiscId(toc)).utf8_str()), kEntry});
        CCDArchiveEntry entry;
        entry.m_strSource = "127.0.0.1";
        entry.m_nPort = m_server.Port();
        entry.m_nTimeout = 2;
        m_archive.m_Archives = {entry};
        m_view = OpenView();
    }

    ~ViewArchive() override
    {
        // Forced closing skips any question about saving.
        m_manager->CloseDocuments(true);
        m_frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxUnsetEnv("MELVORA_CD_DEVICES");
        // The frame's destruction waits for idle time, so pending events and idle processing run
        // it before the next test starts.
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    // The catalog opened and the disc recognised (without an archive yet).
    CMelvoraView* OpenView()
    {
        const wxString path = m_dir.File("Musik.mvk");
        EXPECT_TRUE(WriteEmptyCatalog(path));
        wxDocument* doc = m_manager->CreateDocument(path, wxDOC_SILENT);
        auto* view = doc ? dynamic_cast<CMelvoraView*>(doc->GetFirstView()) : nullptr;
        // Waits up to 10000 passes of a yield and a 1 ms sleep for the player to find the disc. A
        // view that never does is still returned, and the tests' assertions report it.
        for (int i = 0; view && !view->GetPlayer()->m_bCDPresent && i < 10000; ++i)
        {
            wxYield();
            wxMilliSleep(1);
        }
        return view;
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // Sent straight to the view rather than through the frame's menus.
        m_view->ProcessEvent(event);
    }

    CMainCDDlg* Panel() const { return m_view->GetCDPanel(); }
    CDataBase& Catalog() const { return static_cast<CMelvoraDoc*>(m_view->GetDocument())->m_DataBase; }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
    CCddbTestServer m_server{ETestProtocol::Http};
    CCDArchive m_archive;
    std::unique_ptr<wxDocManager> m_manager;
    wxDocMDIParentFrame* m_frame = nullptr;
    CMelvoraView* m_view = nullptr;
};
} // namespace

TEST_F(ViewArchive, TheSearchCommandFillsTheCurrentCDsForm)
{
    ASSERT_NE(m_view, nullptr);
    ASSERT_TRUE(m_view->GetPlayer()->m_bCDPresent);
    EXPECT_TRUE(Panel()->GetTitleEdit()->GetValue().empty());
    // The archive is set only after the disc was recognised, so the form is still empty until the
    // command.
    m_view->SetArchive(&m_archive);

    Command(ID_ARCHIVE_SEARCH_CD);
    EXPECT_EQ(Panel()->GetArtistEdit()->GetValue(), "Kraan");
    EXPECT_EQ(Panel()->GetTitleEdit()->GetValue(), wxString::FromUTF8("Wiederhören"));
    EXPECT_EQ(m_view->GetCurrentCD().GetTrack(1)->m_szTitel, "Rendezvous");
    // The third track's 4 seconds come from the disc as 4000, not from the archive entry.
    EXPECT_EQ(m_view->GetCurrentCD().GetTrack(2)->m_dwLaenge, 4000) << "the disc's times stay";
    EXPECT_EQ(m_view->GetCurrentCD().GetIdentity()->m_szIdentity, m_view->GetVirtualCD().GetIdentity());
    // The frame must be enabled again once the search is over.
    EXPECT_TRUE(m_frame->IsEnabled()) << "the windows take input again";
}

TEST_F(ViewArchive, ANewDiscIsLookedUpOnItsOwn)
{
    ASSERT_NE(m_view, nullptr);
    m_view->SetArchive(&m_archive);
    // Rereading the disc with an archive set looks it up without any command.
    m_view->GetPlayer()->ReReadAfterImport();
    EXPECT_EQ(Panel()->GetArtistEdit()->GetValue(), "Kraan");
    EXPECT_EQ(m_view->GetCurrentCD().GetTrack(0)->m_szTitel, "Vollmond");
}

TEST_F(ViewArchive, TheCurrentCDGoesToTheArchiveOrIntoTheQueue)
{
    ASSERT_NE(m_view, nullptr);
    m_view->SetArchive(&m_archive);
    Command(ID_ARCHIVE_SEARCH_CD);
    // Edits in the form go with the upload.
    Panel()->GetTitleEdit()->ChangeValue(wxString::FromUTF8("Wiederhören live"));
    CCddbTestServer empty(ETestProtocol::Http);
    // The upload goes to a fresh server without entries, so its submissions hold only this one.
    m_archive.m_Archives[0].m_nPort = empty.Port();
    wxTEST_DIALOG(Command(ID_ARCHIVE_UPLOAD_CD), CExpectBox(wxID_OK));
    ASSERT_EQ(empty.Submissions().size(), 1u);
    EXPECT_NE(empty.Submissions()[0].find("DTITLE=Kraan / Wiederhören live"), std::string::npos);

    // Deferred, the CD not in the catalog yet is stored, so that the
    // pending upload has a record to send.
    m_archive.m_Archives[0].m_nPort = CCddbTestServer::UnusedPort();
    wxTEST_DIALOG(Command(ID_ARCHIVE_UPLOAD_CD), CExpectBox(wxID_YES));
    const long id = m_view->GetCurrentCD().m_IDCD;
    EXPECT_NE(id, 0);
    // Exactly one queue row refers to the CD that was stored for it.
    EXPECT_EQ(Catalog().AbfrageInt("SELECT COUNT(*) FROM Queue WHERE Q_lAction = 1 AND Q_lIDCD = ?", DbValues(id)), 1);
    EXPECT_EQ(Catalog().Abfrage("SELECT szTitel FROM CD WHERE IDCD = ?", DbValues(id)),
              wxString::FromUTF8("Wiederhören live"));
}

}  // namespace MEL_FILE_LOCAL
