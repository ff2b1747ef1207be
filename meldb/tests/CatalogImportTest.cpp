/*
 * Runs CCatalogImport over cdplayer.ini text and xmcd TAR archives held in memory, writing into a
 * fresh catalog. The reader is passed to Run as a callback that feeds each disc to the import's
 * sink. The tests cover the added, replaced, skipped and cut counts, and the duplicate question
 * with answers that hold for the rest of the run. They also cover rolling back on damaged input,
 * on cancelling, or on a stop from the progress, and the convert_ functions' messages and windows.
 */
#include "CD.h"
#include "CatalogFixture.h"
#include "CatalogImport.h"
#include "CdPlayerIniReader.h"
#include "DataBaseProgressDlg.h"
#include "ExpectMessageBox.h"
#include "ImportFixtures.h"
#include "XmcdArchive.h"

namespace MEL_FILE_LOCAL {

namespace
{
class CatalogImport : public CCatalogTest
{
protected:
    // The tables an import writes, as one figure each.
    std::vector<long> Counts()
    {
        // Row counts of the five tables an import writes, compared before and after runs that must
        // change nothing.
        return {Count("SELECT COUNT(*) FROM CD"), Count("SELECT COUNT(*) FROM Lied"),
                Count("SELECT COUNT(*) FROM Identity"), Count("SELECT COUNT(*) FROM Artist"),
                Count("SELECT COUNT(*) FROM Kategorie")};
    }

    CCatalogImport::SResult ImportIni(const std::string& bytes, CCatalogImport::AskDuplicate ask = {})
    {
        CCatalogImport import(m_db, std::move(ask));
        // Passes the sink that Run supplies to the reader.
        return import.Run([&bytes](const ImportDiscSink& sink) { return CCdPlayerIniReader::Read(bytes, sink); });
    }

    CCatalogImport::SResult ImportTar(const std::string& tar, CCatalogImport::AskDuplicate ask = {})
    {
        CCatalogImport import(m_db, std::move(ask));
        return import.Run(
            [&tar](const ImportDiscSink& sink) { return CXmcdArchive::ReadMemory(tar.data(), tar.size(), sink); });
    }
};

// Section names are hex identities; they are found as decimals after import, so 2A1B3C is 2759484
// and 3B is 59. The umlauts are in cp1252 and are stored as Ä and ä.
const std::string kIni = "[2A1B3C]\nartist=Die " + kAeUpperCp1252 + "rzte\ntitle=Planet Punk\nnumtracks=2\n"
                         "0=Schrei nach Liebe\n1=M" + kAeCp1252 + "nner\n"
                         "[3B]\nartist=Nena\ntitle=99 Luftballons\nnumtracks=1\n0=99 Luftballons\n";
} // namespace

TEST_F(CatalogImport, IniDiscsBecomeCatalogCDsFoundByTheDrivesIdentity)
{
    CCatalogImport::SResult result = ImportIni(kIni);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.added, 2);

    CCD cd(&m_db);
    ASSERT_TRUE(cd.Find("2759484"));
    EXPECT_EQ(cd.GetArtist()->m_szArtistName, wxString::FromUTF8("Die Ärzte"));
    EXPECT_EQ(cd.m_szTitel, "Planet Punk");
    ASSERT_EQ(cd.GetTrackCount(), 2);
    EXPECT_EQ(cd.GetTrack(1)->m_szTitel, wxString::FromUTF8("Männer"));
    ASSERT_TRUE(cd.Find("59"));
    EXPECT_EQ(cd.GetArtist()->m_szArtistName, "Nena");
}

