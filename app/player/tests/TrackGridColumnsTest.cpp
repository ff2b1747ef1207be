/*
 * Checks how the track grid maps fields to columns: the text and image each cell shows for a disc
 * record, the column description with its flags and edit widths, and which edited cells StoreCell
 * writes back. Most cases use the two-track record from TwoTracks. One test loads a virtual disc
 * list from a temporary folder to see how a missing sound file is shown.
 */
#include "player/TrackGridColumns.h"

#include "CD.h"
#include "Config.h"
#include "FieldList.h"
#include "MessageBoxes.h"
#include "TempDir.h"
#include "VirtualCD.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The CD artist differs from track 0's artist, so the artist column shows which one it reads;
// track 0 has text in m_szLiedtext and BPM 0, track 1 has BPM 128 and a recorded file.
CCD TwoTracks(bool sampler)
{
    CCD cd;
    cd.m_bCDSampler = sampler;
    cd.GetArtist()->m_szArtistName = "Various";
    cd.SetTrackCount(2);
    CTrack* first = cd.GetTrack(0);
    first->GetArtist()->m_szArtistName = "Abba";
    first->m_szTitel = "Waterloo";
    first->m_wBpm = 0;
    first->m_szLiedtext = "My my";
    cd.GetTrack(1)->m_wBpm = 128;
    cd.GetTrack(1)->m_szNameRecDatei = "/music/two.wav";
    return cd;
}
} // namespace

TEST(TrackGridColumns, CellsShowTheRecordByField)
{
    CVirtualCD disc;
    CCD sampler = TwoTracks(true);
    CCD album = TwoTracks(false);
    EXPECT_EQ(CTrackGridColumns::CellText(field::kTrackArtist, sampler, disc, 0), "Abba");
    // An album, unlike a sampler, shows the CD artist in the row instead of the track's own
    // artist.
    EXPECT_EQ(CTrackGridColumns::CellText(field::kTrackArtist, album, disc, 0), "Various");
    EXPECT_EQ(CTrackGridColumns::CellText(field::kTrackTitle, album, disc, 0), "Waterloo");
    EXPECT_EQ(CTrackGridColumns::CellText(field::kTrackNumber, album, disc, 1), "2.");
    // A BPM of 0 shows as an empty cell rather than as 0.
    EXPECT_EQ(CTrackGridColumns::CellText(field::kBpm, album, disc, 0), "");
    EXPECT_EQ(CTrackGridColumns::CellText(field::kBpm, album, disc, 1), "128");
    // An audio CD's sound-file column shows the recorded file.
    EXPECT_EQ(CTrackGridColumns::CellText(field::kSoundFile, album, disc, 1), "/music/two.wav");
    // Image 1 marks a track with text in m_szLiedtext and image 0 one without; the recorded-file
    // column shows image 2 for track 1, which has a recorded file.
    EXPECT_EQ(CTrackGridColumns::CellImage(field::kLyrics, album, 0), 1);
    EXPECT_EQ(CTrackGridColumns::CellImage(field::kLyrics, album, 1), 0);
    EXPECT_EQ(CTrackGridColumns::CellImage(field::kRecordedFile, album, 1), 2);
    // A row past the last track gives an empty cell.
    EXPECT_EQ(CTrackGridColumns::CellText(field::kTrackTitle, album, disc, 5), "");
}

