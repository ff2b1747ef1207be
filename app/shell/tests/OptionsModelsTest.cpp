/*
 * Tests the option pages' models without any windows. Each model loads from a `CConfig` (or edits
 * a `CCDArchive` in place), exposes plain fields and enable-state queries, and stores back. Static
 * helpers convert between text and numbers. The cases pin down the clamping, parsing and bit-mask
 * rules that the pages rely on.
 */
#include "CDArchive.h"
#include "Config.h"
#include "PlugInInformation.h"
#include "shell/options/CDArchiveListModel.h"
#include "shell/options/OptCDPlayerModel.h"
#include "shell/options/OptColorsModel.h"
#include "shell/options/OptDatabaseModel.h"
#include "shell/options/OptMiscModel.h"
#include "shell/options/OptSymbolModel.h"
#include "shell/options/OptionsPlugInsPage.h"
#include "shell/options/OptionsSoundsModel.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace MEL_FILE_LOCAL {

// The intro position is one step ahead of the stored seconds. Position 0 shows "Center" and stores
// -1, and position 31 shows "00:30" and stores 30.
TEST(OptCDPlayerModelTest, IntroStartFollowsTheUpDownPositionAndTheTypedTime)
{
    CShellTestApp app;
    CConfig config;
    // -1 is the stored value that loads as position 0.
    config.m_IntroStart = -1;
    COptCDPlayerModel model;
    model.Load(config);
    EXPECT_EQ(model.m_IntroPosition, 0);
    EXPECT_EQ(model.m_IntroText, "Center");
    EXPECT_EQ(model.IntroStartToStore(), -1);

    model.SetIntroPosition(31);
    EXPECT_EQ(model.m_IntroText, "00:30");
    model.Store(config);
    EXPECT_EQ(config.m_IntroStart, 30);

    // Typed text wins over the position when storing. "m:ss" and plain seconds are both read, a
    // time past the top ("5:00", 300 s) is held at 120, and unparsable or empty text stores 0.
    struct
    {
        const char* typed;
        int stored;
    } const cases[] = {{"1:15", 75}, {"45", 45}, {"5:00", 120}, {"junk", 0}, {"", 0}};
    for (const auto& c : cases)
    {
        model.m_IntroText = c.typed;
        EXPECT_EQ(model.IntroStartToStore(), c.stored) << c.typed;
    }
}

// Intro seconds are held to 1..90 both ways. 500 loads as 90 and 0 stores as 1.
TEST(OptCDPlayerModelTest, IntroSecondsStayWithinTheirRange)
{
    CConfig config;
    config.m_IntroSeconds = 500;
    COptCDPlayerModel model;
    model.Load(config);
    EXPECT_EQ(model.m_IntroSeconds, 90);
    model.m_IntroSeconds = 0;
    model.Store(config);
    EXPECT_EQ(config.m_IntroSeconds, 1);
}

// 0 stands for no limit and shows as "Unbegrenzt". Text that is not wholly a number, or that
// overflows, reads back as that same 0 rather than a partial or wrapped value.
TEST(OptDatabaseModelTest, MaxShowCDsTextAndNumber)
{
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsText(0), "Unbegrenzt");
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsText(500), "500");
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsFromText("250"), 250);
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsFromText("Unbegrenzt"), 0);
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsFromText("12abc"), 0);
    EXPECT_EQ(COptDatabaseModel::MaxShowCDsFromText("99999999999"), 0);
}

// The enable queries read the model's current fields, not the loaded config. Changing the fields
// alone flips them.
TEST(OptDatabaseModelTest, DirectoryAndSamplerTextFollowTheirBoxes)
{
    CConfig config;
    config.m_AutoBackup = 0;
    config.m_SamplerUseText = 1;
    COptDatabaseModel model;
    model.Load(config);
    EXPECT_FALSE(model.IsBackupDirectoryEnabled());
    EXPECT_TRUE(model.IsSamplerTextEnabled());
    model.m_AutoBackup = true;
    model.m_SamplerUseText = false;
    EXPECT_TRUE(model.IsBackupDirectoryEnabled());
    EXPECT_FALSE(model.IsSamplerTextEnabled());
}

