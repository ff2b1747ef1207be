/*
 * Tests CDataBase: creating and opening catalog files, properties and codes, dates, categories,
 * media, artist lookup, parameterized statements, transactions and field names. Open and Create
 * return 1 on success and 0 on failure, and files that are refused are compared byte for byte
 * against a ReadTestFile snapshot to show they stay unchanged. Most tests use the CCatalogTest
 * fixture's open catalog m_db at m_path and reopen the file with a second CDataBase to prove that
 * changes reached the file and not just memory.
 */
#include "CatalogFixture.h"
#include "DbStatement.h"

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

// ---- create, open, close ----------------------------------------------------

namespace MEL_FILE_LOCAL {

TEST(DataBaseOpen, RefusesMissingAndForeignFilesWithoutCreatingAnything)
{
    CTempDir dir;
    CDataBase db;
    wxString missing = dir.File("missing.mvk");
    // Opening a missing path fails without creating the file and leaves an error text.
    EXPECT_EQ(db.Open(missing, 0, 0), 0);
    EXPECT_FALSE(wxFileName::FileExists(missing));
    EXPECT_FALSE(db.GetLastError().empty());

    ASSERT_TRUE(WriteTestFile(dir.File("text.mvk"), "just some text, no database"));
    EXPECT_EQ(db.Open(dir.File("text.mvk"), 0, 0), 0);
    EXPECT_FALSE(db.IsDataBaseOpened());

    // An SQLite file that is no catalog.
    CDbConnection other;
    // A valid SQLite file that holds only an unrelated table is refused as well.
    ASSERT_TRUE(other.OpenOrCreate(dir.File("other.db")));
    ASSERT_TRUE(other.Exec("CREATE TABLE t (x)"));
    other.Close();
    EXPECT_EQ(db.Open(dir.File("other.db"), 0, 0), 0);
}

TEST(DataBaseOpen, CreateCopiesTheTemplateAndOpenReadsVersion801)
{
    CTempDir dir;
    // A missing template makes Create fail without leaving a target file.
    EXPECT_EQ(CDataBase::Create(dir.File("x.mvk"), dir.File("no-template.org")), 0);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("x.mvk")));

    ASSERT_EQ(CDataBase::Create(dir.File("x.mvk"), MELDB_TEMPLATE), 1);
    CDataBase db;
    // The second argument to Open picks read-only access: 0 here, so inserts work, and 1 below, so
    // they fail.
    ASSERT_EQ(db.Open(dir.File("x.mvk"), 0, 1), 1);
    EXPECT_TRUE(db.IsDataBaseOpened());
    EXPECT_FALSE(db.IsReadOnly());
    EXPECT_EQ(db.GetDataBasePath(), dir.File("x.mvk"));
    // The template's Master row carries the catalog version the program expects.
    EXPECT_EQ(db.AbfrageInt("SELECT wVersion FROM Master"), kCatalogVersion);
    db.Close();
    EXPECT_FALSE(db.IsDataBaseOpened());

    ASSERT_EQ(db.Open(dir.File("x.mvk"), 1, 0), 1);
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES ('x')"));
}

