/*
 * Tests the category and media list editors and their dialogs: name checks, the category limit,
 * renaming, deleting with reassignment of CDs, moving entries, and importing from another catalog
 * file. Modal children are answered through wxTEST_DIALOG. CDriveDialog runs a callback on the
 * child and returns its result as the modal code, and CExpectBox answers a message box and
 * captures its text. Many checks reopen the catalog file in a second CDataBase to prove that the
 * in-memory lists match what was stored.
 */
#include "catalog/CatalogListEditor.h"
#include "catalog/EditCatDelete.h"
#include "catalog/EditCatDlg.h"
#include "catalog/ListNameDlg.h"
#include "catalog/MediaDlg.h"
#include "ui/tests/DialogFixture.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class ListDialogs : public CCatalogDialogTest
{
protected:
    // Fills the categories up to the limit.
    void FillCategories()
    {
        // Counting starts from the current number, so only the entries missing up to
        // kMaxCategories are added, with names like "Cat 005". ASSERT_TRUE here ends only this
        // helper.
        for (int i = m_db.GetCategoryCount(); i < kMaxCategories; ++i)
            ASSERT_TRUE(m_db.AddCategory(wxString::Format("Cat %03d", i)));
    }

    std::vector<wxString> FileCategories()
    {
        // A separate connection to the same file, so the result shows what was stored rather than
        // m_db's in-memory lists.
        CDataBase fresh;
        EXPECT_TRUE(fresh.Open(m_strPath, 1, 0));
        fresh.ReadAllCategories();
        return fresh.m_CategoryNames;
    }

    // Answers the name dialog with a name, as OK would.
    static CDriveDialog<CListNameDlg> EnterName(const wxString& name)
    {
        // The name is captured by value because the returned object is used after this call. OK is
        // returned only when TransferDataFromWindow accepts the name, so a refused name ends as
        // cancel.
        return CDriveDialog<CListNameDlg>(
            [name](CListNameDlg* dialog)
            {
                wxStaticCast(dialog->FindWindow(CListNameDlg::ID_NAME), wxTextCtrl)->SetValue(name);
                return dialog->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
            });
    }
};

