/*
 * Tests linking a disc in the drive to a CD record typed in by hand: the candidate selection,
 * LinkDiscToRecord, and the CLinkCDDlg dialog that searches and links. LinkCD writes records into
 * the test catalog and reads back what a selection finds. LinkDialog turns both remembered boxes
 * on, writes three records and drives the dialog by sending events straight to its windows.
 * Results are checked by querying the CD, Lied and Identity tables.
 */
#include "catalog/LinkCD.h"
#include "catalog/LinkCDDlg.h"

#include "CD.h"
#include "CDInfo.h"
#include "ExpectMessageBox.h"
#include "GridListCtrl.h"
#include "Selection.h"
#include "ui/tests/DialogFixture.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class LinkCD : public CCatalogDialogTest
{
protected:
    // The player's record of a disc in the drive: identity, total length,
    // track count and track lengths.
    static CCD Disc(int tracks, const wxString& identity = "12ab34cd")
    {
        // Track i gets length 100000 + i * 1000, so Disc(3) has 100000, 101000 and 102000 and a
        // total of 303000. The distinct lengths show which track landed where.
        CCD disc;
        disc.GetIdentity()->m_szIdentity = identity;
        disc.SetTrackCount(tracks);
        long total = 0;
        for (int i = 0; i < tracks; ++i)
        {
            disc.GetTrack(i)->m_dwLaenge = 100000 + i * 1000;
            total += disc.GetTrack(i)->m_dwLaenge;
        }
        disc.m_dwGesamtlaenge = total;
        return disc;
    }

    // A CD typed in by hand (no total length), with tracks of its own.
    long HandEntered(const wxString& artist, const wxString& title, int tracks, long total = 0)
    {
        // A total of 0 marks the record as not yet linked for the link search. Track titles are
        // the CD title plus a 1-based number, e.g. "Gold 1".
        CCD cd(&m_db);
        cd.GetArtist()->m_szArtistName = artist;
        cd.m_szTitel = title;
        cd.m_dwGesamtlaenge = total;
        cd.SetTrackCount(tracks);
        for (int i = 0; i < tracks; ++i)
            cd.GetTrack(i)->m_szTitel = wxString::Format("%s %d", title, i + 1);
        EXPECT_TRUE(cd.Write());
        return cd.m_IDCD;
    }

    std::vector<wxString> Found(const CSelection& selection)
    {
        // Titles come in the order FindFirst and FindNext deliver them, and the loop ends on the
        // first result that is not above zero.
        std::vector<wxString> titles;
        m_db.Select(selection);
        CCDInfo row;
        for (int found = m_db.FindFirst(&row, FindCDs); found > 0; found = m_db.FindNext(&row, 1))
            titles.push_back(row.m_strTitel);
        return titles;
    }

    long Count(const char* sql) { return m_db.AbfrageInt(sql); }
};
} // namespace

TEST_F(LinkCD, BothBoxesFindOnlyHandEnteredCDsWithTheDiscsTrackCount)
{
    // The first box keeps records with the disc's 12 tracks and the second keeps only records with
    // no total. Together they drop "Eleven by hand" and "Twelve linked", and each box alone finds
    // three.
    HandEntered("Abba", "Twelve by hand", 12);
    HandEntered("Abba", "Eleven by hand", 11);
    HandEntered("Queen", "Twelve linked", 12, 2400000);
    HandEntered("Queen", "Another twelve", 12);
    EXPECT_EQ(Found(BuildLinkSelection(12, true, true, "", "")),
              (std::vector<wxString>{"Twelve by hand", "Another twelve"}));
    EXPECT_EQ(Found(BuildLinkSelection(12, true, false, "", "")).size(), 3u);
    EXPECT_EQ(Found(BuildLinkSelection(12, false, true, "", "")).size(), 3u);
    EXPECT_EQ(Found(BuildLinkSelection(12, true, true, "Abba", "")), (std::vector<wxString>{"Twelve by hand"}));
    EXPECT_EQ(Found(BuildLinkSelection(12, false, false, "", "Eleven")), (std::vector<wxString>{"Eleven by hand"}));
}