TEST_F(CatalogImport, XmcdDiscsKeepCommentsTimesAndGetTheirCategory)
{
    SXmcdFixture f;
    f.dtitle = "Kraftwerk / Die Mensch-Maschine";
    // The EXTD value holds the escape \n, which should arrive as a real newline.
    f.extra = {"EXTD=Erste Zeile\\nZweite Zeile", "EXTT0=Single"};
    SXmcdFixture g;
    g.offsets = {150, 9000, 19000, 30000};
    g.titles = {"a", "b", "c", "d"};
    g.dtitle = "Can / Tago Mago";
    const std::string tar = MakeTar({{"rock/1f031e03", f.Text()}, {"newage/0b0c0d04", g.Text()}});
    const long categories = Count("SELECT COUNT(*) FROM Kategorie");

    CCatalogImport::SResult result = ImportTar(tar);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.added, 2);

    CCD cd(&m_db);
    ASSERT_TRUE(cd.GetRecordFromID(m_db.AbfrageInt("SELECT IDCD FROM CD WHERE szTitel = 'Die Mensch-Maschine'")));
    EXPECT_EQ(cd.m_szKommentar, "Erste Zeile\nZweite Zeile");
    EXPECT_EQ(cd.GetTrack(0)->m_szKommentar, "Single");
    EXPECT_EQ(cd.GetTrack(1)->m_dwLaenge, 280000);
    // The folder "rock" is the catalog's "Rock"; "newage" is new.
    EXPECT_EQ(cd.GetCategory()->m_strName, "Rock");
    // Only "newage" is added; "rock" matches the catalog's "Rock" whatever its case.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kategorie"), categories + 1);
    EXPECT_NE(m_db.GetIDFromCategory("newage"), 0);
}

TEST_F(CatalogImport, DuplicatesAreAskedAndAnswersForAllStay)
{
    ASSERT_TRUE(ImportIni(kIni).ok);
    const std::string changed = "[2A1B3C]\nartist=Die " + kAeUpperCp1252 + "rzte\ntitle=Planet Punk (neu)\nnumtracks=2\n"
                                "0=Schrei\n1=Frauen\n"
                                "[3B]\nartist=Nena\ntitle=Neu\nnumtracks=1\n0=x\n";
    struct SCase
    {
        int answer;
        long asked;
        long replaced;
        long skipped;
        const char* title;
    };
    // Skip asks once per duplicate. SkipAll and OverwriteAll ask once and apply to the rest of the
    // run. OverwriteAll runs last because it changes the stored titles.
    const SCase cases[] = {{CCatalogImport::Skip, 2, 0, 2, "Planet Punk"},
                           {CCatalogImport::SkipAll, 1, 0, 2, "Planet Punk"},
                           {CCatalogImport::OverwriteAll, 1, 2, 0, "Planet Punk (neu)"}};
    for (const SCase& c : cases)
    {
        long asked = 0;
        CCatalogImport::SResult result = ImportIni(changed, [&](const SImportDuplicate&) {
            ++asked;
            return c.answer;
        });
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(asked, c.asked) << c.answer;
        EXPECT_EQ(result.replaced, c.replaced) << c.answer;
        EXPECT_EQ(result.duplicatesSkipped, c.skipped) << c.answer;
        CCD cd(&m_db);
        ASSERT_TRUE(cd.Find("2759484"));
        EXPECT_EQ(cd.m_szTitel, c.title) << c.answer;
    }
    // Replacing does not add CDs.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 2);
}

// The question says what made the disc a duplicate: a table of contents
// shared with a catalog CD of another artist and title, or the same artist,
// title and track count.
TEST_F(CatalogImport, TheDuplicateQuestionSaysWhatMatched)
{
    ASSERT_TRUE(ImportIni(kIni).ok);
    std::vector<SImportDuplicate> asked;
    auto ask = [&asked](const SImportDuplicate& duplicate) {
        asked.push_back(duplicate);
        return int(CCatalogImport::Skip);
    };
    // [3B] shares its identity with Nena's CD but has another artist and title. [77] has a new
    // identity but the same artist, title and track count.
    ASSERT_TRUE(ImportIni("[3B]\nartist=Other\ntitle=Else\nnumtracks=1\n0=x\n"
                          "[77]\nartist=Nena\ntitle=99 Luftballons\nnumtracks=1\n0=y\n",
                          ask)
                    .ok);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].sameTableOfContents);
    EXPECT_EQ(asked[0].artist, "Other");
    EXPECT_EQ(asked[0].catalogArtist, "Nena");
    EXPECT_EQ(asked[0].catalogTitle, "99 Luftballons");
    EXPECT_FALSE(asked[1].sameTableOfContents);
    EXPECT_EQ(asked[1].catalogTitle, "99 Luftballons");
}