// `AutoPlayChange` compares the model against the config as it is now. Unchanged gives nothing to
// do, off asks for the default back, and on again after storing asks to register.
TEST(OptMiscModelTest, AutoPlayChangeAndTheRecordPathStaysAlone)
{
    CConfig config;
    // `Store` must leave the record path untouched, since the page only edits the cover path.
    config.m_DefaultRecordPath = "/music/recorded";
    config.m_AutoPlay = 1;
    COptMiscModel model;
    model.Load(config);
    EXPECT_TRUE(COptMiscModel::AsksBeforeAutoPlayOff(config));
    EXPECT_EQ(model.AutoPlayChange(config), COptMiscModel::kAutoPlayUnchanged);
    model.m_AutoPlay = false;
    EXPECT_EQ(model.AutoPlayChange(config), COptMiscModel::kAutoPlayRestoreDefault);
    model.m_DefaultJackoraPath = "/covers";
    model.Store(config);
    EXPECT_EQ(config.m_AutoPlay, 0);
    EXPECT_EQ(config.m_DefaultJackoraPath, "/covers");
    EXPECT_EQ(config.m_DefaultRecordPath, "/music/recorded");
    model.m_AutoPlay = true;
    EXPECT_EQ(model.AutoPlayChange(config), COptMiscModel::kAutoPlayRegister);
}

// Box i is bit i of the mask. 64|4 loads back as 68, and boxes 0 and 5 store 1 + 32 = 33.
TEST(OptSymbolModelTest, TheBoxesMakeTheMask)
{
    CConfig config;
    config.m_ShowSymbol = 64 | 4;
    COptSymbolModel model;
    model.Load(config);
    EXPECT_EQ(model.ShowSymbolMask(), 68);
    model.m_Shown.fill(false);
    model.m_Shown[0] = true; // "&Interpret"
    model.m_Shown[5] = true; // "&Gesamt-Zeit"
    model.m_SymbolInTaskbar = true;
    model.Store(config);
    EXPECT_EQ(config.m_ShowSymbol, 33);
    EXPECT_EQ(config.m_SymbolInTaskbar, 1);
}

// Background type 1 switches the colour button off and the pattern button on. The test expects 8
// to refuse the display colour choice and 16 to allow it.
TEST(OptColorsModelTest, ButtonsFollowTheSurfaceAndThePreviewLendsItsColours)
{
    CConfig config;
    config.m_DisplayLCDOnColor = 0x0000FF;
    COptColorsModel model;
    model.Load(config);
    EXPECT_TRUE(model.IsColorEnabled());
    EXPECT_FALSE(model.IsPatternEnabled());
    model.m_BackgroundType = 1;
    EXPECT_FALSE(model.IsColorEnabled());
    EXPECT_TRUE(model.IsPatternEnabled());
    EXPECT_FALSE(COptColorsModel::CanChooseDisplayColors(8));
    EXPECT_TRUE(COptColorsModel::CanChooseDisplayColors(16));

    // `CPreviewDisplayColors` puts the model's colours into the config only for its own lifetime.
    // The closing brace must bring back 0x0000FF, so a preview can use the config's drawing code
    // without committing.
    model.m_DisplayLCDOnColor = 0x00FF00;
    {
        CPreviewDisplayColors lent(config, model);
        EXPECT_EQ(config.m_DisplayLCDOnColor, 0x00FF00u);
    }
    EXPECT_EQ(config.m_DisplayLCDOnColor, 0x0000FFu);
}

// With load state 0 the warning box shows ticked and disabled, so nothing can switch it on. With
// state 2 it is unticked and enabled, and ticking it counts as switching it on.
TEST(OptionsSoundsModelTest, TheTagWarningCanOnlyBeSwitchedOnAgain)
{
    CConfig config;
    COptionsSoundsModel shown;
    shown.Load(config, 0);
    EXPECT_TRUE(shown.m_bWarning);
    EXPECT_FALSE(shown.IsWarningEnabled());
    EXPECT_FALSE(shown.SwitchesWarningOn());

    COptionsSoundsModel off;
    off.Load(config, 2);
    EXPECT_FALSE(off.m_bWarning);
    EXPECT_TRUE(off.IsWarningEnabled());
    off.m_bWarning = true;
    EXPECT_TRUE(off.SwitchesWarningOn());
    EXPECT_EQ(COptionsSoundsModel::ID3DescriptionId(2), 574);
}