TEST(DataBaseOpen, ACatalogThatLacksWhatTheProgramNeedsIsRefused)
{
    // Each change removes a table or column the program needs; Open must refuse, name the missing
    // part in its error (as Lied.szFeld5 for a column), and leave the file untouched.
    struct SCase
    {
        const char* change;
        const char* named;
    } cases[] = {
        {"DROP TABLE Artist", "Artist"},
        {"DROP TABLE Identity", "Identity"},
        {"DROP TABLE Queue", "Queue"},
        {"ALTER TABLE Lied DROP COLUMN szFeld5", "Lied.szFeld5"},
        // An older catalog gets the queue from the upgrade, but needs the rest.
        {"DROP TABLE Queue; UPDATE Master SET wVersion = 701; DROP TABLE Artist", "Artist"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.change);
        CTempDir dir;
        const wxString path = dir.File("broken.mvk");
        ASSERT_EQ(CDataBase::Create(path, MELDB_TEMPLATE), 1);
        {
            CDbConnection raw;
            ASSERT_TRUE(raw.Open(path, false));
            ASSERT_TRUE(raw.Exec(c.change));
        }
        const std::string before = ReadTestFile(path);
        CDataBase db;
        EXPECT_EQ(db.Open(path, 0, 0), 0);
        EXPECT_FALSE(db.IsDataBaseOpened());
        EXPECT_NE(db.GetLastError().Find(c.named), wxNOT_FOUND) << db.GetLastError();
        EXPECT_EQ(ReadTestFile(path), before);
    }

    // A version 701 catalog may lack Queue and CD.szFeld5 and still opens.
    CTempDir dir;
    const wxString older = dir.File("older.mvk");
    ASSERT_EQ(CDataBase::Create(older, MELDB_TEMPLATE), 1);
    {
        CDbConnection raw;
        ASSERT_TRUE(raw.Open(older, false));
        ASSERT_TRUE(raw.Exec("DROP TABLE Queue; ALTER TABLE CD DROP COLUMN szFeld5; UPDATE Master SET wVersion = 701"));
    }
    CDataBase db;
    EXPECT_EQ(db.Open(older, 0, 0), 1) << db.GetLastError();
}

TEST(DataBaseOpen, ANewerCatalogIsOpenedForReadingOnly)
{
    CTempDir dir;
    const wxString path = dir.File("newer.mvk");
    ASSERT_EQ(CDataBase::Create(path, MELDB_TEMPLATE), 1);
    {
        CDbConnection raw;
        ASSERT_TRUE(raw.Open(path, false));
        // 901 is above the version this program uses, so Open succeeds for reading only;
        // ExecuteSQL and WriteDBProperties both fail, and closing writes nothing back.
        ASSERT_TRUE(raw.Exec("UPDATE Master SET wVersion = 901"));
    }
    const std::string before = ReadTestFile(path);
    CDataBase db;
    ASSERT_EQ(db.Open(path, 0, 0), 1);
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES ('x')"));
    EXPECT_FALSE(db.WriteDBProperties());
    db.Close();
    EXPECT_EQ(ReadTestFile(path), before);
}

TEST(DataBaseOpen, CreateLeavesOtherFilesBesideTheTargetAlone)
{
    CTempDir dir;
    // A file named like a temporary copy of the target must survive Create, and afterwards the
    // folder holds only that file and the new catalog.
    ASSERT_TRUE(WriteTestFile(dir.File("x.mvk.tmp"), "the user's own file"));
    ASSERT_EQ(CDataBase::Create(dir.File("x.mvk"), MELDB_TEMPLATE), 1);
    EXPECT_EQ(ReadTestFile(dir.File("x.mvk.tmp")), "the user's own file");
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files);
    EXPECT_EQ(files.size(), 2u) << "a temporary file was left behind";
}

TEST_F(CCatalogTest, OpenWithEmptyPathNestsOnTheOpenCatalog)
{
    // A dialog opens "its own file" and closes it again: the catalog stays open.
    ASSERT_EQ(m_db.Open("", 0, 0), 1);
    // Each Open with an empty path adds one level, so the first Close only takes that level back
    // and the second really closes the file.
    m_db.Close();
    EXPECT_TRUE(m_db.IsDataBaseOpened());
    m_db.Close();
    EXPECT_FALSE(m_db.IsDataBaseOpened());
    // Closed, the empty path opens the remembered file again.
    ASSERT_EQ(m_db.Open("", 0, 0), 1);
    EXPECT_TRUE(m_db.IsDataBaseOpened());
}

// ---- properties and codes ------------------------------------------------------