TEST_F(CatalogImport, OverwriteKeepsWhatTheSourceDoesNotKnow)
{
    ASSERT_TRUE(ImportIni(kIni).ok);
    CCD cd(&m_db);
    ASSERT_TRUE(cd.Find("59"));
    cd.m_szKennzeichen = "AB";
    cd.GetTrack(0)->m_szLiedtext = wxString::FromUTF8("Hast du etwas Zeit für mich");
    cd.GetTrack(0)->m_dwLaenge = 230000;
    ASSERT_TRUE(cd.Write());

    // The ini has no lengths, mark or lyrics, so overwriting changes only the title and keeps
    // those values.
    ASSERT_TRUE(ImportIni("[3B]\nartist=Nena\ntitle=99 Luftballons\nnumtracks=1\n0=Luftballons\n",
                          [](const SImportDuplicate&) { return int(CCatalogImport::Overwrite); })
                    .ok);
    CCD back(&m_db);
    ASSERT_TRUE(back.Find("59"));
    EXPECT_EQ(back.m_IDCD, cd.m_IDCD);
    EXPECT_EQ(back.GetTrack(0)->m_szTitel, "Luftballons");
    EXPECT_EQ(back.m_szKennzeichen, "AB");
    EXPECT_EQ(back.GetTrack(0)->m_szLiedtext, wxString::FromUTF8("Hast du etwas Zeit für mich"));
    EXPECT_EQ(back.GetTrack(0)->m_dwLaenge, 230000);
}

TEST_F(CatalogImport, FailedOrCancelledImportLeavesTheCatalogAsItWas)
{
    ASSERT_TRUE(ImportIni("[1]\nartist=A\ntitle=B\nnumtracks=1\n0=c\n").ok);
    const std::vector<long> before = Counts();

    SXmcdFixture f;
    f.dtitle = "New / Disc";
    std::string tar = MakeTar({{"blues/1", f.Text()}, {"soul/2", f.Text()}, {"funk/3", f.Text()}});
    // Cutting the archive partway makes the read fail, so the import fails with an error and adds
    // nothing.
    CCatalogImport::SResult cut = ImportTar(tar.substr(0, 2048 + 100));
    EXPECT_FALSE(cut.ok);
    EXPECT_FALSE(cut.error.empty());
    EXPECT_EQ(cut.added, 0);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(m_db.GetIDFromCategory("blues"), 0); // the lists follow the file

    // The last section promises two tracks but gives one. The run fails, names that section, and
    // also takes back the kIni discs read before it.
    CCatalogImport::SResult truncated = ImportIni(kIni + "[4C]\nartist=X\ntitle=Y\nnumtracks=2\n0=a\n");
    EXPECT_FALSE(truncated.ok);
    EXPECT_EQ(truncated.record, "4C");
    EXPECT_EQ(Counts(), before);

    // Cancel at the duplicate, after a new CD was already written.
    CCatalogImport::SResult cancelled =
        ImportIni("[2]\nartist=N\ntitle=M\nnumtracks=1\n0=x\n[1]\nartist=A\ntitle=B\nnumtracks=1\n0=c\n",
                  [](const SImportDuplicate&) { return int(CCatalogImport::CancelRun); });
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(Counts(), before);
}

