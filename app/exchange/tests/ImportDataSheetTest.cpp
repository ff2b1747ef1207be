/*
 * Tests for the import wizard. They cover the static choice of import type from a path and the
 * current type, the wording of the duplicate question, and the wizard sheet driven page by page.
 * The fixture creates a catalog from the template in a temporary folder, opens it, reads its
 * tables and gives it to the sheet. ChoosePath stands for typing a path on page 1 and moving on to
 * page 2. Dialogs are answered through wxTEST_DIALOG expectations, and CDs() counts the rows of
 * the CD table to show whether an import changed the catalog.
 */
#include "exchange/ImportDataSheet.h"

#include "ui/tests/AppTestSupport.h"
#include "CD.h"
#include "DataBase.h"
#include "ExpectMessageBox.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The ending of the path decides the type, in upper or lower case. An ending that names no type
// keeps the current type, so "notes.txt" stays ImportXmcd or ImportNone as given. A bare ".gz" and
// a name "st" without a dot name nothing.
TEST(ImportDataChoice, TypeFollowsTheEndingOfThePath)
{
    struct SCase
    {
        const char* path;
        EImportType current;
        EImportType expected;
    };
    // For example, "freedb.tar" with ImportPredecessor current gives ImportXmcd: a known ending
    // overrides the earlier choice. An empty path keeps ImportCdPlayer.
    const SCase cases[] = {{"/data/OLD.ST", ImportNone, ImportPredecessor},
                           {"cdplayer.ini", ImportXmcd, ImportCdPlayer},
                           {"deluxecd.MDB", ImportNone, ImportCdPlayer},
                           {"freedb.tar", ImportPredecessor, ImportXmcd},
                           {"freedb.tar.gz", ImportNone, ImportXmcd},
                           {"FREEDB.TGZ", ImportNone, ImportXmcd},
                           {"freedb.tar.bz2", ImportCdPlayer, ImportXmcd},
                           {"freedb.tar.xz", ImportNone, ImportXmcd},
                           {"notes.gz", ImportNone, ImportNone},
                           {"notes.txt", ImportXmcd, ImportXmcd},
                           {"notes.txt", ImportNone, ImportNone},
                           {"st", ImportNone, ImportNone},
                           {"", ImportCdPlayer, ImportCdPlayer}};
    for (const SCase& c : cases)
        EXPECT_EQ(CImportDataChoice::TypeForPath(c.path, c.current), c.expected) << c.path;
}

// The duplicate question names the catalog CD when only the table of
// contents is shared.
TEST(ImportDataChoice, DuplicateMatchSaysWhatMatched)
{
    // The first pair of names differs from "Nena" / "99 Luftballons" and the flag is set. Only the
    // table of contents matches, so the message must name that and show the catalog CD as "Nena /
    // 99 Luftballons".
    SImportDuplicate sharedToc{"Other", "Else", "Nena", "99 Luftballons", true};
    EXPECT_TRUE(CImportDataChoice::DuplicateMatch(sharedToc).Contains("Inhaltsverzeichnis"));
    EXPECT_TRUE(CImportDataChoice::DuplicateMatch(sharedToc).Contains("Nena / 99 Luftballons"));
    // Both pairs are equal and the flag is clear. The message names the artist and does not
    // mention the table of contents.
    SImportDuplicate sameNames{"Nena", "99 Luftballons", "Nena", "99 Luftballons", false};
    EXPECT_TRUE(CImportDataChoice::DuplicateMatch(sameNames).Contains("Interpret"));
    EXPECT_FALSE(CImportDataChoice::DuplicateMatch(sameNames).Contains("Inhaltsverzeichnis"));
}

