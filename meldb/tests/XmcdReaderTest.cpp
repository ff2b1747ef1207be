/*
 * Tests the xmcd text reader and the tar reader that walks an archive of xmcd files.
 * CXmcdReader::Read takes the file text and a fallback category and returns a disc, or nothing
 * when the text is not a disc or is damaged. CXmcdArchive::ReadMemory hands each disc to a
 * callback and reports how many discs it read and how many entries it skipped. Fixtures build the
 * files and archives in memory, so each case changes a few lines of an otherwise valid file.
 */
#include "ImportFixtures.h"
#include "XmcdArchive.h"
#include "XmcdReader.h"
#include "cdrom/CdToc.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

namespace MEL_FILE_LOCAL {

TEST(XmcdReader, ReadsTitlesCommentsAndTimes)
{
    SXmcdFixture f;
    f.dtitle = "Die " + kAeUpperCp1252 + "rzte / Le Frisur";
    f.extra = {"EXTD=First line\\nsecond line with a long", "EXTD= tail\\\\end", "EXTT1=Live\\tmix",
               "TTITLE2= (reprise)", "DGENRE="};
    std::optional<SImportDisc> disc = CXmcdReader::Read(f.Text(), "rock");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->artist, wxString::FromUTF8("Die Ärzte"));
    EXPECT_EQ(disc->title, "Le Frisur");
    EXPECT_EQ(disc->category, "rock");
    EXPECT_EQ(disc->comment, "First line\nsecond line with a long tail\\end");
    ASSERT_EQ(disc->tracks.size(), 3u);
    EXPECT_EQ(disc->tracks[1].comment, "Live\tmix");
    EXPECT_EQ(disc->tracks[2].title, "Three (reprise)");
    // Lengths from the offsets: 19850 frames, 21000, and the rest up to 800 s.
    EXPECT_EQ(disc->tracks[0].lengthMS, 264666u);
    EXPECT_EQ(disc->tracks[1].lengthMS, 280000u);
    EXPECT_EQ(disc->tracks[2].lengthMS, (800u * 75 - 41000) * 1000 / 75);
    EXPECT_EQ(disc->totalMS, (800u * 75 - 150) * 1000 / 75);
}

// The TOC is rebuilt from the same offsets, with each track ending at the next offset and the last
// one at the lead-out of lengthSeconds × 75 frames, so both sides must give the same identity.
TEST(XmcdReader, IdentityIsTheDrivesForTheSameTableOfContents)
{
    SXmcdFixture f;
    f.offsets = {150, 18000, 30000, 52000};
    f.titles = {"a", "b", "c", "d"};
    cdrom::SCdToc toc;
    for (size_t i = 0; i < f.offsets.size(); ++i)
    {
        const int32_t end = i + 1 < f.offsets.size() ? f.offsets[i + 1] : f.lengthSeconds * 75;
        toc.tracks.push_back({int(i + 1), int32_t(f.offsets[i]), end - int32_t(f.offsets[i]), true});
    }
    toc.leadoutFrame = f.lengthSeconds * 75;
    std::optional<SImportDisc> disc = CXmcdReader::Read(f.Text(), "");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->identity, cdrom::DiscIdentity(toc));
    EXPECT_FALSE(disc->identity.empty());
}

