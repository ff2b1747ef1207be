#include "FreeSql.h"
#include "CatalogFixture.h"
#include "SearchFixture.h"

#include <wx/filename.h>

#include <sqlite3.h>

namespace MEL_FILE_LOCAL {

TEST_F(CCatalogTest, FreeSqlRunsOneReadOnlyStatementAndRefusesAnythingElse)
{
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (szTitel, dwGesamtlaenge) VALUES ('x', 1500)"));
    wxString attached = m_dir.File("other.db");
    // Each case pairs a statement with the result Prepare must give; text after a semicolon is
    // refused even when it would not parse.
    struct SCase
    {
        wxString statement;
        CFreeSql::EResult result;
    };
    const SCase cases[] = {
        {"select * from cd", CFreeSql::Ready},
        {"   SELECT szTitel FROM CD;  -- done", CFreeSql::Ready},
        {"with t as (select 1 as n) select n from t", CFreeSql::Ready},
        {"", CFreeSql::Empty},
        {"  -- only a comment", CFreeSql::Empty},
        {"select 1; drop table CD", CFreeSql::MoreThanOne},
        {"select 1; select 2", CFreeSql::MoreThanOne},
        {"select 1; nonsense", CFreeSql::MoreThanOne},
        {"delete from CD", CFreeSql::NotReadOnly},
        {"update CD set szTitel = 'y'", CFreeSql::NotReadOnly},
        {"attach '" + attached + "' as other", CFreeSql::NotReadOnly},
        {"begin", CFreeSql::NotReadOnly},
        {"select * from nothing", CFreeSql::Error},
    };
    for (const SCase& c : cases)
    {
        CFreeSql sql;
        EXPECT_EQ(sql.Prepare(m_db, c.statement), c.result) << c.statement;
        // Error text is empty for Ready alone, so every refusal, Empty included, carries a
        // message.
        EXPECT_EQ(sql.GetErrorText().empty(), c.result == CFreeSql::Ready) << c.statement;
    }
    // Nothing of the refused statements ran.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE szTitel = 'x'"), 1);
    // Had the attach run, SQLite would have created other.db in the test directory.
    EXPECT_FALSE(wxFileName::FileExists(attached));

    CFreeSql sql;
    ASSERT_EQ(sql.Prepare(m_db, "select szTitel, dwGesamtlaenge, 2.5 as r, NULL as n from cd"), CFreeSql::Ready);
    ASSERT_EQ(sql.GetColumnCount(), 4);
    EXPECT_EQ(sql.GetColumnName(0), "szTitel");
    ASSERT_TRUE(sql.Step());
    EXPECT_EQ(sql.GetText(0), "x");
    EXPECT_EQ(sql.GetText(1), "1500");
    // Values come back as text: an integer as its digits, a real in exponent form with six
    // decimals, NULL as an empty string.
    EXPECT_EQ(sql.GetText(2), "2.500000e+00");
    EXPECT_EQ(sql.GetText(3), "");
    EXPECT_FALSE(sql.Step());
    EXPECT_FALSE(sql.Failed());
}

TEST_F(CCatalogTest, FreeSqlSamplesRunOnTheCatalog)
{
    for (const char* sample : kSqlSamples)
    {
        CFreeSql sql;
        EXPECT_EQ(sql.Prepare(m_db, sample), CFreeSql::Ready) << sample;
    }
}

TEST_F(CSearchTest, NothingAFreeStatementDoesReachesTheCatalogsConnection)
{
    Add(wxString::FromUTF8("Die Ärzte"), wxString::FromUTF8("Männer"), "Rock", "CD", 1000, "", "", "", "", "", {});
    // The process-wide heap limit before any free statement; each pass checks it is unchanged.
    const sqlite3_int64 heapLimit = sqlite3_hard_heap_limit64(-1);
    const char* statements[] = {
        "PRAGMA max_page_count=1",
        "PRAGMA locking_mode=EXCLUSIVE",
        "SELECT fts3_tokenizer('simple')",
        "SELECT fts3_tokenizer('simple', x'0000000000000000')",
        "SELECT load_extension('libnothing')",
        "PRAGMA query_only=1",
        "PRAGMA case_sensitive_like=1",
        "PRAGMA hard_heap_limit=1",
        "SELECT 1; PRAGMA query_only=1",
        "SELECT 1; PRAGMA case_sensitive_like=1",
        "SELECT * FROM pragma_hard_heap_limit(1)",
        "SELECT * FROM pragma_max_page_count(1)",
        "PRAGMA writable_schema=1",
    };
    CSelection german;
    german.m_strArtist = wxString::FromUTF8("ärzte");
    int n = 0;
    for (const char* statement : statements)
    {
        SCOPED_TRACE(statement);
        {
            CFreeSql sql;
            // Only a statement Prepare accepts is stepped to its end; refused ones never run.
            if (sql.Prepare(m_db, statement) == CFreeSql::Ready)
                while (sql.Step())
                {
                }
        }
        EXPECT_EQ(sqlite3_hard_heap_limit64(-1), heapLimit);
        // A write, and a search that needs the German LIKE, on the document's connection.
        EXPECT_TRUE(
            m_db.ExecuteSQL("INSERT INTO CDSet (szCDSetName) VALUES (?)", DbValues(wxString::Format("set %d", ++n))));
        EXPECT_EQ(Found(german), Titles{wxString::FromUTF8("Männer")});
        // Another connection still reads the file: no exclusive lock stays.
        CDataBase other;
        // Open returning 1 and the count matching every set inserted so far show that no exclusive
        // lock or page limit stayed on the file.
        EXPECT_EQ(other.Open(m_path, 1, 0), 1);
        EXPECT_EQ(other.AbfrageInt("SELECT COUNT(*) FROM CDSet WHERE szCDSetName LIKE 'set %'"), n);
    }
}

TEST_F(CCatalogTest, FreeSqlReadsAndCanBeStoppedInAnEndlessQuery)
{
    CFreeSql sql;
    ASSERT_EQ(sql.Prepare(m_db, "select group_concat(szTitel) from cd where upper(szTitel) like '%'"), CFreeSql::Ready);
    EXPECT_TRUE(sql.Step());
    // Preparing again on the same object replaces the first, already stepped statement.
    ASSERT_EQ(
        sql.Prepare(m_db, "with recursive r(n) as (select 1 union all select n + 1 from r) select count(*) from r"),
        CFreeSql::Ready);
    // Stop before the first Step of the endless count makes Step return false and leaves the
    // statement Failed.
    sql.Stop();
    EXPECT_FALSE(sql.Step());
    EXPECT_TRUE(sql.Failed());
}

}  // namespace MEL_FILE_LOCAL
