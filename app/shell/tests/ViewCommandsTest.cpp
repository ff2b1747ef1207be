/*
 * Tests the view's command helpers. It checks which entries the player band's context menu offers
 * at a click position. It also checks how CD-Extra data read from a disc folder becomes a tree of
 * items and updates a CD record. The helper writes the item file and its info file under CDPLUS in
 * a temporary folder, which CCDExtra::Read then reads as the disc root.
 */
#include "shell/ViewCommands.h"
#include "CD.h"
#include "CDExtra.h"
#include "Config.h"
#include "FieldList.h"
#include "TempDir.h"
#include "player/CDExtraInfo.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <utility>
#include <vector>

namespace MEL_FILE_LOCAL {

TEST(BandMenu, EntriesFollowThePlaceOfTheClick)
{
    SBandMenuPlace big;
    big.playerX = 10;
    // The returned ids are the menu's entries in order; with the big player, a click near the top
    // left gets the player switch and properties.
    EXPECT_EQ(BandMenuEntries(big, 5, 5), (std::vector<int>{ID_SMALL_PLAYER, ID_PROPERTIES}));
    // Below the band only the player switch.
    EXPECT_EQ(BandMenuEntries(big, 5, 200), (std::vector<int>{ID_SMALL_PLAYER}));
    // The next-tracks row offers "delete program" only while a program is active.
    EXPECT_EQ(BandMenuEntries(big, 100, 70), (std::vector<int>{ID_SMALL_PLAYER, ID_PROPERTIES}));
    SBandMenuPlace program = big;
    program.programActive = true;
    // At x 100, the program row covers y 70 but not 91, and it adds its entries only with
    // programActive set.
    EXPECT_EQ(BandMenuEntries(program, 100, 70),
              (std::vector<int>{ID_SMALL_PLAYER, ID_PROPERTIES, 0, ID_DELETE_PROGRAM}));
    EXPECT_EQ(BandMenuEntries(program, 100, 91), (std::vector<int>{ID_SMALL_PLAYER, ID_PROPERTIES}));
    // The volume label under the slider opens the volume sources.
    EXPECT_EQ(BandMenuEntries(big, 40, 140), (std::vector<int>{ID_SMALL_PLAYER, ID_PROPERTIES, -1}));
    SBandMenuPlace mini = program;
    mini.smallPlayer = true;
    // The small player offers only the switch, even over the program row with a program active.
    EXPECT_EQ(BandMenuEntries(mini, 100, 70), (std::vector<int>{ID_SMALL_PLAYER}));
}

namespace
{
using Items = std::vector<std::pair<int, std::string>>;

// A disc root with cdplus/info.cdp (language "EN") and its item file.
void WriteCDExtraFolder(const CTempDir& root, const Items& items)
{
    // A header of 44 zero bytes, then the item count as two bytes with the high byte first: 13
    // items give 0x00 and 0x0D.
    std::string bytes(44, '\0');
    bytes.push_back(static_cast<char>(items.size() >> 8));
    bytes.push_back(static_cast<char>(items.size() & 0xFF));
    for (const auto& [type, data] : items)
    {
        bytes.push_back(static_cast<char>(type));
        // The length is a single byte, so one item's data cannot exceed 255 bytes.
        bytes.push_back(static_cast<char>(data.size()));
        bytes += data;
        // Items start at even offsets: after the 46-byte header, type, length and one data byte
        // reach 49, and a 0x7F pad brings it to 50.
        if (bytes.size() % 2)
            bytes.push_back('\x7F');
    }
    const wxString folder = root.File("CDPLUS");
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    // 48 zero bytes, the code EN, then 14 zero bytes, 64 bytes in all; the item file's name
    // carries the same code.
    std::string info(48, '\0');
    info += "EN";
    info += std::string(14, '\0');
    ASSERT_TRUE(WriteTestFile(folder + "/INFO.CDP", info));
    ASSERT_TRUE(WriteTestFile(folder + "/SUB_INFO.EN", bytes));
}

class CDExtraInfo : public testing::Test
{
protected:
    CDExtraInfo() { m_app.config = &m_config; }

    CCDExtra Read(const Items& items)
    {
        WriteCDExtraFolder(m_dir, items);
        CCDExtra extra;
        // Read gets the folder that holds CDPLUS, not CDPLUS itself.
        EXPECT_TRUE(extra.Read(m_dir.Path()));
        return extra;
    }

    CShellTestApp m_app;
    CConfig m_config;
    CTempDir m_dir;
};

const Items kDisc = {{1, "0"},   {2, "Album"},         {8, "Band"},     {4, "978-3"}, {12, "20010315"},
                     {1, "1"},   {6, "First"},         {66, "\x78"},    {7, ""},      {1, "2"},
                     {6, "Second"}, {66, std::string(1, '\0')}, {10, "Composer B"}};
} // namespace

TEST_F(CDExtraInfo, TreeHasTheDiscAndEveryTrackWithTheirNonEmptyLines)
{
    // Asked for 10 tracks, the tree holds the disc plus ten track entries, including tracks
    // without any info.
    const std::vector<SCDExtraItem> items = BuildCDExtraItems(Read(kDisc), 10);
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0].text, "CD");
    EXPECT_EQ(items[1].text, "Track 1");
    EXPECT_EQ(items[10].text, "Track 10");
    // The date 20010315 is shown as 15.03.2001.
    EXPECT_EQ(items[0].lines,
              (std::vector<wxString>{"Artist: Band", "Title: Album", "ISBN: 978-3", "Date of creation: 15.03.2001"}));
    // An empty comment and a BPM of 0 give no line.
    EXPECT_EQ(items[1].lines, (std::vector<wxString>{"Title: First", "BPM: 120"}));
    EXPECT_EQ(items[2].lines, (std::vector<wxString>{"Title: Second", "Composer: Composer B"}));
    // Track 3 has no items, so it has no lines.
    EXPECT_TRUE(items[3].lines.empty());
}

TEST_F(CDExtraInfo, RecordTakesTheTextsAndKeepsWhatTheyLack)
{
    CCD record;
    record.SetTrackCount(3);
    for (int i = 0; i < 3; ++i)
    {
        record.GetTrack(i)->GetArtist()->m_szArtistName = wxString::Format("Own %d", i + 1);
        record.GetTrack(i)->m_szTitel = wxString::Format("Old %d", i + 1);
    }
    record.m_bCDSampler = true;
    EXPECT_EQ(ApplyCDExtraInfo(Read(kDisc), record), 1);
    EXPECT_EQ(record.GetArtist()->m_szArtistName, "Band");
    EXPECT_EQ(record.m_szTitel, "Album");
    // Applying the disc's data clears the sampler flag.
    EXPECT_FALSE(record.m_bCDSampler);
    // Without track artists the record's stay; titles come for tracks 1 and 2.
    EXPECT_EQ(record.GetTrack(0)->GetArtist()->m_szArtistName, "Own 1");
    EXPECT_EQ(record.GetTrack(0)->m_szTitel, "First");
    EXPECT_EQ(record.GetTrack(1)->m_szTitel, "Second");
    // A track without a title in the data keeps its old one.
    EXPECT_EQ(record.GetTrack(2)->m_szTitel, "Old 3");
}

}  // namespace MEL_FILE_LOCAL