TEST_F(LinkCD, RecordTakesTheDiscAndIsUpdatedInPlace)
{
    // Linking writes the disc's track count, lengths and total into this existing row instead of
    // inserting a CD, and the hand-typed title and track titles stay.
    const long id = HandEntered("Abba", "Gold", 3);
    const CCD disc = Disc(5);
    const long cds = Count("SELECT COUNT(*) FROM CD");
    ASSERT_EQ(LinkDiscToRecord(m_db, id, disc), ELinkResult::Linked);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), cds) << "no second record";
    CCD linked(&m_db);
    ASSERT_TRUE(linked.Find("12ab34cd"));
    EXPECT_EQ(linked.m_IDCD, id);
    EXPECT_EQ(linked.m_szTitel, "Gold");
    EXPECT_EQ(linked.GetTrackCount(), 5);
    EXPECT_EQ(linked.m_dwGesamtlaenge, disc.m_dwGesamtlaenge);
    ASSERT_EQ(linked.GetTracks().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(linked.GetTracks()[static_cast<size_t>(i)].m_dwLaenge, 100000 + i * 1000) << i;
    EXPECT_EQ(linked.GetTracks()[0].m_szTitel, "Gold 1") << "the record's own texts stay";

    // Linking again to a record with fewer tracks leaves no stale track rows.
    const long other = HandEntered("Queen", "Innuendo", 8);
    ASSERT_EQ(LinkDiscToRecord(m_db, other, Disc(2)), ELinkResult::Linked);
    // Innuendo's 8 hand-entered track rows shrink to the disc's 2.
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(other)), 2);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Identity WHERE szIdentity = '12ab34cd'"), 1)
        << "the disc leaves the record it was linked to before";
    EXPECT_EQ(m_db.AbfrageInt("SELECT IDCD FROM Identity WHERE szIdentity = '12ab34cd'"), other);
}

TEST_F(LinkCD, TheDiscsOwnRecordOrAMissingOneIsRefused)
{
    const long id = HandEntered("Abba", "Gold", 3);
    // The result is SameCD when the disc already belongs to the target id and Failed for id + 100.
    // Neither result writes an Identity row.
    CCD disc = Disc(3);
    disc.m_IDCD = id;
    EXPECT_EQ(LinkDiscToRecord(m_db, id, disc), ELinkResult::SameCD);
    EXPECT_EQ(LinkDiscToRecord(m_db, id + 100, Disc(3)), ELinkResult::Failed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Identity"), 0);
}

namespace
{
class LinkDialog : public LinkCD
{
protected:
    // The dialog takes its box states from these keys when it is built, so they are written first.
    // Gold and Innuendo have 3 tracks like m_disc and Other has 4, so with both boxes on a search
    // finds two candidates.
    LinkDialog()
    {
        // Both boxes on, as on a first run.
        CConfig::WriteGlobalRegistryKeyInt("LinkSameNumber", 1);
        CConfig::WriteGlobalRegistryKeyInt("LinkNotLinked", 1);
        HandEntered("Abba", "Gold", 3);
        m_id = HandEntered("Queen", "Innuendo", 3);
        HandEntered("Queen", "Other", 4);
        m_disc = Disc(3);
    }

    void Click(CLinkCDDlg& dialog, int id)
    {
        // ProcessEvent runs the button handler synchronously, so its effects are visible on the
        // next line.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
    }

    CCD m_disc;
    long m_id = 0;
};
} // namespace

TEST_F(LinkDialog, SearchListsTheCandidatesAndOkLinksTheChosenOne)
{
    // Artist Queen with both boxes on leaves only Innuendo, shown as artist, title and track count
    // with the record id as item data. OK stays off until a row is selected.
    CLinkCDDlg dialog(&m_db, &m_db, &m_disc, nullptr);
    EXPECT_TRUE(static_cast<wxCheckBox*>(dialog.FindWindow(CLinkCDDlg::ID_SAME_COUNT))->GetValue());
    static_cast<wxTextCtrl*>(dialog.FindWindow(CLinkCDDlg::ID_ARTIST))->ChangeValue("Queen");
    Click(dialog, CLinkCDDlg::ID_SEARCH);
    EXPECT_FALSE(dialog.IsSearching());
    CGridListCtrl* list = dialog.GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), "Queen");
    EXPECT_EQ(list->GetItemText(0, 1), "Innuendo");
    EXPECT_EQ(list->GetItemText(0, 2), "3");
    EXPECT_EQ(static_cast<long>(list->GetItemData(0)), m_id);
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());

    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Pending events are processed so the dialog's reaction to the selection has run before its
    // buttons are checked.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(CLinkCDDlg::ID_SHOW)->IsEnabled());
    EXPECT_TRUE(dialog.LinkSelected());
    EXPECT_EQ(m_db.AbfrageInt("SELECT IDCD FROM Identity WHERE szIdentity = '12ab34cd'"), m_id);
}

