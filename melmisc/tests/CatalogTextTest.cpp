/*
 * Tests the catalog's caption helpers, toolbar button records, SQL quoting, the German-aware
 * comparison and SQLite collation, and the wildcard matcher. The fixture points the fake app
 * services at its own CConfig and at the English string table. It also builds a frame with two
 * static texts that the tests relabel. Destroying the frame at the end also frees every control a
 * test creates as its child.
 */
#include "CatalogText.h"
#include "Config.h"
#include "GermanCompare.h"
#include "Wildmat.h"

#include "FakeAppServices.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace MEL_FILE_LOCAL {

namespace
{
class CatalogTextTest : public testing::Test
{
protected:
    CatalogTextTest()
    {
        m_app.config = &m_config;
        // false selects the English table. One test later swaps in the German one to check that
        // the captions follow it.
        m_app.strings = [](unsigned id) { return CStringTable::Get(id, false); };
        m_frame = new wxFrame(nullptr, wxID_ANY, "catalog");
        m_first = new wxStaticText(m_frame, wxID_ANY, "");
        m_second = new wxStaticText(m_frame, wxID_ANY, "");
    }
    // Destroy rather than delete. The controls the tests create are children of the frame and go
    // with it.
    ~CatalogTextTest() override { m_frame->Destroy(); }

    CConfig m_config;
    CFakeAppServices m_app;
    wxFrame* m_frame;
    wxStaticText* m_first;
    wxStaticText* m_second;
};
} // namespace

TEST_F(CatalogTextTest, TitleCaptionsFollowTheSamplerRule)
{
    struct SCase
    {
        bool sampler;
        int useText;
        const char* first;
        const char* second;
        bool firstEnabled;
    };
    // Only a sampler with m_SamplerUseText 0 turns the captions into "Title 1:" and "Title 2:". A
    // sampler that uses a text keeps "Artist:" but disables the first caption.
    const SCase cases[] = {
        {true, 1, "Artist:", "Title:", false},
        {true, 0, "Title 1:", "Title 2:", true},
        {false, 1, "Artist:", "Title:", true},
        {false, 0, "Artist:", "Title:", true},
    };
    for (const SCase& c : cases)
    {
        // Names the sampler flag and useText of the failing row in the output.
        SCOPED_TRACE(testing::Message() << c.sampler << c.useText);
        m_config.m_SamplerUseText = c.useText;
        SetCDTitleText(c.sampler, m_first, m_second);
        EXPECT_EQ(m_first->GetLabel(), c.first);
        EXPECT_EQ(m_second->GetLabel(), c.second);
        EXPECT_EQ(m_first->IsThisEnabled(), c.firstEnabled);
    }
    // The captions are looked up at each call, so after swapping in the German table the same call
    // gives the German label.
    m_app.strings = [](unsigned id) { return CStringTable::Get(id, true); };
    m_config.m_SamplerUseText = 0;
    SetCDTitleText(true, m_first, m_second);
    EXPECT_EQ(m_first->GetLabel(), "Titel 1:");
}

TEST_F(CatalogTextTest, SamplerChoiceAndUserFields)
{
    auto* choice = new wxChoice(m_frame, wxID_ANY);
    FillCDSamplerComboBox(choice);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0), "No");
    EXPECT_EQ(choice->GetString(1), "Yes");

    auto* edit = new wxTextCtrl(m_frame, wxID_ANY);
    SetUserFieldControlText(m_first, edit, "Label");
    EXPECT_EQ(m_first->GetLabel(), "Label:");
    EXPECT_TRUE(m_first->IsThisEnabled());
    // An empty caption shows "<undefined>" and disables both the label and its edit control.
    SetUserFieldControlText(m_first, edit, "");
    EXPECT_EQ(m_first->GetLabel(), "<undefined>");
    EXPECT_FALSE(m_first->IsThisEnabled());
    EXPECT_FALSE(edit->IsThisEnabled());
    SetUserFieldControlText(m_first, edit, "Label"); // nothing is enabled again
    EXPECT_FALSE(m_first->IsThisEnabled());
    // A null edit control is accepted; only the label is disabled.
    SetUserFieldControlText(m_second, nullptr, "");
    EXPECT_FALSE(m_second->IsThisEnabled());
}

