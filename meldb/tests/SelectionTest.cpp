/*
 * Tests how a catalog selection holds search criteria, sort keys and print texts, along with the
 * SQL helpers that turn typed text into conditions and the sort dialog that edits the keys. Most
 * tests start from a default CSelection or from Everything(), which sets every member, and compare
 * whole selections member by member with ExpectSame. IsEmpty, IsEmptyCD and IsEmptyTrack are
 * checked one criterion at a time, and SetSortKey's front insertion and three-key limit are traced
 * step by step. Save and Restore make a round trip through the registry under one key. The dialog
 * tests drive CSortDlg through a wxExpectModal specialization that runs a lambda in place of a
 * user.
 */
#include "Selection.h"
#include "CatalogFixture.h"
#include "SortDlg.h"
#include "WhereBuilder.h"

#include "platform/registry/Registry.h"

#include <wx/choice.h>
#include <wx/testing.h>

#include <functional>

namespace MEL_FILE_LOCAL {

namespace
{
// A selection with every member set away from its default.
CSelection Everything()
{
    CSelection s;
    s.m_lCDLengthFrom = 1000;
    s.m_lCDLengthTo = -2;
    s.m_nTracksFrom = 3;
    s.m_nTracksTo = 4;
    s.m_nUnused1 = 5;
    s.m_nUnused2 = -6;
    s.m_strUnused = "u";
    s.m_nCDType = CDTypeOnlySampler;
    s.m_strArtist = wxString::FromUTF8("Ärzte");
    s.m_strTitle = "t";
    s.m_strCategory = "c";
    s.m_strMedium = "m";
    s.m_strArchiveNumber = "a";
    s.m_strDateFrom = "01.01.2000";
    s.m_strDateTo = "2001";
    s.m_strCDCodes = "A and B";
    s.m_strCDComment = "cc";
    s.m_strCDField = {"1", "2", "3", "4", "5"};
    s.m_strTrackArtist = "ta";
    s.m_strTrackName = "tn";
    s.m_lTrackLengthFrom = 7;
    s.m_lTrackLengthTo = 8;
    s.m_nBpmFrom = 9;
    s.m_nBpmTo = 10;
    s.m_strTrackCodes = "C or D";
    s.m_strTrackComment = "tc";
    s.m_strLyrics = "ly";
    s.m_strTrackField = {"6", "7", "8", "9", "10"};
    s.m_strSoundFile = "sf";
    s.m_nCDPageValue = 77;
    // Keys go in front, so after the second call the field ids read kTrackLength then kCDTitle,
    // with descending first; the Reset test depends on that order.
    s.SetSortKey(field::kCDTitle, kSortAscending);
    s.SetSortKey(field::kTrackLength, kSortDescending);
    return s;
}

// Each member gets its own EXPECT_EQ, so a failure names the member that differs; the sort keys
// are compared as the field id list plus the m_nSortKey directions.
void ExpectSame(const CSelection& a, const CSelection& b)
{
    EXPECT_EQ(a.m_lCDLengthFrom, b.m_lCDLengthFrom);
    EXPECT_EQ(a.m_lCDLengthTo, b.m_lCDLengthTo);
    EXPECT_EQ(a.m_nTracksFrom, b.m_nTracksFrom);
    EXPECT_EQ(a.m_nTracksTo, b.m_nTracksTo);
    EXPECT_EQ(a.m_nUnused1, b.m_nUnused1);
    EXPECT_EQ(a.m_nUnused2, b.m_nUnused2);
    EXPECT_EQ(a.m_strUnused, b.m_strUnused);
    EXPECT_EQ(a.m_nCDType, b.m_nCDType);
    EXPECT_EQ(a.m_strArtist, b.m_strArtist);
    EXPECT_EQ(a.m_strTitle, b.m_strTitle);
    EXPECT_EQ(a.m_strCategory, b.m_strCategory);
    EXPECT_EQ(a.m_strMedium, b.m_strMedium);
    EXPECT_EQ(a.m_strArchiveNumber, b.m_strArchiveNumber);
    EXPECT_EQ(a.m_strDateFrom, b.m_strDateFrom);
    EXPECT_EQ(a.m_strDateTo, b.m_strDateTo);
    EXPECT_EQ(a.m_strCDCodes, b.m_strCDCodes);
    EXPECT_EQ(a.m_strCDComment, b.m_strCDComment);
    EXPECT_EQ(a.m_strCDField, b.m_strCDField);
    EXPECT_EQ(a.m_strTrackArtist, b.m_strTrackArtist);
    EXPECT_EQ(a.m_strTrackName, b.m_strTrackName);
    EXPECT_EQ(a.m_lTrackLengthFrom, b.m_lTrackLengthFrom);
    EXPECT_EQ(a.m_lTrackLengthTo, b.m_lTrackLengthTo);
    EXPECT_EQ(a.m_nBpmFrom, b.m_nBpmFrom);
    EXPECT_EQ(a.m_nBpmTo, b.m_nBpmTo);
    EXPECT_EQ(a.m_strTrackCodes, b.m_strTrackCodes);
    EXPECT_EQ(a.m_strTrackComment, b.m_strTrackComment);
    EXPECT_EQ(a.m_strLyrics, b.m_strLyrics);
    EXPECT_EQ(a.m_strTrackField, b.m_strTrackField);
    EXPECT_EQ(a.m_strSoundFile, b.m_strSoundFile);
    EXPECT_EQ(a.m_nCDPageValue, b.m_nCDPageValue);
    EXPECT_EQ(a.m_Fields.GetIds(), b.m_Fields.GetIds());
    EXPECT_EQ(a.m_nSortKey, b.m_nSortKey);
}
} // namespace

// Copy construction and copy assignment are checked separately, since either one can drop a member
// the other keeps; the values include a non-ASCII artist and both five-element field arrays.
TEST(Selection, CopyAndAssignmentTakeEveryMember)
{
    CSelection source = Everything();
    CSelection copy(source);
    ExpectSame(copy, source);
    CSelection assigned;
    assigned = source;
    ExpectSame(assigned, source);
}

// Each case changes one criterion on a fresh default selection, and cd says which side it belongs
// to. The loop checks that the criterion makes the selection non-empty and affects exactly one of
// IsEmptyCD and IsEmptyTrack.
TEST(Selection, EachCriterionCountsOnItsSide)
{
    struct SCase
    {
        const char* name;
        std::function<void(CSelection&)> set;
        bool cd;
    };
    const SCase cases[] = {
        {"CD length", [](CSelection& s) { s.m_lCDLengthTo = 1; }, true},
        {"tracks", [](CSelection& s) { s.m_nTracksFrom = 1; }, true},
        {"type", [](CSelection& s) { s.m_nCDType = CDTypeNoSampler; }, true},
        {"artist", [](CSelection& s) { s.m_strArtist = "x"; }, true},
        {"title", [](CSelection& s) { s.m_strTitle = "x"; }, true},
        {"category", [](CSelection& s) { s.m_strCategory = "x"; }, true},
        {"medium", [](CSelection& s) { s.m_strMedium = "x"; }, true},
        {"archive", [](CSelection& s) { s.m_strArchiveNumber = "x"; }, true},
        {"date", [](CSelection& s) { s.m_strDateTo = "x"; }, true},
        {"codes", [](CSelection& s) { s.m_strCDCodes = "A"; }, true},
        {"comment", [](CSelection& s) { s.m_strCDComment = "x"; }, true},
        {"CD field 5", [](CSelection& s) { s.m_strCDField[4] = "x"; }, true},
        {"track artist", [](CSelection& s) { s.m_strTrackArtist = "x"; }, false},
        {"track name", [](CSelection& s) { s.m_strTrackName = "x"; }, false},
        {"track length", [](CSelection& s) { s.m_lTrackLengthFrom = 1; }, false},
        {"bpm", [](CSelection& s) { s.m_nBpmTo = 1; }, false},
        {"track codes", [](CSelection& s) { s.m_strTrackCodes = "A"; }, false},
        {"track comment", [](CSelection& s) { s.m_strTrackComment = "x"; }, false},
        {"lyrics", [](CSelection& s) { s.m_strLyrics = "x"; }, false},
        {"track field 1", [](CSelection& s) { s.m_strTrackField[0] = "x"; }, false},
        {"sound file", [](CSelection& s) { s.m_strSoundFile = "x"; }, false},
    };
    for (const SCase& c : cases)
    {
        CSelection s;
        c.set(s);
        EXPECT_FALSE(s.IsEmpty()) << c.name;
        // For a CD criterion IsEmptyCD turns false and IsEmptyTrack stays true; for a track
        // criterion it is the other way round.
        EXPECT_EQ(s.IsEmptyCD(), !c.cd) << c.name;
        EXPECT_EQ(s.IsEmptyTrack(), c.cd) << c.name;
    }
    // Values the search does not use are no criteria; neither is the sort.
    CSelection s;
    s.m_nUnused1 = 1;
    s.m_strUnused = "x";
    s.m_nCDPageValue = 3;
    // A type of -1 leaves the selection empty, while CDTypeNoSampler in the "type" case counts as
    // a criterion.
    s.m_nCDType = -1;
    s.SetSortKey(field::kCDTitle, kSortAscending);
    EXPECT_TRUE(s.IsEmpty());
}

// Reset empties every criterion and sets the type back to CDTypeAll. The sort fields from
// Everything(), with their order and directions, and the page value 77 survive the reset.
TEST(Selection, ResetClearsTheCriteriaAndKeepsTheSort)
{
    CSelection s = Everything();
    s.Reset();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.m_nCDType, CDTypeAll);
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kTrackLength, field::kCDTitle}));
    EXPECT_EQ(s.m_nSortKey[0], kSortDescending);
    EXPECT_EQ(s.m_nCDPageValue, 77);
}

