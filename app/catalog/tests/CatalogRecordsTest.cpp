/*
 * Tests the catalog record helpers and the copy between catalogs against a small test catalog:
 * tree texts and images, writes of edited CDs, renames of artists and CD sets, titles and recorded
 * files of tracks, and which files count as audio. Several tests install an SQLite trigger that
 * raises ABORT to make one step of a write fail, then check that the earlier steps were undone.
 * The CatalogCopy fixture creates and opens a second catalog from the template and runs
 * CCatalogCopy into it with scripted answers to its duplicate question, recording each progress
 * call. The last test stops a run from inside the question or the progress callback and checks
 * what the target keeps.
 */
#include "catalog/CatalogRecords.h"
#include "catalog/ArtistCatalog.h"
#include "catalog/CatalogCopy.h"
#include "catalog/CatalogTreeItems.h"

#include "CatalogTestCatalog.h"
#include "Config.h"
#include "DataBaseProgressDlg.h"
#include "EventPump.h"
#include "Selection.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/ffile.h>

#include <clocale>
#include <string>

namespace MEL_FILE_LOCAL {

using namespace cattree;

namespace
{
class CatalogRecords : public testing::Test
{
protected:
    CatalogRecords() { m_app.config = &m_config; }

    // Returns the query's integer result, so CDOf yields a CD's id rather than a count.
    long CountOf(const wxString& sql, const CDbValues& values = {}) { return m_catalog.m_db.AbfrageInt(sql, values); }
    long CDOf(const wxString& title)
    {
        return CountOf("SELECT IDCD FROM CD WHERE szTitel = ?", DbValues(title));
    }

