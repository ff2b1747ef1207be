/*
 * Tests for the completing artist edit control and for the list dialog, which edits CD-sets in
 * mode 2 and artists in mode 1. Each test gets a shown frame that parents every control and dialog
 * it creates. Catalog rows are put in with SQL, and the dialog is opened through Open. Each nested
 * modal dialog or message box is answered by a wxTEST_DIALOG expectation, listed in the order the
 * dialogs appear. Results are checked against the list control and against SQL counts on the
 * catalog tables.
 */
#include "catalog/EditArtistDlg.h"

#include "EditorFixture.h"
#include "catalog/ArtistEdit.h"
#include "catalog/DeleteArtistDlg.h"
#include "catalog/EditArtistChange.h"
#include "catalog/EditArtistPropertiesDlg.h"
#include "catalog/EditCDSetNewDlg.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// Sends one character straight to the control's handlers as a wxEVT_CHAR, as a key press would, so
// the control's own character handling runs without a keyboard. Both the Unicode value and the key
// code are set, so WXK_BACK goes through the same path as letters.
void Type(wxTextCtrl* edit, wxChar c)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = c;
    event.m_keyCode = c;
    event.SetEventObject(edit);
    edit->HandleWindowEvent(event);
}

// Collects the column 0 text of every row in display order; an empty list gives an empty vector.
std::vector<wxString> Items(wxListCtrl* list)
{
    std::vector<wxString> items;
    for (long i = 0; i < list->GetItemCount(); ++i)
        items.push_back(list->GetItemText(i));
    return items;
}

// Searches from the top (-1) for the row whose text equals text, then marks it selected. On a
// missing row the ASSERT_NE returns from this helper and leaves the selection as it was.
void Select(wxListCtrl* list, const wxString& text)
{
    long item = list->FindItem(-1, text);
    ASSERT_NE(item, -1) << text;
    list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Fixture whose frame lives for one test and owns the controls created with new in the tests.
class ArtistDialogs : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_frame = new wxFrame(nullptr, wxID_ANY, "test");
        m_frame->Show();
    }
    // Destroying the frame also destroys its child controls, which is why the CEditArtist controls
    // made with new are never deleted.
    void TearDown() override { m_frame->Destroy(); }

    // The dialog in a mode, initialised as showing it would.
    std::unique_ptr<CEditArtistDlg> Open(int mode)
    {
        // The tests below use mode 2 for the CD-set list and mode 1 for the artist list.
        auto dialog = std::make_unique<CEditArtistDlg>(&m_db, m_frame);
        dialog->m_nMode = mode;
        dialog->InitDialog();
        return dialog;
    }

    // Inserts the artist with bound values. The dialogs list artists by the sort key, not by the
    // name.
    void AddArtist(const wxString& name, const wxString& sortKey)
    {
        ASSERT_TRUE(
            m_db.ExecuteSQL("INSERT INTO Artist (szArtistName, sSortKey) VALUES (?, ?)", DbValues(name, sortKey)));
    }

    wxFrame* m_frame = nullptr;
};
} // namespace

