/*
 * Checks how CRecordFileNames builds recording file names from a CD's catalog data and the naming
 * settings. Each test builds a CD with MakeCD, changes the titles or artists it needs, and
 * compares the full path from GetDirectName, GetSoundCardName or GetABSpanName with a literal. The
 * cases pin down which characters are dropped, when ".wav" is added, how numbers are padded, and
 * what happens when a name comes out empty. They also cover how MakeUnique and UniqueKey number
 * repeated names in one run. ExpandFreeFormat, GetFreeFormatExample, FormatTrackLength and
 * ReplaceAddedExtension are checked on their own.
 */
#include "../RecordFileNames.h"
#include "RecordingFixtures.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Builds naming settings that all write into "/rec/". A nonzero target leaves names without
// ".wav", as the cases below expect. filesWithArtist is not set here, so each test sets it where
// it matters.
SRecordNaming Naming(int format, const wxString& prefix = "", int target = 0, const wxString& free = "")
{
    SRecordNaming naming;
    naming.nameFormat = format;
    naming.recordPath = "/rec/";
    naming.recordPrefix = prefix;
    naming.targetFormat = target;
    naming.freeFormat = free;
    return naming;
}
} // namespace

TEST(RecordingFileNames, DirectNamesFollowTheNamingFormat)
{
    // GetTrack counts from zero, so GetTrack(2) is track 3, the track the "Intro" case names.
    CCD cd = MakeCD(12);
    cd.GetArtist()->m_szArtistName = "A";
    cd.GetTrack(2)->m_szTitel = "Intro";
    cd.GetTrack(4)->m_szTitel = "A/B";
    // Every one of ? < > | " : * is dropped and the spaces stay, so this title becomes "What Live
    // Edit " with two inner spaces and a trailing one.
    cd.GetTrack(6)->m_szTitel = "What? <Live> | \"Edit\": *";
    // Track 9 has no title and no track artist, so the by-title case falls back to the prefix and
    // the two-digit number, "Track09".
    cd.GetTrack(8)->m_szTitel = "";

    // Target 3 gives the same free-format name as target 0 but without ".wav", and the slash of
    // "A/B" is dropped, so track 5 becomes "05 AB". Tracks 1 and 2 both expand the default free
    // format to "A - Album", which leaves equal names to MakeUnique. For track 1,
    // "[Liedlänge]/[Lieder gesamt]" gives 03'59 and 12, joined once the slash is removed.
    struct SCase
    {
        SRecordNaming naming;
        int track;
        const char* expected;
    } cases[] = {
        {Naming(kRecordNameByTitle), 3, "/rec/A - Intro.wav"},
        {Naming(kRecordNameByTitle, "Track"), 9, "/rec/Track09.wav"}, // no title, no track artist
        {Naming(kRecordNameByTitle), 7, "/rec/A - What Live  Edit .wav"},
        {Naming(kRecordNameNumbered), 7, "/rec/07.wav"},
        {Naming(kRecordNameFreeFormat, "", 0, wxString::FromUTF8("[Liednummer] [Liedname]")), 5, "/rec/05 AB.wav"},
        {Naming(kRecordNameFreeFormat, "", 3, "[Liednummer] [Liedname]"), 5, "/rec/05 AB"},
        {Naming(kRecordNameFreeFormat, "", 0, CRecordFileNames::kDefaultFreeFormat), 1, "/rec/A - Album.wav"},
        {Naming(kRecordNameFreeFormat, "", 0, CRecordFileNames::kDefaultFreeFormat), 2, "/rec/A - Album.wav"},
        {Naming(kRecordNameFreeFormat, "", 3, wxString::FromUTF8("[Liedlänge]/[Lieder gesamt]")), 1, "/rec/03'5912"},
    };
    for (auto& c : cases)
    {
        // Every case expects the artist in front of by-title names, so the flag is set on each
        // case before the call.
        c.naming.filesWithArtist = true;
        EXPECT_EQ(CRecordFileNames::GetDirectName(c.naming, cd, c.track), wxString::FromUTF8(c.expected)) << c.expected;
    }
    // With filesWithArtist off, the same track 3 is named by its title alone.
    SRecordNaming titleOnly = Naming(kRecordNameByTitle);
    titleOnly.filesWithArtist = false;
    EXPECT_EQ(CRecordFileNames::GetDirectName(titleOnly, cd, 3), "/rec/Intro.wav");
}

