#include "DbValue.h"
#include "catalog/CatalogFrameWnd.h"
#include "shell/tests/CatalogWithDocManager.h"
#include "ui/ClosesAfterPumps.h"
#include "ui/CommandIds.h"

namespace MEL_FILE_LOCAL {

namespace
{
// Enough CDs that the catalog window's fill lets events through several
// times.
class CloseDuringFill : public CatalogWithDocManager, public testing::WithParamInterface<const char*>
{
protected:
    CloseDuringFill()
    {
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

    CClosesAfterPumps m_closesAfterPumps;
};

void Command(wxEvtHandler* handler, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    handler->ProcessEvent(event);
}
} // namespace

// Each way a close comes in while the catalog window's first fill runs: the
// catalog's own Schließen, the main window's close (Beenden, the window
// manager, a quit from outside all end there), the session's end, which
// cannot be refused, the catalog window's close.
TEST_P(CloseDuringFill, WaitsForTheFillAndThenCloses)
{
    const wxString close = GetParam();
    CMelvoraDoc* doc = OpenCatalog();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CMelvoraView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxWeakRef<CMelvoraDoc> open(doc);
    bool closeCame = false;
    int framesCloses = 0;
    m_frame->Bind(wxEVT_CLOSE_WINDOW,
                  [&framesCloses](wxCloseEvent& event)
                  {
                      ++framesCloses;
                      event.Skip();
                  });
    // Comes with the events the fill lets through at its first pump.
    wxTheApp->CallAfter(
        [&]
        {
            closeCame = true;
            if (close == "catalog")
                Command(open.get(), ID_FILE_CLOSE_CATALOG);
            else if (close == "main window")
                m_frame->Close();
            else if (close == "main window twice")
            {
                // A second click while the first close waits.
                m_frame->Close();
                m_frame->Close();
            }
            else if (close == "main window forced")
                m_frame->Close(true); // the session's end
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
        EXPECT_EQ(close.StartsWith("main window"), !m_frame);
        if (close.StartsWith("main window"))
        {
            EXPECT_EQ(framesCloses, 1) << "the frame's close ran more than once";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, CloseDuringFill, testing::Values("catalog", "main window", "main window twice",
                                                                       "main window forced", "catalog window"));

} // namespace MEL_FILE_LOCAL