TEST_F(ArtistDialogs, ArtistEditCompletesFromTheCatalog)
{
    // "Beatles" and "Bee Gees" share the prefix "Be", and "100% Pure" and "1000 Hz" share "100",
    // so each typed prefix has more than one candidate.
    AddArtist("Beatles", "Beatles");
    AddArtist("Bee Gees", "Bee Gees");
    AddArtist("100% Pure", "100");
    AddArtist("1000 Hz", "1000");
    auto* edit = new CEditArtist(m_frame, wxID_ANY);
    edit->SetDataBase(&m_db);
    long from = 0, to = 0;

    // After "Be", the rest of the first match is appended and selected. For "Beatles" the
    // selection runs from 2 to 7: the two typed characters stay unselected and the five completed
    // ones are selected.
    Type(edit, 'B');
    Type(edit, 'e');
    EXPECT_EQ(edit->GetValue(), "Beatles");
    edit->GetSelection(&from, &to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 7);
    Type(edit, 'e'); // replaces the selected completion, completes again
    EXPECT_EQ(edit->GetValue(), "Bee Gees");
    edit->GetSelection(&from, &to);
    // The selection now starts after the three typed characters "Bee".
    EXPECT_EQ(from, 3);

    edit->ChangeValue("Be");
    edit->SetInsertionPointEnd();
    Type(edit, WXK_BACK);
    EXPECT_EQ(edit->GetValue(), "Be") << "Backspace never completes";

    // Under SQL LIKE, % and _ would be wildcards, and "1_0" would match "100% Pure" and "1000 Hz"
    // as a pattern. The results show both signs are matched as literal characters.
    edit->ChangeValue("");
    for (wxChar c : wxString("100%"))
        Type(edit, c);
    EXPECT_EQ(edit->GetValue(), "100% Pure") << "% is a letter of the name, no wildcard";
    edit->ChangeValue("");
    for (wxChar c : wxString("1_0"))
        Type(edit, c);
    EXPECT_EQ(edit->GetValue(), "1_0");

    // Without SetDataBase the control has no catalog to search and keeps exactly what was typed.
    auto* plain = new CEditArtist(m_frame, wxID_ANY);
    Type(plain, 'B');
    EXPECT_EQ(plain->GetValue(), "B") << "no catalog, no completion";
}

TEST_F(ArtistDialogs, CDSetsAreCreatedRenamedAndDeleted)
{
    // The fixture's catalog already holds the sets "Box" and "Crate"; a nonzero id shows that each
    // one exists.
    ASSERT_NE(m_db.GetIDFromCDSet("Box"), 0);
    ASSERT_NE(m_db.GetIDFromCDSet("Crate"), 0);
    // The CD is put into "Crate" so that the delete step further down finds that set still in use.
    long cd = AddCD("Artist", "In a set", 1);
    ASSERT_TRUE(
        m_db.ExecuteSQL("UPDATE CD SET IDCDSet = ? WHERE IDCD = ?", DbValues(m_db.GetIDFromCDSet("Crate"), cd)));
    auto dialog = Open(2);
    EXPECT_EQ(dialog->GetTitle(), "Change CD-Sets");
    wxListCtrl* list = dialog->GetList();
    EXPECT_EQ(list->GetItemCount(), 2);
    // The control with id 109 is disabled while no row is selected.
    EXPECT_FALSE(dialog->FindWindow(109)->IsEnabled()) << "nothing selected";

    // Builds a modal handler that types name into the new-set dialog and answers OK only if the
    // dialog's own Confirm accepts it.
    auto newSet = [](const wxString& name)
    {
        return DriveModal<CEditCDSetNewDlg>(
            [name](CEditCDSetNewDlg* d)
            {
                static_cast<wxTextCtrl*>(d->FindWindow(1050))->SetValue(name);
                return d->Confirm() ? wxID_OK : wxID_CANCEL;
            });
    };
    wxTEST_DIALOG(dialog->OnNew(), newSet("Chest"));
    EXPECT_EQ(Items(list).back(), "Chest");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Chest'"), 1);

    wxString message;
    // "chest" differs from the existing "Chest" only in case and is still refused, so new names
    // are compared without regard to case. The list keeps its three rows.
    wxTEST_DIALOG(dialog->OnNew(), newSet("chest"), CExpectMessageBox(&message));
    EXPECT_EQ(message, "The CD-Set name already exists. Please choose another name.");
    EXPECT_EQ(list->GetItemCount(), 3);

    // An empty name is refused in the dialog itself.
    wxTEST_DIALOG(dialog->OnNew(),
                  DriveModal<CEditCDSetNewDlg>(
                      [](CEditCDSetNewDlg* d)
                      {
                          EXPECT_FALSE(d->Confirm());
                          return wxID_CANCEL;
                      }),
                  CExpectMessageBox(&message));
    EXPECT_EQ(message, "Please enter a name for the CD-Set.");
    // Three sets remain: Box, Crate and Chest.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet"), 3);

    // okEnabled is the state that OK is expected to have right after name is typed.
    auto rename = [](const wxString& name, bool okEnabled = true)
    {
        return DriveModal<CEditArtistChange>(
            [name, okEnabled](CEditArtistChange* d)
            {
                EXPECT_EQ(d->GetTitle(), "Change CD-Set name");
                static_cast<wxTextCtrl*>(d->FindWindow(1279))->SetValue(name);
                EXPECT_EQ(d->FindWindow(wxID_OK)->IsEnabled(), okEnabled) << name;
                return d->Confirm() ? wxID_OK : wxID_CANCEL;
            });
    };
    Select(list, "Box");
    // Retyping the current name leaves OK disabled. "BOX" is accepted because the only name it
    // clashes with is the set being renamed.
    wxTEST_DIALOG(dialog->OnChange(), rename("Box", false));
    wxTEST_DIALOG(dialog->OnChange(), rename("BOX"));
    EXPECT_EQ(list->GetItemText(list->FindItem(-1, "BOX")), "BOX") << "a change of case alone is allowed";
    EXPECT_EQ(m_db.Abfrage("SELECT szCDSetName FROM CDSet WHERE IDCDSet = 1"), "BOX");
    // Renaming to another set's name is refused, and set 1 keeps "BOX".
    wxTEST_DIALOG(dialog->OnChange(), rename("Crate"), CExpectMessageBox(&message));
    EXPECT_EQ(message, "The CD-Set name already exists. Please choose another name.");
    EXPECT_EQ(m_db.Abfrage("SELECT szCDSetName FROM CDSet WHERE IDCDSet = 1"), "BOX");
    // Apostrophes are stored unchanged.
    wxTEST_DIALOG(dialog->OnChange(), rename("Box's 'quoted' name"));
    EXPECT_EQ(m_db.Abfrage("SELECT szCDSetName FROM CDSet WHERE IDCDSet = 1"), "Box's 'quoted' name");

    Select(list, "Crate");
    // Two message boxes come in order: the confirmation, answered Yes, and then the refusal.
    // message keeps the text of the last one.
    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_YES), CExpectMessageBox(&message));
    EXPECT_EQ(message, "This CD-Set still contains CD's. Deletion not possible.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Crate'"), 1);

    Select(list, "Chest");
    // Answering No keeps the row and the table entry; answering Yes removes both.
    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_NO));
    EXPECT_EQ(message, "Should the CD-Set 'Chest' be deleted?");
    EXPECT_EQ(list->GetItemCount(), 3);
    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_YES));
    EXPECT_EQ(list->FindItem(-1, "Chest"), -1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet WHERE szCDSetName = 'Chest'"), 0);
}