TEST_F(LinkDialog, TheDiscsOwnCDIsRefusedAndTheDialogStays)
{
    // The disc already belongs to Innuendo, so LinkSelected shows a message box and returns false,
    // which keeps the dialog open.
    m_disc.m_IDCD = m_id;
    CLinkCDDlg dialog(&m_db, &m_db, &m_disc, nullptr);
    static_cast<wxTextCtrl*>(dialog.FindWindow(CLinkCDDlg::ID_TITLE))->ChangeValue("Innuendo");
    Click(dialog, CLinkCDDlg::ID_SEARCH);
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxString message;
    bool linked = true;
    wxTEST_DIALOG(linked = dialog.LinkSelected(), CExpectMessageBox(&message));
    EXPECT_FALSE(linked);
    EXPECT_EQ(message, "Could not link to this CD.");
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Identity"), 0);

    // Nothing chosen: OK links nothing and closes.
    dialog.GetList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    EXPECT_TRUE(dialog.LinkSelected());
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Identity"), 0);
}

TEST_F(LinkDialog, BoxStatesAreRememberedEvenWhenCancelled)
{
    {
        // The scope destroys the first dialog before the second is built, so the second learns of
        // the unchecked box only from what was stored. CallAfter runs the cancel click inside
        // ShowModal's loop.
        CLinkCDDlg dialog(&m_db, &m_db, &m_disc, nullptr);
        static_cast<wxCheckBox*>(dialog.FindWindow(CLinkCDDlg::ID_SAME_COUNT))->SetValue(false);
        Click(dialog, CLinkCDDlg::ID_SEARCH);
        EXPECT_EQ(dialog.GetFoundCount(), 3);
        dialog.CallAfter([&dialog, this] { Click(dialog, wxID_CANCEL); });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    CLinkCDDlg again(&m_db, &m_db, &m_disc, nullptr);
    EXPECT_FALSE(static_cast<wxCheckBox*>(again.FindWindow(CLinkCDDlg::ID_SAME_COUNT))->GetValue());
    EXPECT_TRUE(static_cast<wxCheckBox*>(again.FindWindow(CLinkCDDlg::ID_NOT_LINKED))->GetValue());
}

TEST_F(LinkDialog, DoubleClickBesideTheCDsClosesWithOkAndLinksNothing)
{
    // With both boxes on, the list shows Gold and Innuendo. The double-click hits no row, and the
    // dialog still ends with OK although row 0 stays selected.
    CLinkCDDlg dialog(&m_db, &m_db, &m_disc, nullptr);
    Click(dialog, CLinkCDDlg::ID_SEARCH);
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
    dialog.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    dialog.CallAfter(
        [&dialog]
        {
            // Below the last row of the list's inner window.
            wxWindow* inner = dialog.GetList()->GetTargetWindow();
            wxMouseEvent click(wxEVT_LEFT_DCLICK);
            click.SetPosition(wxPoint(5, inner->GetClientSize().y - 5));
            click.SetEventObject(inner);
            inner->GetEventHandler()->ProcessEvent(click);
        });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(m_db.AbfrageInt("SELECT COUNT(*) FROM Identity"), 0);
}

}  // namespace MEL_FILE_LOCAL
