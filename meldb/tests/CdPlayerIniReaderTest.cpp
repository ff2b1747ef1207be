/*
 * Tests CCdPlayerIniReader::Read, which parses an INI-style disc list and hands each disc to a
 * callback, and IdentityFromSection, which turns a hex section name into a decimal identity.
 * ReadAll collects every disc the callback receives and can return the SImportReadResult with its
 * ok flag, disc count, error text and failing record. The cases cover CP1252 and UTF-8 text, a
 * settings section that is passed over, and files that are cut or damaged.
 */
#include "CdPlayerIniReader.h"
#include "ImportFixtures.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
std::vector<SImportDisc> ReadAll(const std::string& bytes, SImportReadResult* result = nullptr)
{
    std::vector<SImportDisc> discs;
    // The callback returns true so reading goes on; each disc is moved into the vector as it
    // arrives.
    SImportReadResult r = CCdPlayerIniReader::Read(bytes, [&discs](SImportDisc&& d) {
        discs.push_back(std::move(d));
        return true;
    });
    if (result)
        *result = r;
    return discs;
}

// A settings section comes before two disc sections, with CRLF line ends and CP1252 umlauts taken
// from the constants in ImportFixtures.h.
const std::string kTwoDiscs = "[Settings]\r\n"
                              "SaveSettingsOnExit=1\r\n"
                              "\r\n"
                              "[2A1B3C]\r\n"
                              "EntryType=1\r\n"
                              "artist=Die " + kAeUpperCp1252 + "rzte\r\n"
                              "title=Gr" + kOeCp1252 + kSzCp1252 + "te Hits\r\n"
                              "numtracks=2\r\n"
                              "0=Schrei nach Liebe\r\n"
                              "1=M" + kAeCp1252 + "nner\r\n"
                              "order=0 1\r\n"
                              "[ff]\r\n"
                              "artist=B\r\n"
                              "title=C\r\n"
                              "numtracks=1\r\n"
                              "0=Only\r\n";
} // namespace

TEST(CdPlayerIniReader, ReadsDiscSectionsAndPassesOverTheSettings)
{
    SImportReadResult result;
    std::vector<SImportDisc> discs = ReadAll(kTwoDiscs, &result);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.discs, 2);
    ASSERT_EQ(discs.size(), 2u);
    // The section name is read as hex: 0x2A1B3C is 2759484, and [ff] gives 255 while source keeps
    // the raw name.
    EXPECT_EQ(discs[0].identity, "2759484"); // 0x2A1B3C
    EXPECT_EQ(discs[0].artist, wxString::FromUTF8("Die Ärzte"));
    EXPECT_EQ(discs[0].title, wxString::FromUTF8("Größte Hits"));
    ASSERT_EQ(discs[0].tracks.size(), 2u);
    EXPECT_EQ(discs[0].tracks[1].title, wxString::FromUTF8("Männer"));
    EXPECT_EQ(discs[1].identity, "255");
    EXPECT_EQ(discs[1].source, "ff");
}

TEST(CdPlayerIniReader, Utf8FileKeepsItsUmlauts)
{
    // A UTF-8 file with LF line ends decodes to the same characters as written.
    std::vector<SImportDisc> discs = ReadAll("[1]\nartist=Björk\ntitle=Début\nnumtracks=1\n0=Human Behaviour\n");
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_EQ(discs[0].artist, wxString::FromUTF8("Björk"));
    EXPECT_EQ(discs[0].title, wxString::FromUTF8("Début"));
}

TEST(CdPlayerIniReader, DamagedOrCutFileFailsBeforeAnyDiscIsHandedOn)
{
    struct SCase
    {
        const char* name;
        std::string bytes;
        const char* record;
    };
    const std::string complete = "[10]\nartist=A\ntitle=T\nnumtracks=3\n0=a\n1=b\n2=c\n";
    // record names the section for a fault within a disc, and the line number plus the line text
    // for a fault in one line, as in 8: [13 and 9: artist.
    const SCase cases[] = {
        {"cut in the track titles", complete + "[11]\nartist=A\ntitle=T\nnumtracks=3\n0=a\n1=b", "11"},
        {"cut after the section name", complete + "[12]\n", "12"},
        {"cut in a section name", complete + "[13", "8: [13"},
        {"no track count", complete + "[14]\nartist=A\ntitle=T\n0=a\n", "14"},
        {"track count out of range", complete + "[15]\nartist=A\ntitle=T\nnumtracks=100\n", "15"},
        {"a line without =", complete + "[16]\nartist\n", "9: artist"},
    };
    for (const SCase& c : cases)
    {
        SImportReadResult result;
        std::vector<SImportDisc> discs = ReadAll(c.bytes, &result);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        EXPECT_TRUE(discs.empty()) << c.name;
        EXPECT_EQ(result.record, c.record) << c.name;
    }
}

TEST(CdPlayerIniReader, SectionNamesMapOntoIdentitiesOnlyWhenHex)
{
    // FFFFFFFF, the largest eight-digit value, gives 4294967295; nine digits, non-hex text, a
    // minus sign or an empty name give no identity.
    EXPECT_EQ(CCdPlayerIniReader::IdentityFromSection("FFFFFFFF"), "4294967295");
    EXPECT_EQ(CCdPlayerIniReader::IdentityFromSection("0a"), "10");
    EXPECT_TRUE(CCdPlayerIniReader::IdentityFromSection("123456789").empty());
    EXPECT_TRUE(CCdPlayerIniReader::IdentityFromSection("Settings").empty());
    EXPECT_TRUE(CCdPlayerIniReader::IdentityFromSection("-1").empty());
    EXPECT_TRUE(CCdPlayerIniReader::IdentityFromSection("").empty());
}

}  // namespace MEL_FILE_LOCAL