TEST_F(ListDialogs, NamesAreCheckedAgainstTheCatalog)
{
    CCategoryListEditor categories(m_db);
    CMediaListEditor media(m_db);
    struct SCase
    {
        const CCatalogListEditor& list;
        const char* name;
        const char* oldName;
        int refusal;
    };
    // CheckName returns 0 to accept a name and otherwise the string table id of the refusal. An
    // existing name is refused unless it is the entry's own old name, even in another case, as
    // "POP" for "Pop". Empty and blank names get 39600 in both lists.
    const SCase cases[] = {
        {categories, "Pop", "", 53},      {categories, "Pop", "Pop", 0}, {categories, "Rock", "Pop", 53},
        {categories, "POP", "Pop", 0},    {categories, "Blues", "", 0},  {categories, "", "", 39600},
        {categories, "  ", "Pop", 39600}, {media, "CD-R", "", 392},      {media, "", "CD", 39600},
        {media, "MiniDisc", "CD", 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.list.CheckName(c.name, c.oldName), c.refusal) << c.name << " for " << c.oldName;
}

TEST_F(ListDialogs, TheHundredthCategoryIsTheLast)
{
    // At 100 entries, adding shows a message formatted with 100 and adds nothing. After the first
    // entry is deleted, the new one goes to the end at index 99, and the file agrees.
    FillCategories();
    CEditCatDlg dialog(&m_db, nullptr);
    wxString message;
    wxTEST_DIALOG(dialog.AddEntry(), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, wxString::Format(CStringTable::Get(363, false), 100));
    EXPECT_EQ(m_db.GetCategoryCount(), 100);

    dialog.GetList()->SetSelection(0);
    wxTEST_DIALOG(dialog.DeleteEntry(), wxExpectDismissableModal<CEditCatDelete>(wxID_OK));
    wxTEST_DIALOG(dialog.AddEntry(), EnterName("Blues"));
    EXPECT_EQ(m_db.GetCategoryCount(), 100);
    EXPECT_EQ(dialog.GetList()->GetString(99), "Blues");
    EXPECT_EQ(FileCategories(), m_db.m_CategoryNames);
}

TEST_F(ListDialogs, RenameRefusesAnotherCategorysName)
{
    CEditCatDlg dialog(&m_db, nullptr);
    dialog.GetList()->SetSelection(0);
    wxString message;
    // The refused rename ends with the name dialog cancelled and a message box showing string 53,
    // leaving "Pop" as it was.
    wxTEST_DIALOG(dialog.RenameEntry(),
                  CDriveDialog<CListNameDlg>(
                      [&](CListNameDlg* name)
                      {
                          wxStaticCast(name->FindWindow(CListNameDlg::ID_NAME), wxTextCtrl)->SetValue("Rock");
                          EXPECT_FALSE(name->TransferDataFromWindow());
                          return wxID_CANCEL;
                      }),
                  CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, CStringTable::Get(53, false));
    EXPECT_EQ(m_db.m_CategoryNames[0], "Pop");

    // An accepted rename updates both the list and the file and keeps the selection on the entry.
    wxTEST_DIALOG(dialog.RenameEntry(), EnterName("Pop-Musik"));
    EXPECT_EQ(dialog.GetList()->GetString(0), "Pop-Musik");
    EXPECT_EQ(FileCategories()[0], "Pop-Musik");
    EXPECT_EQ(dialog.GetList()->GetSelection(), 0);
}

TEST_F(ListDialogs, DeletingMovesTheCDsAndLeavesNoSelection)
{
    // The CD is put in the first category, Pop. Rock's id is taken now because it is compared
    // after Pop is gone.
    const long cd = InsertCD("Abba", "Gold");
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDKategorie = ? WHERE IDCD = ?", DbValues(m_db.m_CategoryIDs[0], cd)));
    const long rockId = m_db.m_CategoryIDs[1];
    const int last = m_db.GetCategoryCount() - 1;

    CEditCatDlg dialog(&m_db, nullptr);
    dialog.GetList()->SetSelection(last);
    wxTEST_DIALOG(dialog.DeleteEntry(), wxExpectDismissableModal<CEditCatDelete>(wxID_OK));
    // Deleting the selected last entry clears the selection, so every button that needs a
    // selection is off.
    EXPECT_EQ(dialog.GetList()->GetSelection(), wxNOT_FOUND);
    for (int id :
         {CCatalogListDlg::ID_RENAME, CCatalogListDlg::ID_DELETE, CCatalogListDlg::ID_UP, CCatalogListDlg::ID_DOWN})
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    EXPECT_EQ(m_db.GetCategoryCount(), last);

    // Pop goes, its CD becomes Rock.
    dialog.GetList()->SetSelection(0);
    // The replacement choice offers the other categories. Picking Rock moves the CD there, and
    // Rock becomes index 0.
    auto chooseRock = [](CEditCatDelete* ask)
    {
        wxStaticCast(ask->FindWindow(CEditCatDelete::ID_CHANGE), wxRadioButton)->SetValue(true);
        auto* list = wxStaticCast(ask->FindWindow(CEditCatDelete::ID_REPLACEMENT), wxChoice);
        EXPECT_EQ(list->FindString("Pop"), wxNOT_FOUND) << "the deleted category is no choice";
        list->SetStringSelection("Rock");
        return wxID_OK;
    };
    wxTEST_DIALOG(dialog.DeleteEntry(), CDriveDialog<CEditCatDelete>(chooseRock));
    EXPECT_EQ(m_db.AbfrageInt("SELECT IDKategorie FROM CD WHERE IDCD = ?", DbValues(cd)), rockId);
    EXPECT_EQ(m_db.m_CategoryNames[0], "Rock");
    EXPECT_EQ(FileCategories(), m_db.m_CategoryNames);
}

TEST_F(ListDialogs, AFailedDeleteLeavesTheListsAsTheFileHasThem)
{
    CCategoryListEditor categories(m_db);
    const std::vector<wxString> before = m_db.m_CategoryNames;
    // Another program removed the second entry behind the dialog's back.
    ASSERT_TRUE(m_db.ExecuteSQL("DELETE FROM Kategorie WHERE szKategorie = 'Rock'"));
    EXPECT_FALSE(categories.Delete(1, wxString()));
    std::vector<wxString> expected = before;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(m_db.m_CategoryNames, expected) << "re-read, never shifted past an entry";
    EXPECT_EQ(static_cast<int>(m_db.m_CategoryIDs.size()), m_db.GetCategoryCount());
}

TEST_F(ListDialogs, ArrowsMoveAndStopAtTheEnds)
{
    CEditCatDlg dialog(&m_db, nullptr);
    dialog.GetList()->SetSelection(0);
    // Up is off on the first entry, and moving Pop down swaps it with Rock in both the list and
    // the file. SetSelection sends no event, so the listbox event is sent by hand for the dialog
    // to update the arrows.
    EXPECT_FALSE(dialog.FindWindow(CCatalogListDlg::ID_UP)->IsEnabled());
    dialog.MoveEntry(+1);
    EXPECT_EQ(dialog.GetList()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetList()->GetString(1), "Pop");
    EXPECT_EQ(FileCategories()[0], "Rock");
    const int last = static_cast<int>(dialog.GetList()->GetCount()) - 1;
    dialog.GetList()->SetSelection(last);
    wxCommandEvent select(wxEVT_LISTBOX, CCatalogListDlg::ID_LIST);
    select.SetInt(last);
    dialog.GetList()->GetEventHandler()->ProcessEvent(select);
    EXPECT_FALSE(dialog.FindWindow(CCatalogListDlg::ID_DOWN)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(CCatalogListDlg::ID_UP)->IsEnabled());
}

TEST_F(ListDialogs, ImportAddsWhatIsMissingUpToTheLimit)
{
    const wxString otherPath = m_dir.File("Andere.mvk");
    // The other catalog gets Blues, Gospel and MiniDisc, and the scope closes it before importing.
    // Import returns how many entries it added, or -1 for a missing file, and sets full once the
    // limit is reached. With one free slot, only Blues comes in.
    ASSERT_TRUE(WriteEmptyCatalog(otherPath));
    {
        CDataBase other;
        ASSERT_TRUE(other.Open(otherPath, 0, 0));
        other.ReadAllTables();
        ASSERT_TRUE(other.AddCategory("Blues"));
        ASSERT_TRUE(other.AddCategory("Gospel"));
        ASSERT_TRUE(other.AddMedium("MiniDisc"));
    }
    CCategoryListEditor categories(m_db);
    bool full = true;
    const std::vector<wxString> before = m_db.m_CategoryNames;
    EXPECT_EQ(categories.Import(m_strPath, &full), 0) << "a catalog whose categories are all known";
    EXPECT_EQ(m_db.m_CategoryNames, before);
    EXPECT_FALSE(full);

    for (int i = m_db.GetCategoryCount(); i < kMaxCategories - 1; ++i)
        ASSERT_TRUE(m_db.AddCategory(wxString::Format("Cat %03d", i)));
    EXPECT_EQ(categories.Import(otherPath, &full), 1);
    EXPECT_TRUE(full);
    EXPECT_EQ(m_db.GetCategoryCount(), kMaxCategories);
    EXPECT_EQ(m_db.m_CategoryNames.back(), "Blues");
    EXPECT_EQ(categories.Import(m_dir.File("fehlt.mvk")), -1);

    CMediaListEditor media(m_db);
    EXPECT_EQ(media.Import(otherPath), 1);
    EXPECT_EQ(m_db.m_MediaNames.back(), "MiniDisc");
}

TEST_F(ListDialogs, MediaAreAddedRenamedAndDeletedAfterAQuestion)
{
    // The dialog edits a second CDataBase on the same file. m_db gives the CD the medium CD-R and
    // later reads the result back.
    CDataBase catalog;
    ASSERT_TRUE(catalog.Open(m_strPath, 0, 0));
    catalog.ReadAllTables();
    const long cd = InsertCD("Abba", "Gold");
    ASSERT_TRUE(m_db.ExecuteSQL("UPDATE CD SET IDMedium = (SELECT IDMedium FROM Medium WHERE szMedium = 'CD-R') "
                                "WHERE IDCD = ?",
                                DbValues(cd)));

    CMediaDlg dialog(catalog, nullptr);
    wxString message;
    // Adding the existing "CD" is refused with string 392 formatted with the name.
    wxTEST_DIALOG(dialog.AddEntry(),
                  CDriveDialog<CListNameDlg>(
                      [](CListNameDlg* name)
                      {
                          wxStaticCast(name->FindWindow(CListNameDlg::ID_NAME), wxTextCtrl)->SetValue("CD");
                          EXPECT_FALSE(name->TransferDataFromWindow());
                          return wxID_CANCEL;
                      }),
                  CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, wxString::Format(CStringTable::Get(392, false), "CD"));

    wxTEST_DIALOG(dialog.AddEntry(), EnterName("MiniDisc"));
    dialog.GetList()->SetSelection(2);
    wxTEST_DIALOG(dialog.RenameEntry(), EnterName("MD"));
    EXPECT_EQ(catalog.m_MediaNames, (std::vector<wxString>{"CD", "CD-R", "MD"}));

    dialog.GetList()->SetSelection(1);
    // Deleting asks first. No keeps all three media, while Yes removes CD-R, clears the selection
    // and leaves the CD with IDMedium 0.
    wxTEST_DIALOG(dialog.DeleteEntry(), CExpectBox(wxID_NO, &message));
    EXPECT_EQ(message, wxString::Format(CStringTable::Get(456, false), "CD-R"));
    EXPECT_EQ(catalog.GetMediaCount(), 3);
    dialog.GetList()->SetSelection(1);
    wxTEST_DIALOG(dialog.DeleteEntry(), CExpectBox(wxID_YES));
    EXPECT_EQ(catalog.m_MediaNames, (std::vector<wxString>{"CD", "MD"}));
    EXPECT_EQ(dialog.GetList()->GetCount(), 2u);
    EXPECT_EQ(dialog.GetList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(m_db.AbfrageInt("SELECT IDMedium FROM CD WHERE IDCD = ?", DbValues(cd)), 0);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
