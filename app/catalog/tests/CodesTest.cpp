/*
 * Checks how code letters are parsed, rebuilt, composed, chosen, searched, edited and replaced.
 * Free functions are tested on their own, then the choose, search, edit and change dialogs run
 * against a catalog whose first three code slots hold texts. Dialogs that would be shown modally
 * are driven through wxTEST_DIALOG: the test's steps return the dialog's result, and message boxes
 * are answered with their text captured.
 */
#include "catalog/ChangeCodesDlg.h"
#include "catalog/ChooseCodes.h"
#include "catalog/CodeExpression.h"
#include "catalog/EditCodes.h"
#include "catalog/SearchCodesDlg.h"
#include "ui/tests/DialogFixture.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class Codes : public CCatalogDialogTest
{
protected:
    // Slots 0 to 2 carry the letters A to C, as the later entries "A: Gekauft" and "C:
    // Lieblings-CD" show. They are written so that dialogs reading the catalog see them.
    Codes()
    {
        m_db.m_Codes[0] = "Gekauft";
        m_db.m_Codes[1] = "Geschenk";
        m_db.m_Codes[2] = "Lieblings-CD";
        EXPECT_TRUE(m_db.WriteAllCodes());
    }

    // The first character of the chosen entry is its code letter; 0 when nothing or an empty entry
    // is chosen.
    static wxUniChar LetterOf(const wxChoice* list)
    {
        const wxString entry = list->GetStringSelection();
        return entry.empty() ? wxUniChar(0) : entry[0];
    }
};

TEST(CodeExpression, ReadsBothLanguagesAndStoresNeutralWords)
{
    struct SCase
    {
        const char* stored;
        const char* letters;
        const char* rebuilt;
    };
    // German words are read and stored as and/or, and case is ignored. An unknown word ends the
    // expression, a trailing operator is dropped, at most five terms are kept, and empty stays
    // empty.
    const SCase cases[] = {
        {"A and B or C", "ABC", "A and B or C"},
        {"A und B oder C", "ABC", "A and B or C"},
        {"a AND b", "AB", "A and B"},
        {"A sowie B", "A", "A"},
        {"A and", "A", "A"},
        {"A and B and C and D and E and F", "ABCDE", "A and B and C and D and E"},
        {"", "", ""},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SCodeTerm> terms = ParseCodeExpression(c.stored);
        wxString letters;
        for (const SCodeTerm& t : terms)
            letters += t.m_Letter;
        EXPECT_EQ(letters, c.letters) << c.stored;
        EXPECT_EQ(BuildCodeExpression(terms), c.rebuilt) << c.stored;
    }
}

TEST(CodeExpression, CodeStringsKeepListOrderAndRefuseDuplicates)
{
    wxString codes = "unchanged";
    // Zero entries are skipped and the remaining letters keep list order, so D then B gives DB.
    EXPECT_TRUE(ComposeCodeString({0, 'D', 0, 'B', 0}, codes));
    EXPECT_EQ(codes, "DB");
    codes = "unchanged";
    // A repeated letter fails and leaves the output string untouched.
    EXPECT_FALSE(ComposeCodeString({'A', 0, 'A', 0, 0}, codes));
    EXPECT_EQ(codes, "unchanged");
}

TEST_F(Codes, ChooserShowsTheRecordsLettersAndRefusesDuplicates)
{
    CChooseCodes dialog(&m_db, nullptr);
    // Z has no text in the catalog, yet it must still show in the second list.
    wxString codes = "CZ";
    auto check = [](CChooseCodes* chooser)
    {
        EXPECT_EQ(LetterOf(chooser->GetList(0)), 'C');
        EXPECT_EQ(LetterOf(chooser->GetList(1)), 'Z') << "a letter without a text is still shown";
        EXPECT_EQ(LetterOf(chooser->GetList(2)), 0);
        // Choosing C in the third list repeats the first list's letter, so the transfer fails and
        // a message box with string 54 appears.
        chooser->GetList(2)->SetSelection(chooser->GetList(2)->FindString(wxString::FromUTF8("C: Lieblings-CD")));
        EXPECT_FALSE(chooser->TransferDataFromWindow());
        return wxID_CANCEL;
    };
    wxString message;
    wxTEST_DIALOG(dialog.DoModal(codes), CDriveDialog<CChooseCodes>(check), CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, CStringTable::Get(54, false));
    EXPECT_EQ(codes, "CZ") << "unchanged after Cancel";

    auto secondAndFourth = [](CChooseCodes* chooser)
    {
        // Index 0 clears the first list. Empty lists are skipped, so B then A gives BA.
        chooser->GetList(0)->SetSelection(0);
        chooser->GetList(1)->SetStringSelection("B: Geschenk");
        chooser->GetList(3)->SetStringSelection("A: Gekauft");
        return chooser->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    wxTEST_DIALOG(dialog.DoModal(codes), CDriveDialog<CChooseCodes>(secondAndFourth));
    EXPECT_EQ(codes, "BA");
}

TEST_F(Codes, SearchExpressionLoadsAndEndsAtTheFirstEmptyList)
{
    CSearchCodesDlg dialog(&m_db, nullptr);
    dialog.SetExpression("A and B or C");
    EXPECT_EQ(LetterOf(dialog.GetCodeList(0)), 'A');
    EXPECT_EQ(LetterOf(dialog.GetCodeList(1)), 'B');
    EXPECT_EQ(LetterOf(dialog.GetCodeList(2)), 'C');
    EXPECT_EQ(dialog.GetOperatorList(0)->GetStringSelection(), "and");
    EXPECT_EQ(dialog.GetOperatorList(1)->GetStringSelection(), "or");
    EXPECT_EQ(dialog.BuildExpression(), "A and B or C");

    // Emptying the second list ends the expression after A and clears the operator before it.
    dialog.GetCodeList(1)->SetSelection(0);
    dialog.OnCodeChosen(1);
    EXPECT_EQ(dialog.GetOperatorList(0)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.GetExpression(), "A and B or C") << "changed only by OK";
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.GetExpression(), "A");

    // Choosing a code again restores the default operator, and.
    dialog.GetCodeList(1)->SetStringSelection("C: Lieblings-CD");
    dialog.OnCodeChosen(1);
    EXPECT_EQ(dialog.GetOperatorList(0)->GetStringSelection(), "and");
}

