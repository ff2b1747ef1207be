#include "CellFormat.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
struct SCase
{
    int format;
    const char* typed;
    bool fits;
    const char* stored;
};

void PrintTo(const SCase& c, std::ostream* os)
{
    *os << "format " << c.format << " \"" << c.typed << "\"";
}

class CellFormatNormalizeTest : public testing::TestWithParam<SCase>
{
};

TEST_P(CellFormatNormalizeTest, StoresTheFormatsTextOrRefuses)
{
    const SCase& c = GetParam();
    SCellFormatTexts texts;
    texts.yes = "Ja";
    texts.no = "Nein";
    texts.decimalSeparator = ',';
    wxString result = "untouched";
    EXPECT_EQ(c.fits, NormalizeCellText(c.format, wxString::FromUTF8(c.typed), texts, result));
    EXPECT_EQ(wxString::FromUTF8(c.fits ? c.stored : "untouched"), result);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CellFormatNormalizeTest,
    testing::Values(
        // Text keeps everything, blanks included.
        SCase{CELL_FORMAT_TEXT, " any text ", true, " any text "},
        // Empty or blank input clears a cell of every format.
        SCase{CELL_FORMAT_DATE, "   ", true, ""}, SCase{CELL_FORMAT_NUMBER, "", true, ""},
        // Numbers: one separator of either kind, written with the program's.
        SCase{CELL_FORMAT_NUMBER, " 12.5 ", true, "12,5"}, SCase{CELL_FORMAT_NUMBER, "+7", true, "7"},
        SCase{CELL_FORMAT_NUMBER, "-,5", true, "-0,5"}, SCase{CELL_FORMAT_NUMBER, "1.234,5", false, ""},
        SCase{CELL_FORMAT_NUMBER, "12a", false, ""}, SCase{CELL_FORMAT_NUMBER, "-", false, ""},
        // Currency: two decimals, rounded half away from zero without binary fractions.
        SCase{CELL_FORMAT_CURRENCY, "12", true, "12,00"}, SCase{CELL_FORMAT_CURRENCY, "0.125", true, "0,13"},
        SCase{CELL_FORMAT_CURRENCY, "-2,994", true, "-2,99"}, SCase{CELL_FORMAT_CURRENCY, "9.995", true, "10,00"},
        SCase{CELL_FORMAT_CURRENCY, "-0.001", true, "0,00"}, SCase{CELL_FORMAT_CURRENCY, "007.1", true, "7,10"},
        SCase{CELL_FORMAT_CURRENCY, "1234567890123456", false, ""},
        // Yes/no in either language, as the program's words.
        SCase{CELL_FORMAT_YESNO, "yes", true, "Ja"}, SCase{CELL_FORMAT_YESNO, "J", true, "Ja"},
        SCase{CELL_FORMAT_YESNO, "1", true, "Ja"}, SCase{CELL_FORMAT_YESNO, "NEIN", true, "Nein"},
        SCase{CELL_FORMAT_YESNO, "no", true, "Nein"}, SCase{CELL_FORMAT_YESNO, "maybe", false, ""},
        // Dates: existing days only, four-digit years, any of three separators.
        SCase{CELL_FORMAT_DATE, "1.2.2001", true, "01.02.2001"},
        SCase{CELL_FORMAT_DATE, "29/02/2024", true, "29.02.2024"}, SCase{CELL_FORMAT_DATE, "29-02-2023", false, ""},
        SCase{CELL_FORMAT_DATE, "31.04.2001", false, ""}, SCase{CELL_FORMAT_DATE, "1.13.2001", false, ""},
        SCase{CELL_FORMAT_DATE, "1.2.01", false, ""}, SCase{CELL_FORMAT_DATE, "1.2", false, ""},
        SCase{CELL_FORMAT_DATE, "0.1.2001", false, ""},
        // An unknown format behaves as text.
        SCase{9, "x", true, "x"}));

TEST(CellFormatCharTest, FiltersOnlyNumberAndDateCells)
{
    EXPECT_TRUE(IsCellFormatChar(CELL_FORMAT_NUMBER, '7'));
    EXPECT_TRUE(IsCellFormatChar(CELL_FORMAT_CURRENCY, ','));
    EXPECT_FALSE(IsCellFormatChar(CELL_FORMAT_NUMBER, 'e'));
    EXPECT_FALSE(IsCellFormatChar(CELL_FORMAT_CURRENCY, 'x'));
    EXPECT_TRUE(IsCellFormatChar(CELL_FORMAT_DATE, '/'));
    EXPECT_FALSE(IsCellFormatChar(CELL_FORMAT_DATE, 'a'));
    EXPECT_TRUE(IsCellFormatChar(CELL_FORMAT_YESNO, 'j'));
    EXPECT_TRUE(IsCellFormatChar(CELL_FORMAT_TEXT, '%'));
}
} // namespace

}  // namespace MEL_FILE_LOCAL