TEST_F(ArtistDialogs, ArtistsAreCreatedChangedAndListedBySortKey)
{
    // The sort key "A Zappa" comes before "B Abba", so Zappa is listed first.
    AddArtist("Zappa", "A Zappa");
    AddArtist("Abba", "B Abba");
    auto dialog = Open(1);
    wxListCtrl* list = dialog->GetList();
    EXPECT_EQ(Items(list), (std::vector<wxString>{"Zappa", "Abba"}));

    wxString message;
    // The first Confirm with an empty name raises the message box that is expected after
    // DriveModal. Only after that are the fields filled.
    wxTEST_DIALOG(dialog->OnNew(),
                  DriveModal<CEditArtistPropertiesDlg>(
                      [](CEditArtistPropertiesDlg* d)
                      {
                          EXPECT_FALSE(d->Confirm()) << "an empty name";
                          static_cast<wxTextCtrl*>(d->FindWindow(1123))->SetValue("Chicago");
                          static_cast<wxTextCtrl*>(d->FindWindow(1369))->SetValue("C Chicago");
                          auto* group = static_cast<wxChoice*>(d->FindWindow(1370));
                          EXPECT_EQ(group->GetCount(), 4u);
                          // Choice index 1 for the group and index 3 for the other choice are
                          // stored as nGroup = 1 and nSex = 3, and shown as "Group" and "Mixed" in
                          // columns 2 and 3.
                          group->SetSelection(1);
                          static_cast<wxChoice*>(d->FindWindow(1371))->SetSelection(3);
                          return d->Confirm() ? wxID_OK : wxID_CANCEL;
                      }),
                  CExpectMessageBox(&message));
    EXPECT_EQ(message, "Please enter a name.");
    // The new artist is appended as row 2, and its item data holds the artist's id.
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(2, 0), "Chicago");
    EXPECT_EQ(static_cast<long>(list->GetItemData(2)), m_db.GetIDFromArtist("Chicago"));
    EXPECT_EQ(list->GetItemText(2, 2), "Group");
    EXPECT_EQ(list->GetItemText(2, 3), "Mixed");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Artist WHERE szArtistName = 'Chicago' AND nGroup = 1 AND nSex = 3"), 1);

    Select(list, "Abba");
    // The change dialog is prefilled from the selected row, and row 1 is updated in place.
    wxTEST_DIALOG(dialog->OnChange(), DriveModal<CEditArtistPropertiesDlg>(
                                          [](CEditArtistPropertiesDlg* d)
                                          {
                                              auto* name = static_cast<wxTextCtrl*>(d->FindWindow(1123));
                                              EXPECT_EQ(name->GetValue(), "Abba");
                                              name->SetValue("ABBA");
                                              return d->Confirm() ? wxID_OK : wxID_CANCEL;
                                          }));
    EXPECT_EQ(list->GetItemText(1, 0), "ABBA");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Artist WHERE szArtistName = 'ABBA'"), 1);
}