// IsSortedByCDField looks only at the first key: it stays false while a track field leads and
// turns true once kCDArtist is put in front.
TEST(Selection, SetSortKeyPutsTheFieldFirstAndKeepsThree)
{
    CSelection s;
    EXPECT_FALSE(s.IsSortedByCDField());
    s.SetSortKey(field::kTrackTitle, kSortAscending);
    EXPECT_FALSE(s.IsSortedByCDField());
    s.SetSortKey(field::kCDArtist, kSortDescending);
    EXPECT_TRUE(s.IsSortedByCDField());
    // The newest key leads, and the older one moves to second place with its own direction.
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kCDArtist, field::kTrackTitle}));
    EXPECT_EQ(s.m_nSortKey[0], kSortDescending);
    EXPECT_EQ(s.m_nSortKey[1], kSortAscending);
    // The same field again moves to the front with its new direction.
    s.SetSortKey(field::kTrackTitle, kSortDescending);
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kTrackTitle, field::kCDArtist}));
    EXPECT_EQ(s.m_nSortKey[1], kSortDescending);
    s.SetSortKey(field::kCDLength, kSortAscending);
    s.SetSortKey(field::kBpm, kSortAscending);
    // Trace: the list is {kTrackTitle, kCDArtist}, then kCDLength in front makes three keys, then
    // kBpm in front pushes out the oldest, kCDArtist, so only three keys remain.
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kBpm, field::kCDLength, field::kTrackTitle}));
}

