/*
 * Checks the label format reader against text held in memory: how the tokenizer splits words,
 * quotes and blank lines, the keywords it accepts in any letter case, which brands and templates
 * it drops when they are incomplete, and the format file found beside the program. Parse and
 * Tokens wrap a string in a stream, so no case needs a file. Positions that the text does not give
 * are expected to read as -1.
 */
#include "CoverFormatReader.h"
#include "CoverLayout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace MEL_FILE_LOCAL {

namespace
{
// Reads all brands from the text. The cases below expect an incomplete brand to be missing from
// the result, not reported.
std::vector<CCoverLabelFormat> Parse(const std::string& text)
{
    std::istringstream in(text);
    return CCoverFormatReader::Read(in);
}

std::vector<wxString> Tokens(const std::string& text)
{
    std::istringstream in(text);
    CCoverFormatTokenizer tokens(in);
    std::vector<wxString> result;
    // Pulls tokens until Next yields an empty optional, which ends the input. An empty string is a
    // real token that stands for a blank line.
    while (std::optional<wxString> token = tokens.Next())
        result.push_back(*token);
    return result;
}
} // namespace

TEST(CoverFormatTokenizer, SplitsQuotesAndEmptyLines)
{
    // Tabs and spaces both separate words. The blank line between b and the quoted words gives the
    // empty token, and a closed pair of quotes is stripped.
    EXPECT_EQ(Tokens("a \t b\n\n  \"two words\" x"), (std::vector<wxString>{"a", "b", "", "two words", "x"}));
    // A quote needs two characters before it can close.
    EXPECT_EQ(Tokens("\"A\"\n\"AB\""), (std::vector<wxString>{"\"A\"", "AB"}));
    // The quote after the backslash does not close the token, and the backslash stays in the
    // result.
    EXPECT_EQ(Tokens("\"a\\\"b\" c"), (std::vector<wxString>{"a\\\"b", "c"}));
    // An opening quote that is never closed on its line falls back to plain splitting. The quote
    // stays on the first word, and the carriage return is not part of the last one.
    EXPECT_EQ(Tokens("\"open end\r\n"), (std::vector<wxString>{"\"open", "end"}));
}

TEST(CoverFormatReader, ReadsBrandsAndTemplates)
{
    // The mixed spellings show that keywords match in any letter case. Lx/Ly fill the label
    // position, Fx/Fy the front and Bx/By the back.
    auto formats = Parse("FORMAT ( Firma \"Avery Zweckform\"\n"
                         "  vorlage ( name L7676 Lx 465 LY 215 )\n"
                         "  Vorlage ( NAME \"C9660 Inlay\" fx 450 FY 165 Bx 295 By 1500 )\n"
                         ")\n"
                         "format ( firma Herma vorlage ( name 5115 Lx -3 Ly 12mm ) )\n");
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].m_strBrand, "Avery Zweckform");
    ASSERT_EQ(formats[0].m_Templates.size(), 2u);
    const CCoverLabelTemplate& label = formats[0].m_Templates[0];
    EXPECT_EQ(label.m_strName, "L7676");
    EXPECT_EQ(label.m_nLabelX, 465);
    EXPECT_EQ(label.m_nLabelY, 215);
    // L7676 sets only label keys, so its front position keeps the unset value -1.
    EXPECT_EQ(label.m_nFrontX, -1);
    const CCoverLabelTemplate& inlay = formats[0].m_Templates[1];
    EXPECT_EQ(inlay.m_strName, "C9660 Inlay");
    EXPECT_EQ((std::vector<int>{inlay.m_nFrontX, inlay.m_nFrontY, inlay.m_nBackX, inlay.m_nBackY}),
              (std::vector<int>{450, 165, 295, 1500}));
    // A negative position is kept as written.
    EXPECT_EQ(formats[1].m_Templates[0].m_nLabelX, -3);
    // The value 12mm reads as 12, because the letters after the leading number are ignored.
    EXPECT_EQ(formats[1].m_Templates[0].m_nLabelY, 12);
}