TEST_F(Codes, GermanProgramShowsGermanWordsAndStoresNeutralOnes)
{
    // Switches the string table to German for this test only.
    m_app.strings = [](unsigned id) { return CStringTable::Get(id, true); };
    CSearchCodesDlg dialog(&m_db, nullptr);
    dialog.SetExpression("A and B or C");
    EXPECT_EQ(dialog.GetOperatorList(0)->GetStringSelection(), "und");
    EXPECT_EQ(dialog.GetOperatorList(1)->GetStringSelection(), "oder");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.GetExpression(), "A and B or C");
}

TEST_F(Codes, EditorImportsTextsButWritesThemOnlyWithOK)
{
    const wxString otherPath = m_dir.File("Andere.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(otherPath));
    {
        CDataBase other;
        ASSERT_TRUE(other.Open(otherPath, 0, 0));
        other.m_Codes[25] = wxString::FromUTF8("Zuletzt gehört");
        ASSERT_TRUE(other.WriteAllCodes());
    }
    {
        CEditCodes dialog(&m_db, nullptr);
        EXPECT_EQ(dialog.GetCodeEdit(0)->GetValue(), "Gekauft");
        // The import fills the edits from the other file, empty texts included: slot 0 has no text
        // there, so its edit becomes empty.
        ASSERT_TRUE(dialog.ImportFrom(otherPath));
        EXPECT_EQ(dialog.GetCodeEdit(0)->GetValue(), "");
        EXPECT_EQ(dialog.GetCodeEdit(25)->GetValue(), wxString::FromUTF8("Zuletzt gehört"));
        EXPECT_FALSE(dialog.ImportFrom(m_dir.File("fehlt.mvk")));
    }
    // The dialog went out of scope without a transfer, so rereading still shows the old text.
    m_db.ReadAllCodes();
    EXPECT_EQ(m_db.m_Codes[0], "Gekauft") << "the import was never confirmed";

    CEditCodes dialog(&m_db, nullptr);
    dialog.GetCodeEdit(3)->SetValue("Defekt");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    CDataBase reread;
    // A separate connection shows that the text reached the file and is not only held in memory.
    ASSERT_TRUE(reread.Open(m_strPath, 1, 0));
    reread.ReadAllCodes();
    EXPECT_EQ(reread.m_Codes[3], "Defekt");
    EXPECT_EQ(reread.m_Codes[0], "Gekauft");
}

TEST_F(Codes, ChangeCodesOffersNoEmptySearchAndAnEmptyReplacement)
{
    CChangeCodesDlg dialog(&m_db, nullptr);
    auto* search = wxStaticCast(dialog.FindWindow(CChangeCodesDlg::ID_SEARCH), wxChoice);
    auto* replace = wxStaticCast(dialog.FindWindow(CChangeCodesDlg::ID_REPLACE), wxChoice);
    // Only the three slots with a text are offered for searching. The replacement list adds an
    // empty first entry, which removes the code.
    EXPECT_EQ(search->GetCount(), 3u);
    EXPECT_EQ(replace->GetCount(), 4u);
    EXPECT_EQ(replace->GetString(0), "");
    search->SetStringSelection("B: Geschenk");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_strOldCode, "B: Geschenk");
    EXPECT_EQ(dialog.m_strNewCode, "") << "nothing chosen removes the code";
    replace->SetStringSelection("A: Gekauft");
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.m_strNewCode[0], 'A');
}
} // namespace

}  // namespace MEL_FILE_LOCAL