class ImportWizard : public testing::Test
{
protected:
    ImportWizard()
    {
        m_path = m_dir.File("test.mvk");
        // Create and Open report success as 1. The sheet gets a catalog that is open and has its
        // tables read before any page uses it.
        EXPECT_EQ(CDataBase::Create(m_path, TemplateCatalog()), 1);
        EXPECT_EQ(m_db.Open(m_path, 0, 0), 1);
        m_db.ReadAllTables();
        m_sheet->m_pDataBase = &m_db;
    }
    // The sheet is made with new and no parent, so nothing else releases it; Destroy is the wx way
    // to end a top-level window.
    ~ImportWizard() override { m_sheet->Destroy(); }

    void ChoosePath(const wxString& path)
    {
        m_sheet->GetPage1()->GetPathEdit()->SetValue(path);
        // OnSetActive is called directly because page 2 takes its type from the path when it
        // becomes active, as after Next on page 1.
        m_sheet->GetPage2()->OnSetActive();
    }

    long CDs() { return m_db.AbfrageInt("SELECT COUNT(*) FROM CD"); }

    CShellTestApp m_app;
    CTempDir m_dir;
    wxString m_path;
    CDataBase m_db;
    // Members are built in declaration order, so the test app and the catalog exist before this
    // sheet is created.
    CImportDataSheet* m_sheet = new CImportDataSheet(nullptr);
};

TEST_F(ImportWizard, TypePageStartsWithoutChoiceAndFollowsThePath)
{
    // A new sheet has no type and no radio button checked, so the type comes only from the path or
    // the user.
    EXPECT_EQ(m_sheet->GetPage2()->GetType(), ImportNone);
    for (EImportType type : {ImportPredecessor, ImportCdPlayer, ImportXmcd})
        EXPECT_FALSE(m_sheet->GetPage2()->GetRadio(type)->GetValue());
    ChoosePath("/x/freedb.TAR");
    EXPECT_TRUE(m_sheet->GetPage2()->GetRadio(ImportXmcd)->GetValue());
    // Back to page 1 and another file: the type follows the new ending ...
    ChoosePath("/x/cdplayer.ini");
    EXPECT_EQ(m_sheet->GetPage2()->GetType(), ImportCdPlayer);
    // ... and an ending that names no type keeps the choice.
    ChoosePath("/x/notes.txt");
    EXPECT_EQ(m_sheet->GetPage2()->GetType(), ImportCdPlayer);
}

