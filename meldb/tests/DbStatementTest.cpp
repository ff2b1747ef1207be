#include "DbConnection.h"
#include "DbStatement.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(DbStatement, TextComesBackAsStoredWhateverItsLengthAndLetters)
{
    CDbConnection db;
    ASSERT_TRUE(db.OpenOrCreate(":memory:"));
    const wxString texts[] = {
        "",
        "Track 7 of 99",
        wxString::FromUTF8("Müller & Söhne – Straße"),
        wxString(300, 'x'),                                  // longer than the short-text path
        wxString(300, 'x') + wxString::FromUTF8("ß"),        // long and not ASCII
        wxString::FromUTF8("\xF0\x9F\x8E\xB5 note"),          // beyond the BMP
    };
    for (const wxString& text : texts)
    {
        CDbStatement st(db, "SELECT ?");
        ASSERT_TRUE(st.Bind(DbValues(text)));
        ASSERT_TRUE(st.Step());
        EXPECT_EQ(st.GetText(0), text) << text.utf8_string();
        // Stored as UTF-8 text, the empty one too (never NULL).
        CDbStatement stored(db, "SELECT typeof(?1), hex(?1)");
        ASSERT_TRUE(stored.Bind(DbValues(text)));
        ASSERT_TRUE(stored.Step());
        EXPECT_EQ(stored.GetText(0), "text");
        wxString hex;
        for (unsigned char c : text.utf8_string())
            hex += wxString::Format("%02X", c);
        EXPECT_EQ(stored.GetText(1), hex) << text.utf8_string();
    }
}

}  // namespace MEL_FILE_LOCAL
