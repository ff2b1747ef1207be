/*
 * Checks the catalog window's quick search and filter sheet on the test catalog. The fixture opens
 * the catalog into a document and its catalog window, Command sends menu events straight to the
 * frame, and wxTEST_DIALOG answers each modal dialog a command shows. The tests then read the
 * search or filter state kept on the frame and count the rows of the view's grid. Each count
 * therefore depends on which list, CD or track, the frame shows at that moment.
 */
#include "catalog/CatalogCommandIds.h"
#include "catalog/CatalogFrameWnd.h"
#include "catalog/CatalogGridCtrl.h"
#include "catalog/CatalogView.h"
#include "catalog/QuickSearchDlg.h"
#include "catalog/SearchSheet.h"
#include "catalog/SearchTracksDlg.h"

#include "Selection.h"
#include "catalog/tests/CatalogTestCatalog.h"
#include "shell/MelvoraDoc.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CatalogSearch : public testing::Test
{
protected:
    // Points the app at the fixture's config before the catalog opens. If the window fails to
    // open, m_wnd stays null, which each test asserts first.
    CatalogSearch()
    {
        m_app.config = &m_config;
        EXPECT_TRUE(m_doc.OnOpenDocument(m_catalog.m_path));
        m_wnd = m_doc.OpenCatalogWindow(nullptr);
    }

    // Closes the document first, then runs idle processing so windows marked for deferred
    // destruction are gone while the app and catalog members still exist.
    ~CatalogSearch() override
    {
        m_doc.OnCloseDocument();
        wxTheApp->ProcessIdle();
    }

    // Dispatches a menu command as a click would, with the frame as its source. The handlers run
    // synchronously, so the list or dialog has already changed when this returns.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_wnd);
        m_wnd->ProcessWindowEvent(event);
    }

    // Opens the quick search and answers it. m_shown keeps the artist the dialog showed on
    // opening, then the three fields are overwritten and answer becomes the modal result.
    void QuickSearch(const wxString& artist, const wxString& title, const wxString& track, int answer)
    {
        wxTEST_DIALOG(Command(ID_CAT_QUICK_SEARCH), CDriveDialog<CQuickSearchDlg>(
                                                        [&](CQuickSearchDlg* dialog)
                                                        {
                                                            m_shown = dialog->m_strArtist;
                                                            dialog->m_strArtist = artist;
                                                            dialog->m_strTitle = title;
                                                            dialog->m_strTrackName = track;
                                                            return answer;
                                                        }));
    }

    // Counts the rows of whichever list the grid currently shows.
    int Rows() const { return m_wnd->GetView()->GetGrid()->GetItemCount(); }

    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
    CMelvoraDoc m_doc;
    CCatalogFrameWnd* m_wnd = nullptr;
    wxString m_shown;
};
} // namespace

TEST_F(CatalogSearch, QuickSearchNarrowsTheListsAndCancelKeepsIt)
{
    ASSERT_NE(m_wnd, nullptr);
    Command(ID_CAT_CD_LIST);
    ASSERT_EQ(Rows(), 3);
    // Of the three CDs, the two Abba ones remain.
    QuickSearch("Abba", "", "", wxID_OK);
    EXPECT_EQ(m_wnd->m_QuickSearch.m_strArtist, "Abba");
    EXPECT_EQ(Rows(), 2);

    // Cancel keeps the previous search, and the dialog opened showing that search.
    QuickSearch("Queen", "", "", wxID_CANCEL);
    EXPECT_EQ(m_shown, "Abba") << "the dialog shows the quick search";
    EXPECT_EQ(m_wnd->m_QuickSearch.m_strArtist, "Abba");
    EXPECT_EQ(Rows(), 2);

    QuickSearch("", "", "Innuendo 3", wxID_OK);
    EXPECT_EQ(Rows(), 3) << "a track title does not narrow the CD list";
    // In the track list the same track title matches exactly one row.
    Command(ID_CAT_TRACK_LIST);
    EXPECT_EQ(Rows(), 1);

    // Empty fields clear the search, so all 51 tracks return: 39 of the two Abba CDs plus 12 of
    // Innuendo.
    QuickSearch("", "", "", wxID_OK);
    EXPECT_TRUE(m_wnd->m_QuickSearch.IsEmpty());
    EXPECT_EQ(Rows(), 51);
}

TEST_F(CatalogSearch, FilterSheetOpensOnTheListsPageAndRefreshesOnOk)
{
    ASSERT_NE(m_wnd, nullptr);
    Command(ID_CAT_TRACK_LIST);
    // Stays -1 unless the sheet's driver ran.
    int page = -1;
    // Types name into the tracks page's name field. The sheet's own Confirm decides whether answer
    // or Cancel ends the dialog.
    auto filter = [&](const wxString& name, int answer)
    {
        wxTEST_DIALOG(Command(ID_CAT_FILTER),
                      CDriveDialog<CSearchSheet>(
                          [&](CSearchSheet* sheet)
                          {
                              page = sheet->GetBookCtrl()->GetSelection();
                              static_cast<wxTextCtrl*>(sheet->GetTracksPage()->FindWindow(CSearchTracksDlg::ID_NAME))
                                  ->ChangeValue(name);
                              return sheet->Confirm() ? answer : int(wxID_CANCEL);
                          }));
    };
    filter("Gold 1", wxID_CANCEL);
    // In the track list the sheet opens on page 1, and Cancel changes neither the filter nor the
    // rows.
    EXPECT_EQ(page, 1);
    EXPECT_EQ(m_wnd->m_Filter.m_strTrackName, "");
    EXPECT_EQ(Rows(), 51);

    filter("Gold 1", wxID_OK);
    EXPECT_EQ(m_wnd->m_Filter.m_strTrackName, "Gold 1");
    // "Gold 1" and "Gold 10" to "Gold 19" of both Gold CDs.
    EXPECT_EQ(Rows(), 11 + 11);

    Command(ID_CAT_CD_LIST);
    wxTEST_DIALOG(Command(ID_CAT_FILTER), CDriveDialog<CSearchSheet>(
                                              [&](CSearchSheet* sheet)
                                              {
                                                  page = sheet->GetBookCtrl()->GetSelection();
                                                  return int(wxID_CANCEL);
                                              }));
    EXPECT_EQ(page, 0) << "the CD page outside the track list";
}

}  // namespace MEL_FILE_LOCAL