// Without the separator, artist and title both get the whole text, and a non-empty DGENRE replaces
// the folder category.
TEST(XmcdReader, TitleWithoutSeparatorIsArtistAndTitleAndGenreWinsOverFolder)
{
    SXmcdFixture f;
    f.dtitle = "Sampler";
    f.extra = {"DGENRE=Krautrock"};
    std::optional<SImportDisc> disc = CXmcdReader::Read(f.Text(), "misc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->artist, "Sampler");
    EXPECT_EQ(disc->title, "Sampler");
    EXPECT_EQ(disc->category, "Krautrock");
}

TEST(XmcdReader, RefusesFilesThatAreNoDiscOrDamaged)
{
    SXmcdFixture noHeader;
    std::string text = noHeader.Text();
    SXmcdFixture titleBeyondTable;
    // Three offsets allow TTITLE0 to TTITLE2, so index 3 lies past the table.
    titleBeyondTable.extra = {"TTITLE3=one too many"};
    SXmcdFixture noDiscId;
    noDiscId.discId = "";
    SXmcdFixture lineWithoutKey;
    lineWithoutKey.extra = {"garbage"};
    SXmcdFixture hugeIndex;
    hugeIndex.offsets.clear();
    hugeIndex.extra = {"TTITLE99=x"};
    const std::pair<const char*, std::string> cases[] = {
        {"no xmcd header", text.substr(7)},
        {"title beyond the table", titleBeyondTable.Text()},
        {"no disc id", noDiscId.Text()},
        {"line without key", lineWithoutKey.Text()},
        {"track index out of range", hugeIndex.Text()},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(CXmcdReader::Read(bytes, "")) << name;
}

// With no offsets the titles set the track count, the lengths stay zero, and the identity is
// empty.
TEST(XmcdReader, WithoutTableOfContentsTracksComeFromTheTitles)
{
    SXmcdFixture f;
    f.offsets.clear();
    std::optional<SImportDisc> disc = CXmcdReader::Read(f.Text(), "");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->tracks.size(), 3u);
    EXPECT_TRUE(disc->identity.empty());
    EXPECT_EQ(disc->tracks[0].lengthMS, 0u);
}

namespace
{
SImportReadResult ReadTar(const std::string& tar, std::vector<SImportDisc>& discs)
{
    return CXmcdArchive::ReadMemory(tar.data(), tar.size(), [&discs](SImportDisc&& d) {
        discs.push_back(std::move(d));
        return true;
    });
}
} // namespace

// The archive holds seven entries. Two discs sit in folders and one disc's path climbs out of the
// folder; the README, the oversize entry and the link are each skipped, and the directory entry
// counts as neither.
TEST(XmcdArchive, ReadsDiscsOfEveryFolderAndSkipsAndCountsBadEntries)
{
    SXmcdFixture jazz;
    jazz.dtitle = "Miles / Kind";
    SXmcdFixture rock;
    rock.discId = "aa0b0c03";
    const std::string tar = MakeTar({
        {"jazz", "", AE_IFDIR},
        {"jazz/1f031e03", jazz.Text()},
        {"rock/aa0b0c03", rock.Text()},
        {"rock/README", "not a disc"},
        {"rock/huge", "# xmcd\n" + std::string(CXmcdArchive::kMaxEntryBytes, '#')},
        {"rock/link", "/etc/passwd", AE_IFLNK},
        {"../../../tmp/escape/1f031e03", jazz.Text()},
    });
    std::vector<SImportDisc> discs;
    SImportReadResult result = ReadTar(tar, discs);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.discs, 3);
    EXPECT_EQ(result.skipped, 3);
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[0].category, "jazz");
    EXPECT_EQ(discs[0].source, "jazz/1f031e03");
    EXPECT_EQ(discs[1].category, "rock");
    // A name that climbs out of the folder is only a text.
    EXPECT_EQ(discs[2].category, "escape");
    EXPECT_FALSE(wxFileName::DirExists("/tmp/escape"));
}

TEST(XmcdArchive, CutOrForeignArchiveFailsAndADamagedHeaderIsSkipped)
{
    SXmcdFixture f;
    const std::string tar = MakeTar({{"rock/1", f.Text()}, {"rock/2", f.Text()}, {"rock/3", f.Text()}});
    // An archive cut inside an entry and bytes that are not an archive both fail with an error
    // text.
    const std::pair<const char*, std::string> failing[] = {{"cut in an entry", tar.substr(0, 2048 + 100)},
                                                           {"no archive", std::string(3000, 'x')}};
    for (const auto& [name, bytes] : failing)
    {
        std::vector<SImportDisc> discs;
        SImportReadResult result = ReadTar(bytes, discs);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_FALSE(result.error.empty()) << name;
    }
    std::string flipped = tar;
    flipped[1024 + 10] ^= 0x55; // the second header's checksum no longer fits
    std::vector<SImportDisc> discs;
    SImportReadResult result = ReadTar(flipped, discs);
    ASSERT_TRUE(result.ok) << result.error;
    // The damaged second entry is skipped and reading goes on, so the two discs are rock/1 and
    // rock/3.
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[1].source, "rock/3");
    EXPECT_GE(result.skipped, 1);
}

TEST(XmcdArchive, CategoryIsTheFolderNameOnly)
{
    // Only the last folder counts, leading folders and ./ are dropped, and a name without a folder
    // gives an empty category.
    EXPECT_EQ(CXmcdArchive::CategoryOfEntry("rock/1f031e03"), "rock");
    EXPECT_EQ(CXmcdArchive::CategoryOfEntry("./db/rock/1f031e03"), "rock");
    EXPECT_EQ(CXmcdArchive::CategoryOfEntry("1f031e03"), "");
}

}  // namespace MEL_FILE_LOCAL