TEST(TrackGridColumns, AVirtualTrackWhoseFileIsMissingSaysSo)
{
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    CTempDir dir;
    ASSERT_TRUE(WriteTestFile(dir.File("a.wav"), "found, if no sound"));
    // The list names two files: a.wav, which exists, and b.wav in a folder that is never created;
    // a.wav's content does not matter, only that it is found.
    std::string text = "FMT=mvc1\r\nCount=2\r\n";
    for (const wxString& path : {dir.File("a.wav"), dir.File("gone/b.wav")})
        text += "PARAMS=0, 0\r\nLENGTH=100\r\nFILENAME=" + path.ToStdString() + "\r\nARTIST=\r\nTITLE=\r\n";
    ASSERT_TRUE(WriteTestFile(dir.File("list.mvc"), text));
    CVirtualCD disc;
    disc.OpenVirtual();
    ASSERT_TRUE(disc.Load(dir.File("list.mvc")));
    CCD cd = TwoTracks(true);
    // A found file shows its bare name, without folder or extension.
    EXPECT_EQ(CTrackGridColumns::CellText(field::kSoundFile, cd, disc, 0), "a");
    const wxString missing = CTrackGridColumns::CellText(field::kSoundFile, cd, disc, 1);
    // A missing file shows its name inside a formatted message instead of the bare name.
    EXPECT_EQ(missing, wxString::Format(get_string(47564), "b"));
    EXPECT_NE(missing, "b");
}

TEST(TrackGridColumns, OnlyASamplersArtistColumnIsEditable)
{
    // By the test's name, bit 1 allows editing: the sampler's artist column has it, the album's
    // has only bit 2, and the length column has neither.
    EXPECT_EQ(CTrackGridColumns::Describe(field::kTrackArtist, true, nullptr).flags, 3u);
    EXPECT_EQ(CTrackGridColumns::Describe(field::kTrackArtist, false, nullptr).flags, 2u);
    EXPECT_EQ(CTrackGridColumns::Describe(field::kTrackLength, false, nullptr).flags, 0u);
    const SGridColumn bpm = CTrackGridColumns::Describe(field::kBpm, false, nullptr);
    EXPECT_EQ(bpm.flags, 1u);
    EXPECT_EQ(bpm.editWidth, 4);
    EXPECT_EQ(CTrackGridColumns::Describe(field::kLyrics, false, nullptr).headerImage, 0);
    // The fifth user field, kTrackUser1 + 4, gets an edit width of 255.
    EXPECT_EQ(CTrackGridColumns::Describe(field::kTrackUser1 + 4, false, nullptr).editWidth, 255);
}

TEST(TrackGridColumns, StoredCellsGoToTheirFieldsOnly)
{
    CCD cd = TwoTracks(true);
    // Only the leading number of "120 bpm" is kept; an empty cell stores 0.
    CTrackGridColumns::StoreCell(field::kBpm, cd, 0, "120 bpm", true);
    EXPECT_EQ(cd.GetTrack(0)->m_wBpm, 120);
    CTrackGridColumns::StoreCell(field::kBpm, cd, 1, "", true);
    EXPECT_EQ(cd.GetTrack(1)->m_wBpm, 0);
    // With the last argument false the artist cell is not stored; with true it replaces the
    // track's artist.
    CTrackGridColumns::StoreCell(field::kTrackArtist, cd, 0, "ABBA", false);
    EXPECT_EQ(cd.GetTrack(0)->GetArtist()->m_szArtistName, "Abba");
    CTrackGridColumns::StoreCell(field::kTrackArtist, cd, 0, "ABBA", true);
    EXPECT_EQ(cd.GetTrack(0)->GetArtist()->m_szArtistName, "ABBA");
    // kTrackUser1 + 2 writes index 2 of m_szFeld.
    CTrackGridColumns::StoreCell(field::kTrackUser1 + 2, cd, 1, "live", true);
    EXPECT_EQ(cd.GetTrack(1)->m_szFeld[2], "live");
    cd.GetTrack(0)->m_dwLaenge = 1000;
    cd.GetTrack(0)->m_wLiedNummer = 1;
    // Length and number cells are not written back, so the values set just before survive even an
    // input that parses.
    CTrackGridColumns::StoreCell(field::kTrackLength, cd, 0, "9:99", true);
    CTrackGridColumns::StoreCell(field::kTrackNumber, cd, 0, "7.", true);
    EXPECT_EQ(cd.GetTrack(0)->m_dwLaenge, 1000);
    EXPECT_EQ(cd.GetTrack(0)->m_wLiedNummer, 1);
}

}  // namespace MEL_FILE_LOCAL