// Save must write every member that ExpectSame compares, sort keys included, and Restore must read
// all of them back into a default selection.
TEST(Selection, SaveAndRestoreRoundTripThroughTheRegistry)
{
    const wxString key = "SOFTWARE\\Korvel\\Melvora 2001\\CatalogSelection";
    CSelection saved = Everything();
    ASSERT_TRUE(saved.Save(key));
    reg::ReloadStore();
    CSelection restored;
    ASSERT_TRUE(restored.Restore(key));
    ExpectSame(restored, saved);

    // Saving an emptier selection leaves nothing of the old one behind.
    ASSERT_TRUE(CSelection().Save(key));
    ASSERT_TRUE(restored.Restore(key));
    EXPECT_TRUE(restored.IsEmpty());
    EXPECT_TRUE(restored.m_Fields.IsEmpty());

    CSelection missing = Everything();
    // A failed Restore returns false but still leaves the selection empty, so the old criteria are
    // gone even when nothing is read.
    EXPECT_FALSE(missing.Restore("SOFTWARE\\Korvel\\Melvora 2001\\NoSuchSelection"));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(Selection, TextsForPrintHeaders)
{
    // Without sort keys the sort text names Artist and CD title with no directions, and a
    // selection without criteria gives an empty text.
    CSelection s;
    EXPECT_EQ(s.GetSelectionString(nullptr), "");
    EXPECT_EQ(s.GetSortString(nullptr), "Artist, CD title");
    s.m_strArtist = "Anna";
    s.m_nTracksFrom = 10;
    s.m_nTracksTo = 12;
    s.m_lCDLengthTo = 90000;
    s.m_nCDType = CDTypeNoSampler;
    s.m_strTrackCodes = "A or B";
    // The parts follow a fixed order, not the order of assignment: CD length, tracks, type,
    // artist, codes. 90000 ms is 90 s, shown as 01:30, and the unset from-bound is left out. Texts
    // are quoted, but codes are not.
    EXPECT_EQ(s.GetSelectionString(nullptr),
              "Total length: to 01:30, Tracks: 10 to 12, Sampler: No, Artist: \"Anna\", Codes: A or B");
    s.SetSortKey(field::kCDArtist, kSortDescending);
    s.SetSortKey(field::kCDTitle, kSortAscending);
    // With explicit keys the newest key comes first, and each key shows its direction.
    EXPECT_EQ(s.GetSortString(nullptr), "CD title (ascending), Artist (descending)");
}

TEST_F(CCatalogTest, SelectionTextsUseTheCatalogsCaptions)
{
    m_db.m_strDateField = "Gekauft";
    m_db.m_strCDFields[1] = "Preis";
    CSelection s;
    s.m_strDateFrom = "2001";
    s.m_strCDField[1] = "9";
    // Given the catalog, the date label becomes its date field caption and the second CD field
    // shows its caption "Preis"; only a from-bound is set, so the date reads "from 2001".
    EXPECT_EQ(s.GetSelectionString(&m_db), "Gekauft: from 2001, Preis: \"9\"");
}

TEST(WhereBuilder, TypedTextsBecomeLiteralPatternsAndCodesConditions)
{
    // Backslash, % and _ are each escaped with a backslash and the text is wrapped in %, so typed
    // text matches as itself; empty text gives %%, which matches anything.
    EXPECT_EQ(LikeContains("a%b_c\\d"), "%a\\%b\\_c\\\\d%");
    EXPECT_EQ(LikeContains(""), "%%");

    struct SCode
    {
        const char* expression;
        const char* sql;
        size_t values;
    };
    // Each code becomes instr(upper(c), ?) > 0 with one bound value, and the codes are joined by
    // AND or OR inside parentheses; UND joins like and, and lowercase codes are accepted. An
    // unknown operator or a trailing one leaves a single condition, while "1 or A" and empty text
    // give no SQL and no values.
    const SCode codes[] = {
        {"A and B or C", "(instr(upper(c), ?) > 0 AND instr(upper(c), ?) > 0 OR instr(upper(c), ?) > 0)", 3},
        {"a UND b", "(instr(upper(c), ?) > 0 AND instr(upper(c), ?) > 0)", 2},
        {"A xor B", "(instr(upper(c), ?) > 0)", 1},
        {"A and", "(instr(upper(c), ?) > 0)", 1},
        {"1 or A", "", 0},
        {"", "", 0},
    };
    for (const SCode& c : codes)
    {
        CSqlText sql = CodeCondition("c", c.expression);
        EXPECT_EQ(sql.GetSql(), c.sql) << c.expression;
        EXPECT_EQ(sql.GetValues().size(), c.values) << c.expression;
    }

    // Day.month.year becomes yyyymmdd with the month padded, so 31.5.2001 gives 20010531 and
    // 05.2001 gives 200105. Surrounding spaces are trimmed, text it cannot read passes through
    // unchanged, and blank input gives an empty bound.
    EXPECT_EQ(DateBound("31.5.2001"), "20010531");
    EXPECT_EQ(DateBound("05.2001"), "200105");
    EXPECT_EQ(DateBound(" 2001 "), "2001");
    EXPECT_EQ(DateBound("20010531"), "20010531");
    EXPECT_EQ(DateBound("summer"), "summer");
    EXPECT_EQ(DateBound(""), "");
    EXPECT_EQ(DateBound("   "), "");
}

TEST(SqlText, FormatKeepsTheValuesInTheOrderOfTheMarks)
{
    CSqlText a("a = ?", DbValues(1));
    CSqlText b("b = ?", DbValues(2));
    // Each %s takes the next fragment's SQL, and that fragment's values are appended in mark
    // order, so b's 2 comes before a's 1; %% becomes a single %.
    CSqlText out = SqlFormat("x IN (SELECT y WHERE %s) AND %s LIKE '100%%'", {b, a});
    EXPECT_EQ(out.GetSql(), "x IN (SELECT y WHERE b = ?) AND a = ? LIKE '100%'");
    ASSERT_EQ(out.GetValues().size(), 2u);
    EXPECT_EQ(std::get<int64_t>(out.GetValues()[0]), 2);
    EXPECT_EQ(std::get<int64_t>(out.GetValues()[1]), 1);
}

// ---- sort dialog ----------------------------------------------------------------

}  // namespace MEL_FILE_LOCAL