TEST(RecordingFileNames, ASamplerNamesTheTracksArtist)
{
    // The second argument gives each track its own artist, "Artist N". By-title names and
    // [Interpret] then use that artist rather than the CD's.
    const CCD cd = MakeCD(3, true);
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameByTitle), cd, 2), "/rec/Artist 2 - Track 2.wav");
    EXPECT_EQ(CRecordFileNames::ExpandFreeFormat("[Interpret]", cd, 3), "Artist 3");
}

// Names from the catalog or the settings never leave the folder, and a
// free format that leaves nothing names the file by its number.
TEST(RecordingFileNames, NamesStayInTheTargetFolder)
{
    CCD cd = MakeCD(10);
    cd.GetArtist()->m_szArtistName = "..";
    cd.m_szTitel = "../../etc";
    // The artist ".." is removed entirely, so the free format leaves nothing and the file is named
    // by its padded number alone.
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 0, "[Interpret]"), cd, 4),
              "/rec/04.wav");
    // Slashes are dropped but dots stay, so "../../etc" becomes "....etc", which has no separator
    // left and stays in "/rec/".
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 3, "[CD Titel]"), cd, 4),
              "/rec/....etc");
    // With prefix "../x" and an empty format, the prefix loses its slash and the number follows
    // it: "..x04".
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "../x", 3, ""), cd, 4), "/rec/..x04");
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameNumbered, "../up/"), cd, 4), "/rec/..up04.wav");
    EXPECT_EQ(CRecordFileNames::GetABSpanName("/rec/", "../Live"), "/rec/..Live.wav");
    // A span name of ".." leaves nothing and falls back to "1".
    EXPECT_EQ(CRecordFileNames::GetABSpanName("/rec/", ".."), "/rec/1.wav");
}

TEST(RecordingFileNames, SoundCardAndABSpanNames)
{
    CCD cd = MakeCD(5);
    cd.GetTrack(1)->GetArtist()->m_szArtistName = "Band";
    cd.GetTrack(3)->m_szTitel = "";
    // A sound-card name uses the track's own artist, "Band", then " - " and the title.
    EXPECT_EQ(CRecordFileNames::GetSoundCardName("/rec/", "T", cd, 2), "/rec/Band - Track 2.wav");
    // Track 1 has no track artist set, yet it still gets " - " in front of its title.
    EXPECT_EQ(CRecordFileNames::GetSoundCardName("/rec/", "T", cd, 1), "/rec/ - Track 1.wav");
    // Track 4 has no title, so the prefix "T" and the padded number name it.
    EXPECT_EQ(CRecordFileNames::GetSoundCardName("/rec/", "T", cd, 4), "/rec/T04.wav");
    EXPECT_EQ(CRecordFileNames::GetABSpanName("/rec/", "Live"), "/rec/Live.wav");
    // An empty span name gives "1.wav".
    EXPECT_EQ(CRecordFileNames::GetABSpanName("/rec/", ""), "/rec/1.wav");
}

TEST(RecordingFileNames, FreeFormatExample)
{
    const wxString format =
        wxString::FromUTF8("[Interpret]-[CD Titel]-[Liedname]-[Liednummer]-[Liedlänge]-[Lieder gesamt]");
    // The example names track 2. Its number is padded to "02" only when the CD has ten tracks or
    // more, so nine tracks give "2" and twelve give "02".
    EXPECT_EQ(CRecordFileNames::GetFreeFormatExample(format, MakeCD(9)), "CD Artist-Album-Track 2-2-03'59-9");
    EXPECT_EQ(CRecordFileNames::GetFreeFormatExample(format, MakeCD(12)), "CD Artist-Album-Track 2-02-03'59-12");
    // A one-track CD has no track 2, so the example names track 1.
    EXPECT_EQ(CRecordFileNames::GetFreeFormatExample("[Liedname]", MakeCD(1)), "Track 1");
    // Track 2 of the 9-track CD is still named with two digits.
    EXPECT_EQ(CRecordFileNames::ExpandFreeFormat("[Liednummer]", MakeCD(9), 2), "02");

    // With the CD artist empty, the example no longer reads this CD: it shows track 09, 3'59 and
    // 10 tracks, although the CD has four.
    CCD noArtist = MakeCD(4);
    noArtist.GetArtist()->m_szArtistName = "";
    EXPECT_EQ(CRecordFileNames::GetFreeFormatExample(wxString::FromUTF8("[Liednummer] [Liedlänge] [Lieder gesamt]"),
                                                     noArtist),
              "09 3'59 10");
}