    CShellTestApp m_app;
    CConfig m_config;
    CCatalogTestCatalog m_catalog;
};
} // namespace

TEST_F(CatalogRecords, TreeTextsFollowTheCatalogsWording)
{
    CCD cd(&m_catalog.m_db);
    cd.m_szTitel = "Title";
    cd.SetTrackCount(1);
    // 252000 gives 04:12 and 225000 below gives 03:45, so lengths read as milliseconds: 252
    // seconds is 4 minutes 12.
    cd.m_dwGesamtlaenge = 252000;
    EXPECT_EQ(CDText(cd), "Title [1 Track, 04:12]");
    cd.SetTrackCount(3);
    // The set number "#2" shows once the CD belongs to a set, and three tracks take the plural.
    cd.m_IDCDSet = 4;
    cd.m_wNummerImSet = 2;
    EXPECT_EQ(CDText(cd), "Title [#2, 3 Tracks, 04:12]");

    EXPECT_EQ(CDSetText("Name", 1), "Name [1 CD]");
    EXPECT_EQ(CDSetText("Name", 3), "Name [3 CDs]");
    EXPECT_EQ(WithoutCount("Name [3 CDs]"), "Name");
    // Only the last bracket is the count; an earlier bracket in the name stays.
    EXPECT_EQ(WithoutCount("A [b] [3 CDs]"), "A [b]");

    CTrack track;
    track.m_wLiedNummer = 3;
    track.m_szTitel = "Title";
    track.GetArtist()->m_szArtistName = "Artist";
    track.m_dwLaenge = 225000;
    EXPECT_EQ(TrackText(track, true), "3. Artist - Title [03:45]");
    EXPECT_EQ(TrackText(track, false), "3. Title [03:45]");
    track.m_szTitel.clear();
    track.m_dwLaenge = 0;
    // An empty title reads "<unnamed>", and a zero length drops the length bracket.
    EXPECT_EQ(TrackText(track, false), "3. <unnamed>");
}

TEST_F(CatalogRecords, ArtistImagesComeFromGroupAndSex)
{
    struct
    {
        int group, sex, image;
    } cases[] = {{1, 0, 1}, {1, 2, 1}, {1, 1, 7}, {1, 3, 8}, {1, 5, 0}, {0, 1, 6}, {2, 1, 6}, {0, 0, 0}, {0, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ArtistImage(c.group, c.sex), c.image) << c.group << "/" << c.sex;
    EXPECT_EQ(ItemKind(MakeItemData(CDSetItem, 17)), CDSetItem);
    EXPECT_EQ(ItemID(MakeItemData(CDSetItem, 17)), 17);
    // Kind and id come back from the packed item data, even for an id of 0.
    EXPECT_EQ(ItemKind(MakeItemData(TrackItem, 0)), TrackItem);
}

TEST_F(CatalogRecords, AChangedTrackCountRewritesTheTracksAndAFailedWriteKeepsThem)
{
    CDataBase& db = m_catalog.m_db;
    const long id = CDOf("Innuendo");
    CCatalogRecords records(db);
    CCD cd(&db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    cd.SetTrackCount(10);
    // The second argument is the old count: 12 tracks shrink to 10.
    EXPECT_TRUE(records.WriteEditedCD(cd, 12));
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(id)), 10);

    // The CD row refuses the write after the tracks were deleted.
    ASSERT_TRUE(db.ExecuteSQL("CREATE TRIGGER NoWrite BEFORE UPDATE ON CD BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(cd.GetRecordFromID(id));
    cd.SetTrackCount(4);
    // The trigger aborts the CD update after the tracks were rewritten, and both the tracks and
    // the stored count show that the whole write was undone.
    EXPECT_FALSE(records.WriteEditedCD(cd, 10));
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM Lied WHERE IDCD = ?", DbValues(id)), 10) << "the CD keeps its tracks";
    EXPECT_EQ(CountOf("SELECT cAnzahlLieder FROM CD WHERE IDCD = ?", DbValues(id)), 10);
}

TEST_F(CatalogRecords, RenamingAnArtistMovesOrRespellsInOneTransaction)
{
    CDataBase& db = m_catalog.m_db;
    CCatalogRecords records(db);
    const long abba = db.GetIDFromArtist("Abba");
    // A rename that changes only the spelling keeps the artist's id and its two CDs.
    EXPECT_TRUE(records.RenameArtist("Abba", "ABBA"));
    EXPECT_EQ(db.Abfrage("SELECT szArtistName FROM Artist WHERE IDArtist = ?", DbValues(abba)), "ABBA");
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM CD WHERE IDArtist = ?", DbValues(abba)), 2);

    // Moving the tracks fails after the CDs moved: nothing moves.
    ASSERT_TRUE(db.ExecuteSQL("CREATE TRIGGER NoMove BEFORE UPDATE OF IDArtist ON Lied "
                              "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger blocks the track move that comes after the CDs were moved, and the CD count
    // shows that their move was undone too.
    EXPECT_FALSE(records.RenameArtist("ABBA", "Queen"));
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM CD WHERE IDArtist = ?", DbValues(abba)), 2);
    ASSERT_TRUE(db.ExecuteSQL("DROP TRIGGER NoMove"));

    // Renaming to an existing artist moves the CDs and tracks over: Queen's one CD plus Abba's two
    // make 3, while the old artist row stays.
    EXPECT_TRUE(records.RenameArtist("ABBA", "Queen"));
    const long queen = db.GetIDFromArtist("Queen");
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM CD WHERE IDArtist = ?", DbValues(queen)), 3);
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM Lied WHERE IDArtist = ?", DbValues(abba)), 0);
    EXPECT_EQ(CountOf("SELECT COUNT(*) FROM Artist WHERE IDArtist = ?", DbValues(abba)), 1) << "the old artist stays";
}

TEST_F(CatalogRecords, RenamingByLetterCaseOnlyRespellsWhateverTheLocale)
{
    // Without a UTF-8 locale the C library folds no umlaut.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    // In the "C" locale the C library folds no umlaut, so the respelling must be recognised some
    // other way. The previous locale is put back at the end.
    std::setlocale(LC_CTYPE, "C");
    CDataBase& db = m_catalog.m_db;
    const long artist = db.GetIDFromArtist(wxString::FromUTF8("ärzte"));
    ASSERT_NE(artist, 0);
    // "ärzte" to "Ärzte" differs only in letter case and keeps the artist's id.
    EXPECT_TRUE(CCatalogRecords(db).RenameArtist(wxString::FromUTF8("ärzte"), wxString::FromUTF8("Ärzte")));
    EXPECT_EQ(db.Abfrage("SELECT szArtistName FROM Artist WHERE IDArtist = ?", DbValues(artist)),
              wxString::FromUTF8("Ärzte"));

    CArtistCatalog sets(db);
    ASSERT_EQ(sets.CreateCDSet(wxString::FromUTF8("übersee")), CArtistCatalog::Done);
    EXPECT_EQ(sets.RenameCDSet(wxString::FromUTF8("übersee"), wxString::FromUTF8("Übersee")), CArtistCatalog::Done);
    EXPECT_EQ(db.Abfrage("SELECT szCDSetName FROM CDSet WHERE szCDSetName = ?", DbValues(wxString::FromUTF8("Übersee"))),
              wxString::FromUTF8("Übersee"));
    std::setlocale(LC_CTYPE, locale.c_str());
}

TEST_F(CatalogRecords, TitlesOfCDsAndTracksAreWritten)
{
    CCatalogRecords records(m_catalog.m_db);
    const long id = CDOf("Gold");
    // An empty title is a valid value and is written as it is.
    EXPECT_TRUE(records.SetCDTitle(id, ""));
    EXPECT_TRUE(records.SetTrackTitle(id, 2, "Waterloo"));
    CCD cd(&m_catalog.m_db);
    ASSERT_TRUE(cd.GetRecordFromID(id));
    EXPECT_EQ(cd.m_szTitel, "") << "an empty title is stored";
    EXPECT_EQ(cd.GetTrack(2)->m_szTitel, "Waterloo");
    EXPECT_EQ(cd.GetTrackCount(), 19);
    // With 19 tracks, number 19 is refused, so these numbers count from 0, like GetTrack's index
    // above.
    EXPECT_FALSE(records.SetTrackTitle(id, 19, "none"));
}

TEST_F(CatalogRecords, RecordedFilesResolveWithTheOneBasedTrackNumber)
{
    const wxString catalog = "/data/music/Sammlung.mvk";
    // A name that is already a full path is returned unchanged, whatever the folder.
    EXPECT_EQ(CCatalogRecords::RecordedFilePath("/rec/song.wav", 3, "/x", catalog), "/rec/song.wav");
    EXPECT_EQ(CCatalogRecords::RecordedFilePath("Gold", 3, "/rec", catalog), "/rec/Gold/3.wav");
    // A trailing separator on the folder is not doubled.
    EXPECT_EQ(CCatalogRecords::RecordedFilePath("Gold", 3, "/rec/", catalog), "/rec/Gold/3.wav");
    // Without a record folder the file is looked for in "sounds" beside the catalog file.
    EXPECT_EQ(CCatalogRecords::RecordedFilePath("Gold", 1, "", catalog), "/data/music/sounds/Gold/1.wav");
    EXPECT_EQ(CCatalogRecords::RecordedFilePath("", 1, "/rec", catalog), "");

    CDataBase& db = m_catalog.m_db;
    const long id = CDOf("Gold");
    ASSERT_TRUE(db.ExecuteSQL("UPDATE Lied SET szNameRecDatei = 'x.wav' WHERE IDCD = ? AND wLiedNummer = 2",
                              DbValues(id)));
    CCatalogRecords records(db);
    wxString name;
    long trackId = 0;
    // Here the track is chosen by its stored wLiedNummer 2, and the call also returns the track's
    // id for the calls below.
    ASSERT_TRUE(records.ReadRecordedFile(id, 2, name, trackId));
    EXPECT_EQ(name, "x.wav");
    int number = 0;
    ASSERT_TRUE(records.ReadRecordedFileOfTrack(trackId, name, number));
    EXPECT_EQ(number, 2);
    // Clearing empties the name but keeps the track, which can still be read.
    EXPECT_TRUE(records.ClearRecordedFile(trackId));
    ASSERT_TRUE(records.ReadRecordedFileOfTrack(trackId, name, number));
    EXPECT_EQ(name, "");
}

TEST_F(CatalogRecords, OnlyExistingSoundFilesGoToTheDesktop)
{
    const wxString wav = m_catalog.m_dir.File("a.WAV");
    const wxString script = m_catalog.m_dir.File("a.sh");
    const wxString desktop = m_catalog.m_dir.File("a.desktop");
    for (const wxString& path : {wav, script, desktop})
        wxFFile(path, "w").Write("x");
    // The extension is matched regardless of letter case.
    EXPECT_TRUE(CCatalogRecords::IsAudioFile(wav));
    EXPECT_FALSE(CCatalogRecords::IsAudioFile(script));
    EXPECT_FALSE(CCatalogRecords::IsAudioFile(desktop));
    // The file must exist as well: a missing mp3 is refused.
    EXPECT_FALSE(CCatalogRecords::IsAudioFile(m_catalog.m_dir.File("missing.mp3")));
}

// ---- copying between catalogs ------------------------------------------------

namespace
{
class CatalogCopy : public CatalogRecords
{
protected:
    CatalogCopy()
    {
        // The target is created from the template and its tables are read before any copy runs
        // into it.
        m_targetPath = m_catalog.m_dir.File("Ziel.mvk");
        EXPECT_TRUE(CDataBase::Create(m_targetPath, TemplateCatalog()));
        EXPECT_TRUE(m_target.Open(m_targetPath, 0, 0));
        m_target.ReadAllTables();
    }

    CCatalogCopy::SResult Copy(std::vector<int> answers, const CSqlText& condition = CSqlText())
    {
        // Each question is recorded as "artist - title" and answered from the list in order. Once
        // the answers run out the run is cancelled, so an unexpected question ends the copy
        // instead of blocking it.
        auto ask = [this, answers](const wxString& artist, const wxString& title)
        {
            m_asked.push_back(artist + " - " + title);
            return m_asked.size() <= answers.size() ? answers[m_asked.size() - 1] : int(CCatalogCopy::CancelRun);
        };
        CCatalogCopy copy(m_catalog.m_db, m_target, ask);
        return copy.Run(condition, nullptr, [this](long processed, long) { m_processed.push_back(processed); });
    }

    long TargetCount(const wxString& sql, const CDbValues& values = {}) { return m_target.AbfrageInt(sql, values); }

    wxString m_targetPath;
    CDataBase m_target;
    std::vector<wxString> m_asked;
    std::vector<long> m_processed;
};
} // namespace

TEST_F(CatalogCopy, NewCDsAreAddedWithTheirTracksCategoriesAndMedia)
{
    CCatalogCopy::SResult result = Copy({});
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.updated, 0);
    // The target starts empty, so no CD is a duplicate and nothing is asked.
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD"), 3);
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM Lied"), 51);
    // The target's template lacks these, so the copy creates them and links the CD to the new
    // category.
    EXPECT_NE(m_target.GetIDFromCategory("Rock"), 0) << "the category the target lacked";
    EXPECT_NE(m_target.GetIDFromMedium("Vinyl"), 0);
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD WHERE IDKategorie = ?", DbValues(m_target.GetIDFromCategory("Rock"))),
              1);
    EXPECT_EQ(m_processed, (std::vector<long>{1, 2, 3}));
}

TEST_F(CatalogCopy, DuplicatesAreOverwrittenInPlaceOrSkippedAsAnswered)
{
    ASSERT_TRUE(Copy({}).completed);
    const long goldInTarget = TargetCount("SELECT IDCD FROM CD WHERE szTitel = 'Gold'");
    // Changes in the source that a copy carries over.
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE CD SET szKommentar = 'new'"));
    m_asked.clear();

    CCatalogCopy::SResult result = Copy({CCatalogCopy::OverwriteAll});
    // One OverwriteAll answer covers every later duplicate.
    EXPECT_EQ(m_asked.size(), 1u) << "asked once for all";
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.updated, 3);
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD"), 3);
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD WHERE szKommentar = 'new'"), 3);
    // Duplicates are rewritten in place, so the target's id survives.
    EXPECT_EQ(TargetCount("SELECT IDCD FROM CD WHERE szTitel = 'Gold'"), goldInTarget) << "the target keeps its id";
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM Lied"), 51);

    m_asked.clear();
    m_processed.clear();
    result = Copy({CCatalogCopy::Overwrite, CCatalogCopy::SkipAll});
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(result.updated, 1);
    // After Overwrite and then SkipAll, one CD is updated and two are skipped, and all three count
    // as processed.
    EXPECT_EQ(result.processed, 3) << "skipped CDs count as processed";
    EXPECT_EQ(m_processed, (std::vector<long>{1, 2, 3}));

    m_asked.clear();
    result = Copy({CCatalogCopy::Skip, CCatalogCopy::CancelRun});
    EXPECT_EQ(m_asked.size(), 2u);
    EXPECT_FALSE(result.completed);
    // Skip counts the first CD; the CD answered with CancelRun is not counted.
    EXPECT_EQ(result.processed, 1);
}

TEST_F(CatalogCopy, ACopyFollowsTheConditionAndRefusesTheSameFile)
{
    CSelection filter;
    filter.m_strArtist = "Abba";
    // The condition limits the copy to Abba's two CDs.
    CCatalogCopy::SResult result = Copy({}, m_catalog.m_db.GetCDWhereString(filter, 0, 1, 1));
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD"), 2);

    // The paths are compared once resolved: a "./" in the path still names the same file.
    EXPECT_TRUE(CCatalogCopy::IsSameFile(m_catalog.m_path, m_catalog.m_dir.File("./Sammlung.mvk")));
    EXPECT_FALSE(CCatalogCopy::IsSameFile(m_catalog.m_path, m_targetPath));
    EXPECT_FALSE(CCatalogCopy::IsSameFile(m_catalog.m_path, ""));
}

TEST_F(CatalogCopy, TheSessionsEndOrCancelRollsTheWholeRunBackAndAPlainCloseWaitsForIt)
{
    // The target holds the source's second CD already, with a comment of
    // its own; the first CD brings a category and a medium the template lacks.
    {
        CCD gold(&m_target);
        gold.GetArtist()->m_szArtistName = "Abba";
        gold.m_szTitel = "Gold";
        gold.m_szKommentar = "old";
        gold.SetTrackCount(19);
        ASSERT_TRUE(gold.Write());
    }
    // Every source comment becomes 'new' and Rock becomes Krautrock, so a completed copy is
    // visible in the target. The tables are re-read after these direct SQL changes.
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE CD SET szKommentar = 'new'"));
    ASSERT_TRUE(m_catalog.m_db.ExecuteSQL("UPDATE Kategorie SET szKategorie = 'Krautrock' WHERE szKategorie = 'Rock'"));
    m_catalog.m_db.ReadAllTables();
    // Row counts, Gold's comment and the cached category and media counts; comparing them with
    // before shows whether a rollback also reset the cached tables.
    auto state = [this]
    {
        std::vector<wxString> values;
        for (const char* sql : {"SELECT COUNT(*) FROM CD", "SELECT COUNT(*) FROM Lied", "SELECT COUNT(*) FROM Artist",
                                "SELECT COUNT(*) FROM Kategorie", "SELECT COUNT(*) FROM Medium",
                                "SELECT COUNT(*) FROM CDSet", "SELECT szKommentar FROM CD WHERE szTitel = 'Gold'"})
            values.push_back(m_target.Abfrage(sql));
        values.push_back(wxString::Format("%d categories, %d media", m_target.GetCategoryCount(),
                                          m_target.GetMediaCount()));
        return values;
    };
    const std::vector<wxString> before = state();

    using Stop = void (*)(CDataBaseProgressDlg&);
    const Stop sessionEnd = [](CDataBaseProgressDlg&) { CEventPump::StopRunningEarly(CEventPump::EStopFor::SessionEnd); };
    const Stop plainClose = [](CDataBaseProgressDlg&) { CEventPump::StopRunningEarly(); };
    const Stop cancel = [](CDataBaseProgressDlg& dlg)
    {
        // Clicking the progress window's Cancel is simulated by sending a button event to that
        // button.
        auto* button = wxDynamicCast(dlg.FindWindow(wxID_CANCEL), wxButton);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };
    const struct
    {
        const char* name;
        Stop stop;
        bool inQuestion; // else after the second CD
        int answer;
        bool rolledBack, stopped, cancelled;
        long processed;
    } cases[] = {
        // The session's end closes the question as its Cancel.
        {"the session's end during the question", sessionEnd, true, CCatalogCopy::CancelRun, true, true, false, 1},
        {"the session's end after an overwrite", sessionEnd, false, CCatalogCopy::Overwrite, true, true, false, 2},
        {"the progress window's Cancel", cancel, false, CCatalogCopy::Overwrite, true, false, true, 2},
        {"a plain close", plainClose, false, CCatalogCopy::Overwrite, false, false, false, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh progress window for each case, since a stop or cancel ends the one in use.
        CDataBaseProgressDlg dlg(nullptr, "copy");
        auto ask = [&](const wxString&, const wxString&)
        {
            if (c.inQuestion)
                c.stop(dlg);
            return c.answer;
        };
        CCatalogCopy copy(m_catalog.m_db, m_target, ask);
        const CCatalogCopy::SResult result = copy.Run(CSqlText(), &dlg,
                                                      [&](long processed, long)
                                                      {
                                                          // Stopping at the second progress call comes after
                                                          // the overwrite of the duplicate CD.
                                                          if (!c.inQuestion && processed == 2)
                                                              c.stop(dlg);
                                                      });
        EXPECT_EQ(result.rolledBack, c.rolledBack);
        EXPECT_EQ(result.stopped, c.stopped);
        EXPECT_EQ(result.cancelled, c.cancelled);
        EXPECT_EQ(result.processed, c.processed);
        // Whether the run was rolled back or completed, no transaction is left open.
        EXPECT_FALSE(m_target.IsInTransaction());
        if (c.rolledBack)
        {
            EXPECT_EQ(state(), before) << "CDs, tracks, artists, categories or media of the run stayed";
            EXPECT_EQ(result.added + result.updated, 0);
            EXPECT_EQ(m_target.GetIDFromCategory("Krautrock"), 0);
            EXPECT_EQ(m_target.GetIDFromMedium("Vinyl"), 0);
            continue;
        }
        // A plain close does not stop the run: the two new CDs are added and the duplicate is
        // overwritten.
        EXPECT_EQ(result.added, 2);
        EXPECT_EQ(result.updated, 1);
        EXPECT_EQ(TargetCount("SELECT COUNT(*) FROM CD WHERE szKommentar = 'new'"), 3);
        EXPECT_NE(m_target.GetIDFromCategory("Krautrock"), 0);
        EXPECT_NE(m_target.GetIDFromMedium("Vinyl"), 0);
    }
}

}  // namespace MEL_FILE_LOCAL