// Lets wxTEST_DIALOG hand the CSortDlg it intercepts to a lambda, which drives the dialog and
// picks the result in place of a user.
template <> class wxExpectModal<CSortDlg> : public wxExpectModalBase<CSortDlg>
{
public:
    explicit wxExpectModal(std::function<int(CSortDlg*)> steps) : m_steps(std::move(steps)) {}

protected:
    // The lambda's return value becomes the result of the dialog's modal run.
    int OnInvoked(CSortDlg* dialog) const override { return m_steps(dialog); }

private:
    std::function<int(CSortDlg*)> m_steps;
};

namespace MEL_FILE_LOCAL {

TEST_F(CCatalogTest, SortDialogOffersTheModesFieldsAndSetsTheKeys)
{
    m_db.m_strCDFields[2] = "Preis";
    // Mode 1 offers CD fields only: the third user field, captioned "Preis" here, is listed, while
    // the first user field and the track title are not; mode 2 includes the track title.
    std::vector<unsigned> cd = GetSortFields(&m_db, 1);
    EXPECT_NE(std::find(cd.begin(), cd.end(), field::kCDTitle), cd.end());
    EXPECT_NE(std::find(cd.begin(), cd.end(), field::kCDUser1 + 2), cd.end());
    EXPECT_EQ(std::find(cd.begin(), cd.end(), field::kCDUser1), cd.end());
    EXPECT_EQ(std::find(cd.begin(), cd.end(), field::kTrackTitle), cd.end());
    std::vector<unsigned> tracks = GetSortFields(&m_db, 2);
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), field::kTrackTitle), tracks.end());

    CSelection s;
    s.SetSortKey(field::kCDArtist, kSortAscending);
    // The dialog opens on the current keys, and on OK its rows become the new keys in row order,
    // so the track title leads, sorted descending.
    wxTEST_DIALOG(EXPECT_EQ(s.DoSortDlg(&m_db, 2), wxID_OK),
                  wxExpectModal<CSortDlg>(
                      [](CSortDlg* dlg)
                      {
                          // The dialog opens on the selection's keys.
                          EXPECT_EQ(dlg->GetKeys(), (SortKeyList{{field::kCDArtist, kSortAscending}}));
                          dlg->SetRow(0, field::kTrackTitle, kSortDescending);
                          dlg->SetRow(1, field::kCDArtist, kSortAscending);
                          return wxID_OK;
                      }));
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kTrackTitle, field::kCDArtist}));
    EXPECT_EQ(s.m_nSortKey[0], kSortDescending);

    // Cancel leaves the keys as they were, even though a dialog row was changed.
    wxTEST_DIALOG(EXPECT_EQ(s.DoSortDlg(&m_db, 1), wxID_CANCEL), wxExpectModal<CSortDlg>(
                                                                     [](CSortDlg* dlg)
                                                                     {
                                                                         dlg->SetRow(0, field::kCDLength,
                                                                                     kSortAscending);
                                                                         return wxID_CANCEL;
                                                                     }));
    EXPECT_EQ(s.m_Fields.GetIds(), (CUIntArray{field::kTrackTitle, field::kCDArtist}));

    // A field chosen twice counts once; an empty row ends the keys.
    SetSortKeys(s, {{field::kCDTitle, kSortAscending}, {field::kCDTitle, kSortDescending}, {0, 1}});
    EXPECT_EQ(s.m_Fields.GetIds(), CUIntArray{field::kCDTitle});
}

}  // namespace MEL_FILE_LOCAL
