/*
 * Checks the template choice that edits a layout's print positions. Each test builds a
 * CCoverTemplateChoice over a layout it owns and reads that layout's fields back, so the choice
 * writes straight into the layout it was given. The tests cover how values are shown, how typed
 * text is rounded and kept in range, how a brand or template moves the areas it sets, and how
 * stored indexes outside their lists fall back.
 */
#include "CoverTemplateChoice.h"
#include "CoverLayout.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// One brand, "Maker", with two templates: the first assigns only the front position and the second
// only the label position, so a test can see which fields a template leaves alone.
CCoverLayout LayoutWithTemplates()
{
    CCoverLayout layout;
    CCoverLabelFormat brand;
    brand.m_strBrand = "Maker";
    CCoverLabelTemplate frontOnly;
    frontOnly.m_strName = "front";
    frontOnly.m_nFrontX = 500;
    frontOnly.m_nFrontY = 200;
    CCoverLabelTemplate label;
    label.m_strName = "label";
    label.m_nLabelX = 470;
    label.m_nLabelY = 1600;
    brand.m_Templates = {frontOnly, label};
    layout.m_LabelFormats = {brand};
    return layout;
}

// Eight typed strings in the order ReadValues takes them; only the first, the front's X, varies.
CCoverTemplateChoice::Values Typed(const char* frontX)
{
    return {frontX, "12.80", "3.6", "1", "4.6", "1", "0", "0"};
}
} // namespace

TEST(CoverTemplateChoice, ShowsCentimetresWithTwoDecimals)
{
    // Values are in tenths of a millimetre, so 360 is 3.60 cm, padded to two digits before the
    // point.
    EXPECT_EQ(CCoverTemplateChoice::FormatCentimetres(360), "03.60");
    EXPECT_EQ(CCoverTemplateChoice::FormatCentimetres(1280), "12.80");
    EXPECT_EQ(CCoverTemplateChoice::FormatCentimetres(0), "00.00");
}

TEST(CoverTemplateChoice, TypedValuesAreRoundedAndKeptOnThePage)
{
    CCoverLayout layout;
    CCoverTemplateChoice choice(layout);
    struct
    {
        const char* typed;
        int frontX;
    } cases[] = {{"25", 900}, {"-1", 0}, {"3.604", 360}, {"9", 900}, {"abc", 900}};
    for (auto c : cases)
    {
        choice.ReadValues(Typed(c.typed));
        EXPECT_EQ(layout.m_nFrontX, c.frontX) << c.typed;
    }
    // Every other field out of range: front Y 29 cm comes back 1770, back X 15 cm 590, back Y 20
    // cm 1790, label X 10 cm 920, label Y 1790, and the printer offsets 30 and -2 both come back
    // 0.
    choice.ReadValues({"1", "29", "15", "20", "10", "20", "30", "-2"});
    EXPECT_EQ(layout.m_nFrontY, 1770);
    EXPECT_EQ(layout.m_nBackX, 590); // the inlay with its spines stays on the page
    EXPECT_EQ(layout.m_nBackY, 1790);
    EXPECT_EQ(layout.m_nLabelX, 920);
    EXPECT_EQ(layout.m_nLabelY, 1790);
    EXPECT_EQ(layout.m_nPrinterOffsetX, 0);
    EXPECT_EQ(layout.m_nPrinterOffsetY, 0);
    // Back X 5.9 cm (590) is in range and kept; offsets of 0.5 and 0.3 cm become 50 and 30.
    choice.ReadValues({"1", "1", "5.9", "1", "1", "1", "0.5", "0.3"});
    EXPECT_EQ(layout.m_nBackX, 590);
    EXPECT_EQ(layout.m_nPrinterOffsetX, 50);
    EXPECT_EQ(layout.m_nPrinterOffsetY, 30);
}

TEST(CoverTemplateChoice, TemplateMovesOnlyTheAreasItSets)
{
    CCoverLayout layout = LayoutWithTemplates();
    CCoverTemplateChoice choice(layout);
    // Brand selection 0 is user-defined, so brand 1 is the first entry of m_LabelFormats.
    EXPECT_EQ(choice.GetBrandSelection(), 0); // user-defined by default
    EXPECT_TRUE(choice.ArePositionsEditable());
    EXPECT_TRUE(choice.GetTemplateNames().empty());

    // Choosing the brand applies its first template: the front moves to (500, 200), back X and
    // label X keep 360 and 460, and the positions lock.
    choice.SelectBrand(1);
    EXPECT_FALSE(choice.ArePositionsEditable());
    EXPECT_EQ(choice.GetTemplateNames(), (std::vector<wxString>{"front", "label"}));
    EXPECT_EQ(layout.m_nFrontX, 500);
    EXPECT_EQ(layout.m_nFrontY, 200);
    EXPECT_EQ(layout.m_nBackX, 360);
    EXPECT_EQ(layout.m_nLabelX, 460);

    // Template 1 sets the label's Y and leaves the front where template 0 put it.
    choice.SelectTemplate(1);
    EXPECT_EQ(layout.m_nTemplateIndex, 1);
    EXPECT_EQ(layout.m_nLabelY, 1600);
    EXPECT_EQ(layout.m_nFrontX, 500);

    // Back to user-defined: the positions stay and may be typed.
    choice.SelectBrand(0);
    EXPECT_EQ(layout.m_bUserDefined, 1);
    EXPECT_TRUE(choice.ArePositionsEditable());
    EXPECT_EQ(layout.m_nLabelY, 1600);
}

TEST(CoverTemplateChoice, StoredIndexesBeyondTheListFallBack)
{
    CCoverLayout layout = LayoutWithTemplates();
    layout.m_bUserDefined = 0;
    // A brand index past the list turns the layout back to user-defined; a template index past the
    // brand's list is reset to 0.
    layout.m_nBrandIndex = 3;
    CCoverTemplateChoice choice(layout);
    EXPECT_EQ(layout.m_bUserDefined, 1);
    EXPECT_EQ(choice.GetBrandSelection(), 0);

    layout.m_bUserDefined = 0;
    layout.m_nBrandIndex = 0;
    layout.m_nTemplateIndex = 7;
    CCoverTemplateChoice again(layout);
    EXPECT_EQ(layout.m_nTemplateIndex, 0);
    EXPECT_EQ(again.GetBrandSelection(), 1);
    EXPECT_EQ(again.GetTemplateSelection(), 0);
}

}  // namespace MEL_FILE_LOCAL
