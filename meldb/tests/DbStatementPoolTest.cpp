#include "DbConnection.h"
#include "DbStatement.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CDbStatementPoolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.OpenOrCreate(":memory:"));
        ASSERT_TRUE(m_db.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER);"
                              "INSERT INTO t (name, n) VALUES ('a', 1), ('b', 2), ('c', 3);"));
    }

    // The statements the connection holds prepared, idle or in use.
    int PreparedCount() const
    {
        int count = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(m_db.Handle(), nullptr); st; st = sqlite3_next_stmt(m_db.Handle(), st))
            ++count;
        return count;
    }

    CDbConnection m_db;
};

const char* const kByMinimum = "SELECT name FROM t WHERE n >= ? ORDER BY n";
} // namespace

TEST_F(CDbStatementPoolTest, AStatementIsPreparedOnceAndComesBackFresh)
{
    for (int i = 0; i < 50; ++i)
    {
        CDbStatement st = m_db.Statement(kByMinimum);
        ASSERT_TRUE(st.Bind(DbValues(2)));
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.GetText(0), "b");
        // Left in the middle of its rows, with a value bound.
    }
    EXPECT_EQ(PreparedCount(), 1);

    // Back from the pool it starts at its first row and has nothing bound.
    CDbStatement st = m_db.Statement(kByMinimum);
    EXPECT_FALSE(st.Step()); // n >= NULL holds for no row
    EXPECT_FALSE(st.Failed());
}

TEST_F(CDbStatementPoolTest, StatementsInUseAreNeverSharedBetweenTwoUsers)
{
    CDbStatement outer = m_db.Statement(kByMinimum);
    ASSERT_TRUE(outer.Bind(DbValues(1)));
    wxString names;
    while (outer.Step())
    {
        names += outer.GetText(0);
        // A lookup of the same text while the outer walk runs gets its own statement.
        CDbStatement inner = m_db.Statement(kByMinimum);
        ASSERT_TRUE(inner.Bind(DbValues(3)));
        ASSERT_TRUE(inner.Step());
        EXPECT_EQ(inner.GetText(0), "c");
    }
    EXPECT_EQ(names, "abc");
    EXPECT_EQ(PreparedCount(), 2);
}

TEST_F(CDbStatementPoolTest, ThePoolStaysBoundedAndEndsWithTheConnection)
{
    for (int i = 0; i < 300; ++i)
    {
        CDbStatement st = m_db.Statement(wxString::Format("SELECT %d", i));
        ASSERT_TRUE(st.Step());
    }
    EXPECT_LT(PreparedCount(), 150);

    // A statement that outlives its connection's pool simply finalizes.
    CDbStatement left = m_db.Statement(kByMinimum);
    m_db.Close();
    EXPECT_FALSE(m_db.Statement(kByMinimum).IsValid());
}

TEST_F(CDbStatementPoolTest, ColumnMapFindsColumnsByNameAndKeepsThemForTheStatement)
{
    {
        CDbStatement st = m_db.Statement("SELECT n, name FROM t");
        EXPECT_EQ(st.ColumnMap({"name", "id", "N"}), (std::vector<int>{1, -1, 0}));
    }
    CDbStatement again = m_db.Statement("SELECT n, name FROM t");
    EXPECT_EQ(again.ColumnMap({"name", "id", "N"}), (std::vector<int>{1, -1, 0}));
    EXPECT_EQ(again.ColumnMap({"n"}), (std::vector<int>{0}));
}

}  // namespace MEL_FILE_LOCAL
