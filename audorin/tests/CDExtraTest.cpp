/*
 * Builds CD-Extra discs in temporary folders and checks what CCDExtra::Read fills in from an info
 * file that names a language and from an item file of typed, length-prefixed records. Item type 1
 * sets the track that later items belong to, with 0 standing for the disc. The per-track fields
 * are arrays indexed by that track number. The tests cover text and number items, padding, skipped
 * items, the multiple-artists flag, text decoding, short files and the clearing between reads.
 */
#include "CDExtra.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <utility>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
using Items = std::vector<std::pair<int, std::string>>;

// The item file: count at offset 44, items from 46, each starting at an even offset.
std::string MakeSubInfo(const Items& items, unsigned count)
{
    // Bytes 0 to 43 stay zero, and the count goes into 44 and 45 high byte first, so a count of
    // 500 is stored as 0x01 0xF4.
    std::string bytes(44, '\0');
    bytes.push_back(static_cast<char>(count >> 8));
    bytes.push_back(static_cast<char>(count & 0xFF));
    for (const auto& [type, data] : items)
    {
        // Each item is a type byte, a one-byte length and then the data. For example, {2, "Album"}
        // at offset 46 uses 46 and 47 for its type and its length 5, and its data fills 48 to 52.
        // The size is then 53, so one pad byte moves the next item to 54.
        bytes.push_back(static_cast<char>(type));
        bytes.push_back(static_cast<char>(data.size()));
        bytes += data;
        if (bytes.size() % 2)
            bytes.push_back('\x7F'); // padding, never read as data
    }
    return bytes;
}

// This overload declares exactly as many items as it writes; the other one lets a test claim more.
std::string MakeSubInfo(const Items& items)
{
    return MakeSubInfo(items, static_cast<unsigned>(items.size()));
}

// A disc root with cdplus/info.cdp naming language "EN", written in the
// upper-case names ISO 9660 discs show.
void WriteDisc(const CTempDir& root, const std::string& subInfo)
{
    wxString folder = root.File("CDPLUS");
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    // The language code sits at offsets 48 and 49 of the 64-byte info file, and the item file's
    // name ends in that same code.
    std::string info(48, '\0');
    info += "EN";
    info += std::string(14, '\0');
    // A failing ASSERT_TRUE in a void helper returns from the helper only, so the calling test
    // still goes on to Read.
    ASSERT_TRUE(WriteTestFile(folder + "/INFO.CDP", info));
    ASSERT_TRUE(WriteTestFile(folder + "/SUB_INFO.EN", subInfo));
}

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.push_back(wxString::FromUTF8(text));
    return list;
}

// Disc items under track 0 come first, then two tracks with different artists; the disc's own
// title item is the one the reader leaves out.
const Items kTwoSingers = {{1, "0"},     {2, "Album"},    {8, "Various"}, {6, "Disc title"}, {1, "1"},
                           {6, "First"}, {8, "Singer A"}, {1, "2"},       {6, "Second"},     {8, "Singer B"}};
} // namespace

TEST(CDExtraTest, ReadsDiscAndTrackTextsAndSeesDifferentArtists)
{
    CTempDir root;
    WriteDisc(root, MakeSubInfo(kTwoSingers));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_EQ(Texts({"Album"}), extra.m_aAlbumTitle);
    // The title item given for the disc is not stored.
    EXPECT_EQ(Texts({"", "First", "Second"}), extra.m_aTitle);
    EXPECT_EQ(Texts({"Various", "Singer A", "Singer B"}), extra.m_aArtist);
    EXPECT_TRUE(extra.m_bMultipleArtists);
}

TEST(CDExtraTest, OneArtistForAllTracksBecomesTheDiscArtist)
{
    CTempDir root;
    Items items = kTwoSingers;
    // Both tracks now share "Singer A", and the disc entry takes that artist too instead of
    // keeping "Various".
    items.back().second = "Singer A";
    WriteDisc(root, MakeSubInfo(items));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_FALSE(extra.m_bMultipleArtists);
    EXPECT_EQ(Texts({"Singer A", "Singer A", "Singer A"}), extra.m_aArtist);
}

TEST(CDExtraTest, DiscItemsAfterTheTracksDoNotHideDifferentArtists)
{
    CTempDir root;
    // The disc items come last here, yet the flag and the disc artist come out as when the disc
    // items come first.
    WriteDisc(root, MakeSubInfo({{1, "1"}, {8, "Singer A"}, {1, "2"}, {8, "Singer B"}, {1, "0"}, {8, "Various"}}));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_TRUE(extra.m_bMultipleArtists);
    EXPECT_EQ(Texts({"Various", "Singer A", "Singer B"}), extra.m_aArtist);
}