TEST(CoverFormatReader, DropsWhatIsIncomplete)
{
    struct
    {
        const char* what;
        const char* text;
        size_t brands;
    } cases[] = {
        {"brand without firma", "format ( vorlage ( name a Fx 1 ) )", 0},
        {"brand without a named template", "format ( firma B vorlage ( Fx 1 ) )", 0},
        {"parenthesis inside a token", "format( firma B vorlage ( name a ) )", 0},
        {"format without parenthesis", "format firma B vorlage ( name a ) )", 0},
        {"empty line before the brand name", "format ( firma\n\nB vorlage ( name a ) )", 0},
        {"brand open at the end", "format ( firma B vorlage ( name a )", 0},
        {"nested parentheses are skipped", "format ( firma B ( firma C ) vorlage ( name a ( x ) ) )", 1},
        {"tokens outside brands are skipped", "junk ( firma X ) format ( firma B vorlage ( name a ) )", 1},
        {"brand name on the next line", "format (\n firma\n B\n vorlage ( name a ) )", 1},
    };
    // Each case must yield the listed number of brands. A kept brand must be named B, so a C or X
    // brand leaking out of nested or outside parentheses would fail the check.
    for (const auto& c : cases)
    {
        auto formats = Parse(c.text);
        EXPECT_EQ(formats.size(), c.brands) << c.what;
        if (c.brands == 1)
        {
            EXPECT_EQ(formats[0].m_strBrand, "B") << c.what;
        }
    }
    // A template that is no number keeps its position.
    auto formats = Parse("format ( firma B vorlage ( name a Fx abc Fy 7 ) )");
    ASSERT_EQ(formats.size(), 1u);
    // Fx abc leaves the front X unset, while the Fy 7 after it is still read.
    EXPECT_EQ(formats[0].m_Templates[0].m_nFrontX, -1);
    EXPECT_EQ(formats[0].m_Templates[0].m_nFrontY, 7);
}

TEST(CoverFormatReader, ShippedFileListsEveryBrandWithPositionsOnThePage)
{
    CCoverLayout layout;
    ASSERT_TRUE(layout.LoadLabelFormats("coverfmt.def")); // tests run beside the program
    ASSERT_GE(layout.m_LabelFormats.size(), 4u);
    for (const CCoverLabelFormat& format : layout.m_LabelFormats)
    {
        ASSERT_FALSE(format.m_Templates.empty()) << format.m_strBrand;
        for (const CCoverLabelTemplate& sheet : format.m_Templates)
        {
            SCOPED_TRACE((format.m_strBrand + " " + sheet.m_strName).utf8_string());
            // Each template must place at least one of front, back or label.
            EXPECT_TRUE(sheet.m_nFrontX != -1 || sheet.m_nBackX != -1 || sheet.m_nLabelX != -1);
            if (sheet.m_nFrontX != -1)
            {
                // Each given position plus the fixed size of its part must stay within the page,
                // so no template pushes a part off the sheet.
                EXPECT_LE(sheet.m_nFrontX + CCoverLayout::kFrontSize, CCoverLayout::kPageWidth);
            }
            if (sheet.m_nBackX != -1)
            {
                EXPECT_LE(sheet.m_nBackX + CCoverLayout::kBackWidth, CCoverLayout::kPageWidth);
            }
            if (sheet.m_nBackY != -1)
            {
                EXPECT_LE(sheet.m_nBackY + CCoverLayout::kBackHeight, CCoverLayout::kPageHeight);
            }
            if (sheet.m_nLabelY != -1)
            {
                EXPECT_LE(sheet.m_nLabelY + CCoverLayout::kLabelSize, CCoverLayout::kPageHeight);
            }
        }
    }
    // A missing file makes the load fail and empties the list loaded before it.
    EXPECT_FALSE(layout.LoadLabelFormats("no-such-file.def"));
    EXPECT_TRUE(layout.m_LabelFormats.empty());
}

}  // namespace MEL_FILE_LOCAL
