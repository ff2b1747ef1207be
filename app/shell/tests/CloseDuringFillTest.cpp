#include "catalog/CatalogFrameWnd.h"
#include "catalog/tests/CatalogTestCatalog.h"
#include "shell/MelvoraDoc.h"
#include "shell/MelvoraView.h"
#include "ui/ClosesAfterPumps.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include "Config.h"
#include "DbValue.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/weakref.h>

#include <functional>

namespace MEL_FILE_LOCAL {

namespace
{
// The catalog opened by the document manager with its main view, as the
// program has it, with enough CDs that the catalog window's fill lets
// events through several times.
class CloseDuringFill : public testing::TestWithParam<const char*>
{
protected:
    CloseDuringFill()
    {
        m_app.config = &m_config;
        m_manager = std::make_unique<wxDocManager>();
        new wxDocTemplate(m_manager.get(), "Katalog", "*.mvk", wxString(), "mvk", "Melvora.Document", "View",
                          CLASSINFO(CMelvoraDoc), CLASSINFO(CMelvoraView));
        m_frame = new wxDocMDIParentFrame(m_manager.get(), nullptr, wxID_ANY, "Melvora 2001");
        wxTheApp->SetTopWindow(m_frame);
        m_app.mainWindow = m_frame;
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

    ~CloseDuringFill() override
    {
        m_manager->CloseDocuments(true);
        if (m_frame)
            m_frame->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
    CClosesAfterPumps m_closesAfterPumps;
    std::unique_ptr<wxDocManager> m_manager;
    wxWeakRef<wxDocMDIParentFrame> m_frame;
};

void Command(wxEvtHandler* handler, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    handler->ProcessEvent(event);
}
} // namespace

// Each way a close comes in while the catalog window's first fill runs: the
// catalog's own Schließen, the main window's close (Beenden, the window
// manager, a quit from outside all end there), the catalog window's close.
TEST_P(CloseDuringFill, WaitsForTheFillAndThenCloses)
{
    const wxString close = GetParam();
    auto* doc = dynamic_cast<CMelvoraDoc*>(m_manager->CreateDocument(m_catalog.m_path, wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxWeakRef<CMelvoraDoc> open(doc);
    bool closeCame = false;
    // Comes with the events the fill lets through at its first pump.
    wxTheApp->CallAfter(
        [&]
        {
            closeCame = true;
            if (close == "catalog")
                Command(open.get(), ID_FILE_CLOSE_CATALOG);
            else if (close == "main window")
                m_frame->Close();
            else if (open && open->m_pCatalogWnd)
                open->m_pCatalogWnd->Close();
        });

    CCatalogFrameWnd* window = doc->OpenCatalogWindow(view);
    ASSERT_TRUE(closeCame) << "the fill let no events through";
    ASSERT_TRUE(open) << "the catalog was closed under its fill";
    EXPECT_EQ(window, doc->m_pCatalogWnd);

    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    if (close == "catalog window")
    {
        ASSERT_TRUE(open);
        EXPECT_EQ(doc->m_pCatalogWnd, nullptr) << "the catalog window stayed";
        EXPECT_TRUE(m_frame);
    }
    else
    {
        EXPECT_FALSE(open) << "the close never came";
        EXPECT_EQ(close == "main window", !m_frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, CloseDuringFill, testing::Values("catalog", "main window", "catalog window"));

} // namespace MEL_FILE_LOCAL