TEST_F(CCatalogTest, PropertiesAndCodesSurviveReopening)
{
    // Quotes, an apostrophe and an umlaut test that stored properties and codes keep their text
    // exactly.
    m_db.m_strDateField = "Kaufdatum";
    m_db.m_cDateFormat = DateFree;
    m_db.m_strCDFields[4] = "Preis \"netto\"";
    m_db.m_cCDFieldTypes[4] = FieldCurrency;
    m_db.m_strTrackFields[0] = wxString::FromUTF8("Übergang");
    m_db.m_cTrackFieldTypes[0] = FieldYesNo;
    m_db.m_Codes[0] = "Ausgeliehen";
    // Codes 0 and 25 belong to the letters A and Z; the codes between stay empty.
    m_db.m_Codes[25] = "Zu's";
    ASSERT_TRUE(m_db.WriteDBProperties());
    ASSERT_TRUE(m_db.WriteAllCodes());
    m_db.Close();

    CDataBase other;
    ASSERT_EQ(other.Open(m_path, 0, 0), 1);
    ASSERT_TRUE(other.ReadAllTables());
    EXPECT_EQ(other.m_strDateField, "Kaufdatum");
    EXPECT_EQ(other.m_cDateFormat, DateFree);
    EXPECT_EQ(other.m_strCDFields[4], "Preis \"netto\"");
    EXPECT_EQ(other.m_cCDFieldTypes[4], FieldCurrency);
    EXPECT_EQ(other.m_strTrackFields[0], wxString::FromUTF8("Übergang"));
    EXPECT_EQ(other.m_cTrackFieldTypes[0], FieldYesNo);
    EXPECT_EQ(other.m_Codes[0], "Ausgeliehen");
    EXPECT_EQ(other.m_Codes[25], "Zu's");
    EXPECT_TRUE(other.m_Codes[1].empty());

    auto* frame = new wxFrame(nullptr, wxID_ANY, "codes");
    auto* box = new wxChoice(frame, wxID_ANY);
    // With 1 as the last argument the list starts with an empty entry; empty codes are left out,
    // so only A and Z follow, each keeping its letter as client data.
    other.AddCodesToComboBox(box, 1);
    ASSERT_EQ(box->GetCount(), 3u);
    EXPECT_EQ(box->GetString(0), "");
    EXPECT_EQ(box->GetString(1), "A: Ausgeliehen");
    EXPECT_EQ(box->GetString(2), "Z: Zu's");
    EXPECT_EQ(reinterpret_cast<intptr_t>(box->GetClientData(2)), 'Z');
    // A top-level wxWidgets window is destroyed with Destroy, and the choice goes with its frame.
    frame->Destroy();
}

// ---- dates -------------------------------------------------------------------------

TEST_F(CCatalogTest, DatesConvertAndCheckByFormat)
{
    struct
    {
        // Each case sets the format and checks validity; a valid date is stored as yyyymmdd,
        // yyyymm or yyyy, or as the text itself under DateFree, and an empty date is valid and
        // stays empty.
        uint8_t format;
        const char* shown;
        bool valid;
        const char* stored;
    } cases[] = {
        {DateDayMonthYear, "31.05.2001", true, "20010531"},
        {DateDayMonthYear, "1.2.1999", true, "19990201"},
        {DateDayMonthYear, "29.02.2001", false, ""},
        {DateDayMonthYear, "29.02.2000", true, "20000229"},
        {DateDayMonthYear, "2001-05-31", false, ""},
        {DateDayMonthYear, "", true, ""},
        {DateMonthYear, "05.2001", true, "200105"},
        {DateMonthYear, "13.2001", false, ""},
        {DateYear, "2001", true, "2001"},
        {DateYear, "01", false, ""},
        {DateFree, "Sommer '99", true, "Sommer '99"},
    };
    for (const auto& c : cases)
    {
        m_db.m_cDateFormat = c.format;
        EXPECT_EQ(m_db.DateCheckFormat(c.shown), c.valid) << c.shown;
        if (!c.valid)
            continue;
        wxString stored = m_db.DateLong2Short(c.shown);
        EXPECT_EQ(stored, c.stored) << c.shown;
        // For non-empty dates in a fixed format, showing the stored form and storing it again must
        // give the same text.
        if (*c.shown && c.format != DateFree)
        {
            EXPECT_EQ(m_db.DateLong2Short(m_db.DateShort2Long(stored)), stored);
        }
    }
    // Today's date ("yyyymmdd") shown in each format.
    m_db.m_cDateFormat = DateDayMonthYear;
    // A full stored date shown in a coarser format drops the parts that format lacks.
    EXPECT_EQ(m_db.DateShort2Long("20010531"), "31.05.2001");
    m_db.m_cDateFormat = DateMonthYear;
    EXPECT_EQ(m_db.DateShort2Long("20010531"), "05.2001");
    // The format string writes the year as JJJJ.
    EXPECT_EQ(m_db.GetDateFormatString(), "MM.JJJJ");
    m_db.m_cDateFormat = DateYear;
    EXPECT_EQ(m_db.DateShort2Long("20010531"), "2001");
}

