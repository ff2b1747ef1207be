#include "FreeSql.h"
#include "CatalogFixture.h"

#include <wx/filename.h>

TEST_F(CCatalogTest, FreeSqlRunsOneReadOnlyStatementAndRefusesAnythingElse)
{
    ASSERT_TRUE(m_db.ExecuteSQL("INSERT INTO CD (szTitel, dwGesamtlaenge) VALUES ('x', 1500)"));
    wxString attached = m_dir.File("other.db");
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
        EXPECT_EQ(sql.GetErrorText().empty(), c.result == CFreeSql::Ready) << c.statement;
    }
    // Nothing of the refused statements ran.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CD WHERE szTitel = 'x'"), 1);
    EXPECT_FALSE(wxFileName::FileExists(attached));

    CFreeSql sql;
    ASSERT_EQ(sql.Prepare(m_db, "select szTitel, dwGesamtlaenge, 2.5 as r, NULL as n from cd"), CFreeSql::Ready);
    ASSERT_EQ(sql.GetColumnCount(), 4);
    EXPECT_EQ(sql.GetColumnName(0), "szTitel");
    ASSERT_TRUE(sql.Step());
    EXPECT_EQ(sql.GetText(0), "x");
    EXPECT_EQ(sql.GetText(1), "1500");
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