// Without a type the type page does not go on to the page that says the
// entries are complete: Next says what is missing.
TEST_F(ImportWizard, NextWithoutTypeSaysSoAndStays)
{
    ChoosePath(m_dir.File("notes.txt"));
    // The forward page-changing event on page 2 stands for Next. A handler that vetoes it leaves
    // IsAllowed false and shows the box that CExpectBox answers.
    wxWizardEvent next(wxEVT_WIZARD_PAGE_CHANGING, m_sheet->GetId(), true, m_sheet->GetPage2());
    wxString message;
    wxTEST_DIALOG(m_sheet->ProcessWindowEvent(next), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(next.IsAllowed());
    EXPECT_TRUE(message.Contains("type")) << message;

    // With an archive ending the type is set. The same event passes with no box expected.
    ChoosePath(m_dir.File("freedb.tar.gz"));
    wxWizardEvent nextWithType(wxEVT_WIZARD_PAGE_CHANGING, m_sheet->GetId(), true, m_sheet->GetPage2());
    m_sheet->ProcessWindowEvent(nextWithType);
    EXPECT_TRUE(nextWithType.IsAllowed());
}

// The file dialog offers the formats that import (the xmcd filter covering
// the compressed archives) and all files, none that cannot be imported.
TEST_F(ImportWizard, BrowseOffersTheFormatsThatImport)
{
    class CFileDialogFilter : public wxExpectModalBase<wxFileDialog, CFileDialogFilter>
    {
    public:
        explicit CFileDialogFilter(wxString* wildcard) : m_wildcard(wildcard) {}

    protected:
        // The wildcard is kept and the dialog cancelled, so the test reads the filters without
        // choosing a file.
        int OnInvoked(wxFileDialog* dialog) const override
        {
            *m_wildcard = dialog->GetWildcard();
            return wxID_CANCEL;
        }

    private:
        wxString* m_wildcard;
    };
    wxString wildcard;
    wxCommandEvent browse(wxEVT_BUTTON, CImportDataPage1::ID_BROWSE);
    wxTEST_DIALOG(m_sheet->GetPage1()->ProcessWindowEvent(browse), CFileDialogFilter(&wildcard));
    // A wx wildcard alternates description and pattern. Six parts are three filters, and the
    // patterns sit at 1 (ini), 3 (archives, ';'-separated) and 5 (all files).
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    ASSERT_EQ(parts.size(), 6u) << wildcard;
    EXPECT_TRUE(parts[1].Contains("*.ini")) << wildcard;
    for (const char* archive : {"*.tar", "*.tar.gz", "*.tgz", "*.tar.bz2", "*.tar.xz"})
        EXPECT_TRUE(wxSplit(parts[3], ';', '\0').Index(archive) != wxNOT_FOUND) << archive;
    EXPECT_EQ(parts[5], "*");
    // The .st and .mdb endings that TypeForPath accepts are not offered as filters.
    EXPECT_FALSE(wildcard.Contains("*.st") || wildcard.Contains("*.mdb")) << wildcard;
}

TEST_F(ImportWizard, FinishWithoutTypeClosesWithoutConverting)
{
    // The content is a one-CD cdplayer.ini entry. The name notes.txt gives no type, so Finish must
    // not convert it.
    ASSERT_TRUE(WriteTestFile(m_dir.File("notes.txt"), "[1]\nartist=A\ntitle=B\nnumtracks=1\n0=c\n"));
    ChoosePath(m_dir.File("notes.txt"));
    wxString message;
    bool closes = false;
    // Optional lets the test pass whether or not a box shows. The empty message then proves that
    // none did.
    wxTEST_DIALOG(closes = m_sheet->GetPage5()->OnWizardFinish(), CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(closes);
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(CDs(), 0);
}

TEST_F(ImportWizard, FinishImportsAndAFailureKeepsTheWizardOpen)
{
    const wxString ini = m_dir.File("cdplayer.ini");
    ASSERT_TRUE(WriteTestFile(ini, "[1]\nartist=A\ntitle=B\nnumtracks=1\n0=c\n"));
    ChoosePath(ini);
    // Finish is simulated as a forward page-changing event on the last page. It imports the file
    // and reports with a box naming it.
    wxWizardEvent finish(wxEVT_WIZARD_PAGE_CHANGING, m_sheet->GetId(), true, m_sheet->GetPage5());
    wxString message;
    wxTEST_DIALOG(m_sheet->ProcessWindowEvent(finish), CExpectBox(wxID_OK, &message));
    EXPECT_TRUE(finish.IsAllowed());
    EXPECT_TRUE(message.Contains("cdplayer.ini")) << message;
    EXPECT_EQ(CDs(), 1);

    // A file cut short: reported, nothing changed, the wizard stays.
    ASSERT_TRUE(WriteTestFile(ini, "[2]\nartist=A\ntitle=B\nnumtracks=3\n0=c\n"));
    wxWizardEvent again(wxEVT_WIZARD_PAGE_CHANGING, m_sheet->GetId(), true, m_sheet->GetPage5());
    wxTEST_DIALOG(m_sheet->ProcessWindowEvent(again), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(again.IsAllowed());
    EXPECT_TRUE(message.Contains(ini)) << message;
    EXPECT_EQ(CDs(), 1);

    // Going back from the last page converts nothing.
    wxWizardEvent back(wxEVT_WIZARD_PAGE_CHANGING, m_sheet->GetId(), false, m_sheet->GetPage5());
    m_sheet->ProcessWindowEvent(back);
    EXPECT_TRUE(back.IsAllowed());
}
} // namespace

}  // namespace MEL_FILE_LOCAL