namespace
{
// Builds an archive entry with only its type and source set; the type defaults to the HTTP CDDB
// kind.
CCDArchiveEntry Archive(const char* source, int type = kArchiveCddbHttp)
{
    CCDArchiveEntry entry;
    entry.m_nType = type;
    entry.m_strSource = source;
    return entry;
}
} // namespace

// Moves return the selected row after the move. Moving the first row up or the last row down stays
// put. Buttons for row 0 disable up only.
TEST(CDArchiveListModelTest, MovingUpKeepsTheEntrySelectedAndSetsTheButtons)
{
    CShellTestApp app;
    CCDArchive archive;
    archive.m_Archives = {Archive("a"), Archive("b"), Archive("c")};
    CCDArchiveListModel model(archive);
    const int row = model.MoveUp(1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(archive.m_Archives[0].m_strSource, "b");
    EXPECT_EQ(archive.m_Archives[1].m_strSource, "a");
    const auto buttons = model.GetButtons(row);
    EXPECT_FALSE(buttons.up);
    EXPECT_TRUE(buttons.down);
    EXPECT_TRUE(buttons.change && buttons.remove && buttons.info);
    EXPECT_EQ(model.MoveUp(0), 0);
    EXPECT_EQ(model.MoveDown(2), 2);
    EXPECT_EQ(model.MoveDown(0), 1);
    EXPECT_EQ(archive.m_Archives[1].m_strSource, "b");
}

// `Add` appends and returns the new row. Each row gives four texts: type name with access, source,
// and two flags. `Remove` reports false once the list is empty, and row -1 disables every button.
TEST(CDArchiveListModelTest, RowsAddAndRemove)
{
    CShellTestApp app;
    CCDArchive archive;
    archive.m_Archives = {Archive("/data/archive.mvk", kArchiveCatalogFile)};
    CCDArchiveListModel model(archive);
    CCDArchiveEntry added = Archive("freedb.example", kArchiveCddbSockets);
    added.m_bActive = false;
    added.m_bAutomatic = false;
    const int row = model.Add(added);
    EXPECT_EQ(row, 1);
    const auto texts = model.GetRow(row);
    EXPECT_EQ(texts[0], "freedb (Sockets)");
    EXPECT_EQ(texts[1], "freedb.example");
    EXPECT_EQ(texts[2], "Yes");
    EXPECT_EQ(texts[3], "No");
    EXPECT_EQ(model.GetRow(0)[0], "Melvora (File)");

    EXPECT_TRUE(model.Remove(0));
    EXPECT_TRUE(model.Remove(0));
    EXPECT_FALSE(model.Remove(0));
    EXPECT_EQ(model.GetRowCount(), 0);
    const auto none = model.GetButtons(-1);
    EXPECT_FALSE(none.change || none.remove || none.info || none.up || none.down);
}

// Field i is bit i, so fields 3 and 5 give 8 + 32 = 40. The conversion round-trips. Proxy text is
// server and port joined by a colon, with port 0 kept.
TEST(CDArchiveListModelTest, FieldsMaskAndProxyText)
{
    for (bool field : CCDArchiveListModel::FieldsFromMask(0))
        EXPECT_FALSE(field);
    std::array<bool, 6> fields{};
    fields[3] = true; // BPM
    fields[5] = true; // lyrics
    EXPECT_EQ(CCDArchiveListModel::MaskFromFields(fields), 40);
    EXPECT_EQ(CCDArchiveListModel::FieldsFromMask(40), fields);
    EXPECT_EQ(CCDArchiveListModel::ProxyText("proxy.example", 8080), "proxy.example:8080");
    EXPECT_EQ(CCDArchiveListModel::ProxyText("proxy.example", 0), "proxy.example:0");
}

TEST(OptionsPlugInsPageTest, InformationTextsStopAtTheirFields)
{
    SPlugInInformation information;
    std::memset(information.szVersion, 'v', sizeof information.szVersion);
    std::memset(information.szCopyright, 'c', sizeof information.szCopyright);
    std::strcpy(information.szURL, "https://example.org");
    const auto texts = COptionsPlugInsPage::InformationTexts(information);
    EXPECT_EQ(texts[0], wxString(sizeof information.szVersion, 'v'));
    EXPECT_EQ(texts[1], wxString(sizeof information.szCopyright, 'c'));
    EXPECT_EQ(texts[2], "https://example.org");
    EXPECT_TRUE(texts[3].empty());
}

}  // namespace MEL_FILE_LOCAL