TEST(CatalogText, ButtonRecordsAndSqlQuoting)
{
    SToolBarButton button;
    // Presetting every bit shows that FillButtonStruct replaces the state rather than adding to
    // it.
    button.state = 0xFF;
    FillButtonStruct(&button, 3, 5001, false);
    EXPECT_EQ(button.bitmap, 3);
    EXPECT_EQ(button.command, 5001);
    EXPECT_EQ(button.state, SToolBarButton::kEnabled);
    EXPECT_EQ(button.style, SToolBarButton::kButton);
    // The last argument makes a separator, and its state carries kWrap besides kEnabled.
    FillButtonStruct(&button, 0, 0, true);
    EXPECT_EQ(button.state, SToolBarButton::kEnabled | SToolBarButton::kWrap);
    EXPECT_EQ(button.style, SToolBarButton::kSeparator);

    wxString title = "The \"Best\" of";
    // Quotes are doubled in place, as SQL string literals need.
    SqlPrepare(title);
    EXPECT_EQ(title, "The \"\"Best\"\" of");
}

TEST(GermanCompareTest, ExpandsUmlautsAndIgnoresCase)
{
    // Converts from UTF-8, so each umlaut arrives as one character and not as the bytes of the
    // source encoding.
    auto u = [](const char* text) { return wxString::FromUTF8(text); };
    EXPECT_EQ(German_stricmp(u("Bücher"), "BUECHER"), 0);
    EXPECT_EQ(German_stricmp(u("Straße"), "strasse"), 0);
    EXPECT_EQ(German_stricmp(u("ÄÖÜ"), "aeoeue"), 0);
    EXPECT_LT(German_stricmp(u("Äpfel"), "Affe"), 0); // "AEPFEL" before "AFFE"
    // "Müller" expands to the same letters as the start of "Mueller Band", so the shorter text
    // sorts first.
    EXPECT_LT(German_stricmp(u("Müller"), "Mueller Band"), 0);
    EXPECT_LT(German_stricmp("abc", "ABD"), 0);
    EXPECT_GT(German_stricmp("b", "A"), 0);
    EXPECT_LT(German_stricmp("", "a"), 0);
}

TEST(GermanCompareTest, OrdersCatalogQueries)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The collation has to be registered on this connection before a statement can name it in
    // COLLATE.
    ASSERT_EQ(RegisterGermanCollation(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Artist(Name TEXT);"
                           "INSERT INTO Artist VALUES('Zappa'),('\xC3\x84rzte'),('Adler'),('aerosmith'),('Ofra');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    std::string query = "SELECT Name FROM Artist ORDER BY Name COLLATE ";
    query.append(kGermanCollationName);
    ASSERT_EQ(sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr), SQLITE_OK);
    std::vector<wxString> names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.push_back(wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Case is ignored and "Ä" counts as "AE": "Adler" comes before "aerosmith" (D before E), and
    // "AERZTE" comes after "AEROSMITH" (O before Z).
    EXPECT_EQ(names, (std::vector<wxString>{"Adler", "aerosmith", wxString::FromUTF8("Ärzte"), "Ofra", "Zappa"}));
}

TEST(WildmatTest, MatchesShellPatterns)
{
    // Each row holds a text, a pattern and the expected result of wildmat.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"track05.wav", "*.wav", 1},
        {"Track05.WAV", "*.wav", 0},
        {"abc", "a?c", 1},
        {"ac", "a?c", 0},
        {"abc", "a[!b]c", 0},
        {"axc", "a[!b]c", 1},
        {"b", "[a-c]", 1},
        {"d", "[a-c]", 0},
        {"-", "[a-]", 1},
        {"anything", "", 1},
        {"", "", 1},
        {"", "*", 1},
        {"", "?", 0},
        {"abc", "abc*", 1},
        {"ab", "ab*c", 0},
        {"abc", "ab", 0},
        {"a*c", "a\\*c", 1},
        {"abc", "a\\*c", 0},
        {"abc", "a[bc", 0}, // no closing "]"
        {"a\\", "a\\", 0},  // trailing "\"
        {"track.tar.gz", "*.*.gz", 1},
        {"a", "a**", 1},
        {"ab", "a**b", 1},
        {"a", "a**b", 0},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*c", 0},
    };
    for (const auto& [text, pattern, result] : cases)
        EXPECT_EQ(wildmat(text, pattern), result) << text << " " << pattern;
    // Star matches the whole pattern against each tail of the text in turn. "abc" is a tail of
    // "xabc", and an empty text has no tail to try.
    EXPECT_EQ(Star("xabc", "abc"), 1);
    EXPECT_EQ(Star("", "abc"), 0);
    EXPECT_EQ(Star("xabd", "abc"), 0);
}

}  // namespace MEL_FILE_LOCAL