TEST_F(CCatalogTest, SearchBoundsTakeTheFormatOrACoarserDateOfIt)
{
    struct
    {
        uint8_t format;
        const char* shown;
        bool valid;
    } cases[] = {
        {DateDayMonthYear, "31.05.2001", true},  {DateDayMonthYear, "05.2001", true},
        {DateDayMonthYear, "2001", true},        {DateDayMonthYear, "", true},
        {DateDayMonthYear, "99.99.9999", false}, {DateDayMonthYear, "31.04.2001", false},
        {DateDayMonthYear, "13.2001", false},    {DateDayMonthYear, "01", false},
        {DateDayMonthYear, "1.5.90", false},     {DateMonthYear, "05.2001", true},
        {DateMonthYear, "2001", true},           {DateMonthYear, "1.5.2001", false},
        {DateMonthYear, "00.2001", false},       {DateYear, "2001", true},
        {DateYear, "05.2001", false},            {DateFree, "Sommer '99", true},
    };
    // As a search bound a date coarser than the format also counts, so 05.2001 and 2001 pass under
    // day-month-year, but a finer date does not, nor an impossible day, month 00 or 13, or a
    // two-digit year.
    for (const auto& c : cases)
    {
        m_db.m_cDateFormat = c.format;
        EXPECT_EQ(m_db.DateCheckSearchBound(c.shown), c.valid) << int(c.format) << " " << c.shown;
    }
}

// ---- categories and media -------------------------------------------------------