TEST(RecordingFileNames, TrackLengthUsesApostrophes)
{
    // 239000 ms is 239 s, or 3 minutes 59 seconds, shown as "03'59". A negative length shows as
    // "00'00".
    EXPECT_EQ(CRecordFileNames::FormatTrackLength(239000), "03'59");
    EXPECT_EQ(CRecordFileNames::FormatTrackLength(-5), "00'00");
}

// A free-format title with a dot keeps all of it; ".wav" is added to the
// whole name, so "Vol. 1" and "Vol. 2" stay two files.
TEST(RecordingFileNames, ADotInAFreeFormatNameStays)
{
    CCD cd = MakeCD(12);
    cd.GetTrack(4)->m_szTitel = "Mr. Blue";
    cd.GetTrack(5)->m_szTitel = "Vol. 1";
    cd.GetTrack(6)->m_szTitel = "Vol. 2";
    const wxString format = "[Liednummer] [Liedname]";
    // The dot in "Mr. Blue" is not taken as an extension, so ".wav" goes after the whole name.
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 0, format), cd, 5), "/rec/05 Mr. Blue.wav");
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 0, "[Liedname]"), cd, 6), "/rec/Vol. 1.wav");
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 0, "[Liedname]"), cd, 7), "/rec/Vol. 2.wav");
    // A format that ends in ".wav" itself gets no second one.
    EXPECT_EQ(CRecordFileNames::GetDirectName(Naming(kRecordNameFreeFormat, "", 0, "[Liedname].WAV"), cd, 6),
              "/rec/Vol. 1.WAV");

    // ReplaceAddedExtension swaps a trailing ".wav", matched without regard to case, and otherwise
    // appends the extension. A name already ending in the new extension stays as it is.
    const struct
    {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/rec/05 Mr. Blue", ".wma", "/rec/05 Mr. Blue.wma"},
        {"/rec/A - Song.wav", ".wma", "/rec/A - Song.wma"},
        {"/rec/Vol. 2", ".wav", "/rec/Vol. 2.wav"},
        {"/rec/Title.wma", ".wma", "/rec/Title.wma"},
        {"/rec/Title.WAV", ".wav", "/rec/Title.wav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRecordFileNames::ReplaceAddedExtension(c.path, c.extension), c.expected) << c.path;
}

// Names used earlier in a run are numbered, before the added ".wav".
TEST(RecordingFileNames, EqualNamesInARunAreNumbered)
{
    // Holds the UniqueKey of each name handed out so far. MakeUnique only reads the set, so the
    // loop inserts each result itself.
    std::set<wxString> used;
    // "/rec/Song.wav" and "/rec/Song" share the key "/rec/Song". The second and third names
    // therefore become "Song (2)" and "Song (3)", and the fifth, after "Other", becomes "Song
    // (4)".
    for (const char* name : {"/rec/Song.wav", "/rec/Song.wav", "/rec/Song", "/rec/Other.wav", "/rec/Song.wav"})
    {
        const wxString unique = CRecordFileNames::MakeUnique(name, used);
        EXPECT_FALSE(used.count(CRecordFileNames::UniqueKey(unique))) << unique;
        used.insert(CRecordFileNames::UniqueKey(unique));
    }
    // The keys hold no ".wav", which is why a name with it and one without it collide.
    EXPECT_EQ(used, (std::set<wxString>{"/rec/Song", "/rec/Song (2)", "/rec/Song (3)", "/rec/Other", "/rec/Song (4)"}));
    // The number goes before ".wav", so the next "Song" is "Song (5).wav". A name not yet in the
    // set comes back unchanged.
    EXPECT_EQ(CRecordFileNames::MakeUnique("/rec/Song.wav", used), "/rec/Song (5).wav");
    EXPECT_EQ(CRecordFileNames::MakeUnique("/rec/New.wav", used), "/rec/New.wav");
}

}  // namespace MEL_FILE_LOCAL