TEST_F(ArtistDialogs, DeletingAnArtistInUseMovesItsCDsAndTracksFirst)
{
    // The three CDs of "Gone" have two tracks each and Keeper's CD has one, so 6 + 1 = 7 track
    // rows end up under Keeper.
    for (int i = 0; i < 3; ++i)
        AddCD("Gone", wxString::Format("CD %d", i), 2);
    AddCD("Keeper", "Kept", 1);
    AddArtist("Spare", "0 Spare");
    long gone = m_db.GetIDFromArtist("Gone");
    long keeper = m_db.GetIDFromArtist("Keeper");
    auto dialog = Open(1);
    wxListCtrl* list = dialog->GetList();

    Select(list, "Gone");
    wxString message;
    // Cancel in the replacement dialog leaves everything.
    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_YES),
                  DriveModal<CDeleteArtistDlg>(
                      [](CDeleteArtistDlg* d)
                      {
                          // The replacement choice leaves out the artist being deleted and lists
                          // by sort key: "0 Spare" comes first. OK stays disabled until an artist
                          // is chosen.
                          wxChoice* artists = d->GetArtistList();
                          EXPECT_EQ(artists->GetCount(), 2u);
                          EXPECT_EQ(artists->GetString(0), "Spare") << "by sort key";
                          EXPECT_EQ(artists->GetString(1), "Keeper");
                          EXPECT_FALSE(d->FindWindow(wxID_OK)->IsEnabled());
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(message, "Should the artist 'Gone' be deleted?");
    // After Cancel all three CDs still belong to Gone.
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM CD WHERE IDArtist = %ld", gone)), 3);
    EXPECT_NE(list->FindItem(-1, "Gone"), -1);

    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_YES),
                  DriveModal<CDeleteArtistDlg>(
                      [](CDeleteArtistDlg* d)
                      {
                          d->GetArtistList()->SetStringSelection("Keeper");
                          return d->Confirm() ? wxID_OK : wxID_CANCEL;
                      }));
    EXPECT_EQ(list->FindItem(-1, "Gone"), -1);
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM Artist WHERE IDArtist = %ld", gone)), 0);
    // Keeper's one CD plus the three moved ones make 4.
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM CD WHERE IDArtist = %ld", keeper)), 4);
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM Lied WHERE IDArtist = %ld", keeper)), 7);
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM Lied WHERE IDArtist = %ld", gone)), 0);

    // An artist without CDs goes at once.
    Select(list, "Spare");
    // Spare has no CDs, so only the Yes confirmation appears and no replacement dialog is shown.
    wxTEST_DIALOG(dialog->OnDelete(), CExpectMessageBox(&message, wxID_YES));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Artist WHERE szArtistName = 'Spare'"), 0);
}

}  // namespace MEL_FILE_LOCAL