TEST_F(CCatalogTest, CategoriesAddRenameSwapDeleteWithReplacement)
{
    // Starting with no categories makes the indexes below predictable.
    ASSERT_TRUE(m_db.DeleteAllCategories());
    EXPECT_EQ(m_db.GetCategoryCount(), 0);
    for (const char* name : {"Rock", "Pop", "Klassik"})
        ASSERT_TRUE(m_db.AddCategory(wxString::FromUTF8(name)));
    EXPECT_EQ(m_db.GetCategoryCount(), 3);
    // Lookups ignore case and give 0 for an unknown name.
    EXPECT_EQ(m_db.GetIDFromCategory("pop"), m_db.m_CategoryIDs[1]); // case ignored
    EXPECT_EQ(m_db.GetIDFromCategory("Jazz"), 0);

    // SwapCategories(i) swaps entry i with entry i + 1, so 0 moves Pop to the front, and 2, the
    // last index, has no partner.
    ASSERT_TRUE(m_db.SwapCategories(0));
    EXPECT_EQ(m_db.m_CategoryNames[0], "Pop");
    EXPECT_FALSE(m_db.SwapCategories(2)); // no entry after the last
    ASSERT_TRUE(m_db.UpdateCategory("Klassik", "Klassik & Oper"));

    // A second connection reads the new order and the renamed entry back from the file.
    CDataBase again;
    ASSERT_EQ(again.Open(m_path, 0, 0), 1);
    ASSERT_TRUE(again.ReadAllCategories());
    ASSERT_EQ(again.m_CategoryNames.size(), 3u);
    EXPECT_EQ(again.m_CategoryNames[0], "Pop");
    EXPECT_EQ(again.m_CategoryNames[1], "Rock");
    EXPECT_EQ(again.m_CategoryNames[2], "Klassik & Oper");

    // A CD of the deleted category moves to the replacement.
    long rock = m_db.GetIDFromCategory("Rock"), pop = m_db.GetIDFromCategory("Pop");
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (szTitel, IDKategorie) VALUES ('x', ?)", DbValues(rock)));
    // With one CD in the table, the Count below reads its IDKategorie, which must now be Pop's id.
    ASSERT_TRUE(m_db.DeleteCategory("Rock", "Pop", 1));
    EXPECT_EQ(m_db.GetIDFromCategory("Rock"), 0);
    EXPECT_EQ(Count("SELECT IDKategorie FROM CD"), pop);
    EXPECT_EQ(m_db.GetCategoryCount(), 3); // the caller moves the lists itself

    // Creating an existing name succeeds without adding a second row.
    EXPECT_TRUE(m_db.CreateCategory("Jazz", 1));
    EXPECT_TRUE(m_db.CreateCategory("Jazz", 1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kategorie WHERE szKategorie = 'Jazz'"), 1);
    EXPECT_FALSE(m_db.CreateCategory("Blues", 0));
}

TEST_F(CCatalogTest, MediaKeepTheirListsCurrent)
{
    size_t before = m_db.m_MediaNames.size();
    ASSERT_TRUE(m_db.AddMedium("CD-R"));
    ASSERT_TRUE(m_db.AddMedium("Kassette"));
    // EditMedium renames in place, so MC stays the last entry of m_MediaNames.
    ASSERT_TRUE(m_db.EditMedium("Kassette", "MC"));
    EXPECT_EQ(m_db.m_MediaNames.back(), "MC");
    // Swapping at the first added index exchanges CD-R and MC.
    ASSERT_TRUE(m_db.SwapMedium(static_cast<int>(before)));
    EXPECT_EQ(m_db.m_MediaNames[before], "MC");
    long mc = m_db.GetIDFromMedium("MC");
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (szTitel, IDMedium) VALUES ('x', ?)", DbValues(mc)));
    // Deleting a medium in use sets the CD's IDMedium to 0 and removes the name, leaving one of
    // the two added; a second delete finds nothing and fails.
    ASSERT_TRUE(m_db.DeleteMedium("MC"));
    EXPECT_EQ(m_db.m_MediaNames.size(), before + 1);
    EXPECT_EQ(Count("SELECT IDMedium FROM CD"), 0);
    EXPECT_EQ(m_db.GetMediumFromID(mc), "");
    EXPECT_FALSE(m_db.DeleteMedium("MC"));
}

// ---- names and lookups ----------------------------------------------------------

TEST_F(CCatalogTest, ArtistsAndSetsAreCreatedOnceAndFoundByPrefix)
{
    bool created = false;
    // created reports a new row; a second lookup in other case, umlaut included, finds the same
    // artist.
    long id = m_db.GetIDFromArtist(wxString::FromUTF8("Die Ärzte"), &created);
    EXPECT_NE(id, 0);
    EXPECT_TRUE(created);
    EXPECT_EQ(m_db.GetIDFromArtist(wxString::FromUTF8("DIE ÄRZTE"), &created), id);
    EXPECT_FALSE(created);
    // Equal by the German rule, but a different name: a second artist.
    EXPECT_NE(m_db.GetIDFromArtist("Die Aerzte"), id);
    // This name holds an apostrophe and double quotes, so the prefix search below must take them
    // as plain text.
    m_db.GetIDFromArtist("O'Connor \"Sinead\"");

    wxString full;
    // FindArtist returns the number of matches and gives the full name of a single match; the
    // prefix ignores case.
    EXPECT_EQ(m_db.FindArtist(wxString::FromUTF8("die ä"), full), 1);
    EXPECT_EQ(full, wxString::FromUTF8("Die Ärzte"));
    EXPECT_EQ(m_db.FindArtist("O'C", full), 1);
    EXPECT_EQ(full, "O'Connor \"Sinead\"");
    // A percent sign matches only itself, not every name.
    EXPECT_EQ(m_db.FindArtist("%", full), 0);
    EXPECT_EQ(m_db.FindArtist("Zz", full), 0);

    // An empty set name gives 0 instead of creating a set.
    EXPECT_EQ(m_db.GetIDFromCDSet(""), 0);
    long set = m_db.GetIDFromCDSet("Box", &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(m_db.GetIDFromCDSet("Box", &created), set);
    EXPECT_FALSE(created);
}

TEST_F(CCatalogTest, SortingAndLikeFollowTheGermanRule)
{
    for (const char* name : {"Zappa", "Mueller", "Ärzte", "muff", "Müller", "Abba"})
        m_db.GetIDFromArtist(wxString::FromUTF8(name));
    wxString order;
    CDbStatement st(m_db.GetConnection(), "SELECT szArtistName FROM Artist ORDER BY szArtistName");
    while (st.Step())
        order += st.GetText(0) + ",";
    // Ä sorts like Ae and ü like ue, and case is ignored, so Mueller and Müller sit together
    // before muff, and LIKE 'mue%' matches both.
    EXPECT_EQ(order, wxString::FromUTF8("Abba,Ärzte,Mueller,Müller,muff,Zappa,"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Artist WHERE szArtistName LIKE 'mue%'"), 2);
}

TEST_F(CCatalogTest, StatementsTakeOutsideTextOnlyAsParameters)
{
    // Spliced into the SQL, this text would end the statement and delete Master; bound as a
    // parameter it is stored and found unchanged, and Master keeps its one row.
    const wxString evil = "x'); DELETE FROM Master; --";
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES (?)", DbValues(evil)));
    bool found = false;
    EXPECT_EQ(m_db.Abfrage("SELECT szCDSetName FROM CDSet WHERE szCDSetName = ?", DbValues(evil), &found), evil);
    EXPECT_TRUE(found);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Master"), 1);
    // A query that returns no row sets found to false, and an unknown table makes ExecuteSQL
    // return false.
    m_db.Abfrage("SELECT szCDSetName FROM CDSet WHERE IDCDSet = -1", &found);
    EXPECT_FALSE(found);
    EXPECT_FALSE(m_db.ExecuteSQL("SELECT * FROM NoSuchTable"));
}

TEST_F(CCatalogTest, CallerTransactionsCommitAndRollBack)
{
    ASSERT_TRUE(m_db.BeginTransaction());
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES ('gone')"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet"), 1);
    // The rollback drops the row that was never committed.
    m_db.RollbackTransaction();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet"), 0);

    ASSERT_TRUE(m_db.BeginTransaction());
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES ('kept')"));
    ASSERT_TRUE(m_db.CommitTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CDSet"), 1);
    // Committing with no transaction open fails.
    EXPECT_FALSE(m_db.CommitTransaction());
}

TEST_F(CCatalogTest, FieldNamesUseCaptionsForUserFields)
{
    int width = 0;
    // The field number picks the caption: 6 has a fixed title, 50 takes the text set in
    // m_strCDFields[0], 151 gets a numbered default only when the last argument is 1, and 8 uses
    // m_strDateField; width comes back positive.
    EXPECT_EQ(m_db.GetFieldName(6, &width, 1), "CD title");
    EXPECT_GT(width, 0);
    m_db.m_strCDFields[0] = "Preis";
    EXPECT_EQ(m_db.GetFieldName(50, &width, 1), "Preis");
    EXPECT_EQ(m_db.GetFieldName(151, &width, 1), "Track field 2");
    EXPECT_EQ(m_db.GetFieldName(151, &width, 0), "");
    m_db.m_strDateField = "Kaufdatum";
    EXPECT_EQ(m_db.GetFieldName(8, nullptr, 1), "Kaufdatum");
}

}  // namespace MEL_FILE_LOCAL