TEST_F(CatalogImport, ConvertersReportWithTheFileNameAndKeepReadOnlyCatalogs)
{
    const wxString ini = m_dir.File("cdplayer.ini");
    ASSERT_TRUE(WriteTestFile(ini, kIni));
    wxString message;
    int done = 0;
    // On success the convert_ function returns 1 and its message names the file.
    wxTEST_DIALOG(done = m_db.convert_mscd(nullptr, ini), CExpectMessageBox(&message));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(message.Contains("cdplayer.ini")) << message;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 2);

    const wxString tar = m_dir.File("broken.tar");
    ASSERT_TRUE(WriteTestFile(tar, std::string(5000, '\x07')));
    // Bytes that are no archive make it return 0.
    wxTEST_DIALOG(done = m_db.convert_xmcd(nullptr, tar), CExpectMessageBox(&message));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(message.Contains(tar)) << message;

    // A missing file, an .mdb file, an old .st file, and a folder given as an archive each return
    // 0 with a message naming the path.
    const std::pair<wxString, int (CDataBase::*)(wxWindow*, const wxString&, const ImportAskDuplicate&)> refused[] = {
        {m_dir.File("missing.ini"), &CDataBase::convert_mscd},
        {m_dir.File("deluxe.mdb"), &CDataBase::convert_mscd},
        {m_dir.File("old.st"), &CDataBase::convert_btree},
        {m_dir.Path(), &CDataBase::convert_xmcd}};
    for (const auto& [path, convert] : refused)
    {
        wxTEST_DIALOG(done = (m_db.*convert)(nullptr, path, {}), CExpectMessageBox(&message));
        EXPECT_EQ(done, 0) << path;
        EXPECT_TRUE(message.Contains(path)) << message;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 2);
}

// Texts longer than the catalog's editors accept are cut to that length and
// counted; the rest of the disc is imported as it stands.
TEST_F(CatalogImport, LongTextsAreCutToWhatTheEditorsAccept)
{
    const std::string ini = "[1]\nartist=" + std::string(100000, 'A') + "\ntitle=" + std::string(300, 'T') +
                            "\nnumtracks=2\n0=" + std::string(500, 'x') + "\n1=short\n";
    CCatalogImport::SResult result = ImportIni(ini);
    ASSERT_TRUE(result.ok) << result.error;
    // The artist, the title and track 0 are cut, each to 100 characters; "short" is left alone.
    EXPECT_EQ(result.cutValues, 3);
    CCD cd(&m_db);
    ASSERT_TRUE(cd.Find("1"));
    EXPECT_EQ(cd.GetArtist()->m_szArtistName, wxString(100, 'A'));
    EXPECT_EQ(cd.m_szTitel, wxString(100, 'T'));
    EXPECT_EQ(cd.GetTrack(0)->m_szTitel, wxString(100, 'x'));
    EXPECT_EQ(cd.GetTrack(1)->m_szTitel, "short");
}

// The progress hears of every disc and can stop the run, which then leaves
// the catalog as it was.
TEST_F(CatalogImport, ProgressCanCancelAndTheRunRollsBack)
{
    std::vector<long> seen;
    CCatalogImport import(m_db, {}, [&seen](long discs) {
        seen.push_back(discs);
        // The callback gets the number of discs so far; returning false at the first disc stops
        // the run, which is why it is called only once.
        return discs < 1;
    });
    const CCatalogImport::SResult result =
        import.Run([](const ImportDiscSink& sink) { return CCdPlayerIniReader::Read(kIni, sink); });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(seen, std::vector<long>({1}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 0);
}

// The converters show their progress in a window whose Cancel rolls the
// import back and says so.
TEST_F(CatalogImport, TheProgressWindowsCancelRollsTheImportBack)
{
    const wxString ini = m_dir.File("cdplayer.ini");
    // Disc [9] is new and written before the duplicates from kIni come up, so cancelling must also
    // remove it.
    ASSERT_TRUE(WriteTestFile(ini, "[9]\nartist=New\ntitle=Disc\nnumtracks=1\n0=a\n" + kIni));
    ASSERT_TRUE(ImportIni(kIni).ok);
    bool windowShown = false;
    // The question about the first duplicate comes while the window is up.
    auto pressCancel = [&windowShown](const SImportDuplicate&)
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* progress = dynamic_cast<CDataBaseProgressDlg*>(window);
            if (!progress || !progress->IsShown())
                continue;
            windowShown = true;
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            // Sends the Cancel button's click to the visible progress window while the question is
            // being asked.
            progress->ProcessWindowEvent(click);
        }
        return int(CCatalogImport::Skip);
    };
    wxString message;
    int done = 1;
    wxTEST_DIALOG(done = m_db.convert_mscd(nullptr, ini, pressCancel), CExpectMessageBox(&message));
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(message.Contains("cancelled")) << message;
    // Only the two CDs from the earlier import are left.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD"), 2);
}

}  // namespace MEL_FILE_LOCAL