TEST(CDExtraTest, NumbersAreTheFirstDataByteAsSigned)
{
    CTempDir root;
    // Type 65 comes before any track item and so lands at index 0. For BPM (66), track 1 gives
    // byte 0x78, which is 120. Track 3 gives the character '1', whose byte 49 is taken as it is
    // rather than parsed. The key byte 0xC8 (200) reads as signed, giving −56. The arrays grow
    // only to the highest track that set them, so m_aKey has 2 entries and m_aBPM has 4, with gaps
    // left at 0.
    WriteDisc(root, MakeSubInfo({{65, "\x05"},
                                 {1, "1"},
                                 {66, "\x78"},
                                 {67, "\xC8"},
                                 {1, "3"},
                                 {66, "1"},
                                 {12, "20010315"},
                                 {14, "Label"}}));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_EQ((std::vector<std::int16_t>{5}), extra.m_aItem65);
    EXPECT_EQ((std::vector<std::int16_t>{0, 120, 0, 49}), extra.m_aBPM);
    EXPECT_EQ((std::vector<std::int16_t>{0, -56}), extra.m_aKey);
    EXPECT_EQ(Texts({"", "", "", "20010315"}), extra.m_aCreationDate);
    EXPECT_EQ(Texts({"", "", "", "Label"}), extra.m_aPublisher);
}

TEST(CDExtraTest, OddLengthsArePaddedAndNegativeTracksSkipped)
{
    CTempDir root;
    // "Album" (5 bytes) and "UPC" (3 bytes) are followed by a padding byte;
    // items for track -1 and unknown types are skipped; texts end at a zero byte.
    WriteDisc(root, MakeSubInfo({{2, "Album"},
                                 {3, "UPC"},
                                 {1, "-1"},
                                 {8, "Nobody"},
                                 {1, "1"},
                                 {99, "unknown"},
                                 {7, std::string("Note\0rest", 9)},
                                 {4, "Gr\xF6\xDF"
                                     "e"}}));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_EQ(Texts({"Album"}), extra.m_aAlbumTitle);
    EXPECT_EQ(Texts({"UPC"}), extra.m_aUPC);
    EXPECT_TRUE(extra.m_aArtist.empty());
    EXPECT_EQ(Texts({"", "Note"}), extra.m_aComment);
    // Bytes that are not UTF-8 are read as Windows-1252.
    EXPECT_EQ(Texts({"", "Größe"}), extra.m_aISBN);
}

TEST(CDExtraTest, ShortFileEndsTheItemsWithoutHarm)
{
    CTempDir root;
    // The count claims 500 items but only three follow, and Read still succeeds. With a single
    // track artist, index 0 takes "Singer" as well.
    WriteDisc(root, MakeSubInfo({{2, "Album"}, {1, "1"}, {8, "Singer"}}, 500));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    EXPECT_EQ(Texts({"Album"}), extra.m_aAlbumTitle);
    EXPECT_EQ(Texts({"Singer", "Singer"}), extra.m_aArtist);
}

TEST(CDExtraTest, ASecondDiscOrAMissingFileLeavesNothingOfTheFirst)
{
    CTempDir first;
    WriteDisc(first, MakeSubInfo(kTwoSingers));
    CTempDir second;
    WriteDisc(second, MakeSubInfo({{1, "1"}, {6, "Only"}}));
    CTempDir noItems;
    WriteDisc(noItems, "");
    // noItems keeps INFO.CDP but loses SUB_INFO.EN, while plainDisc has no files at all; Read must
    // fail for both.
    wxRemoveFile(noItems.File("CDPLUS/SUB_INFO.EN"));
    CTempDir plainDisc;

    CCDExtra extra;
    ASSERT_TRUE(extra.Read(first.Path()));
    // The second disc has no album and no artists, so the empty fields show that the first read's
    // values were cleared.
    ASSERT_TRUE(extra.Read(second.Path()));
    EXPECT_TRUE(extra.m_aAlbumTitle.empty());
    EXPECT_TRUE(extra.m_aArtist.empty());
    EXPECT_FALSE(extra.m_bMultipleArtists);
    EXPECT_EQ(Texts({"", "Only"}), extra.m_aTitle);

    for (const CTempDir* disc : {&noItems, &plainDisc})
    {
        // Reloading the first disc each round means the empty fields after a failed read are
        // really cleared, not left over from the previous round.
        ASSERT_TRUE(extra.Read(first.Path()));
        EXPECT_FALSE(extra.Read(disc->Path()));
        EXPECT_TRUE(extra.m_aTitle.empty());
        EXPECT_TRUE(extra.m_aAlbumTitle.empty());
        EXPECT_FALSE(extra.m_bMultipleArtists);
    }
}

TEST(CDExtraTest, TextsThatAreNoUtf8CharactersAreReadAsWindows1252)
{
    CTempDir root;
    // F4 B3 BA B1 has UTF-8's form but lies above U+10FFFF.
    WriteDisc(root, MakeSubInfo({{1, "0"}, {2, "\xF4\xB3\xBA\xB1"}, {1, "1"}, {6, "Caf\xE9"}}));
    CCDExtra extra;
    ASSERT_TRUE(extra.Read(root.Path()));
    ASSERT_EQ(1u, extra.m_aAlbumTitle.size());
    EXPECT_EQ(wxString(L"\u00F4\u00B3\u00BA\u00B1"), extra.m_aAlbumTitle[0]);
    ASSERT_EQ(2u, extra.m_aTitle.size());
    EXPECT_EQ(wxString(L"Caf\u00E9"), extra.m_aTitle[1]);
}

}  // namespace MEL_FILE_LOCAL
