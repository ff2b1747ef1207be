/*
 * Writes ID3 tags into a generated MP3 through TagLib, then checks what CMP3Engine and CAudorin
 * read and write back. The config's m_VirtualCDID3Version picks which versions the setters write.
 * Judging by the cases, 0 writes version 1, 1 writes version 2, 2 writes both and 3 writes
 * nothing. Each check reopens the file with TagLib through STags.
 */
#include "Audorin.h"
#include "Mp3Engine.h"
#include "Mp3Fixture.h"

#include "Config.h"
#include "FakeAppServices.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <functional>

#include <sys/stat.h>

namespace MEL_FILE_LOCAL {

namespace
{

namespace ID3v2 = TagLib::ID3v2;
using TagLib::String;

void AddText(ID3v2::Tag* tag, const char* id, const char* text)
{
    // The frames are Latin-1, and after addFrame the tag owns them.
    auto* frame = new ID3v2::TextIdentificationFrame(id, String::Latin1);
    frame->setText(text);
    tag->addFrame(frame);
}

void AddComment(ID3v2::Tag* tag, const char* description, const char* text)
{
    auto* frame = new ID3v2::CommentsFrame(String::Latin1);
    frame->setDescription(description);
    frame->setText(text);
    tag->addFrame(frame);
}

// What a file's tags hold, read straight from TagLib.
struct STags
{
    explicit STags(const wxString& path) : file(path.fn_str(), false) {}

    std::string V2(const char* id)
    {
        ID3v2::Tag* tag = file.ID3v2Tag();
        if (!tag || tag->frameList(id).isEmpty())
            return std::string();
        // Takes the first frame of the given kind and returns its text as UTF-8; a missing tag or
        // frame gives an empty string.
        return tag->frameList(id).front()->toString().to8Bit(true);
    }
    unsigned V2Count(const char* id)
    {
        ID3v2::Tag* tag = file.ID3v2Tag();
        return tag ? tag->frameList(id).size() : 0;
    }
    unsigned V2Version() { return file.ID3v2Tag() ? file.ID3v2Tag()->header()->majorVersion() : 0; }
    TagLib::ID3v1::Tag* V1() { return file.ID3v1Tag(); }

    TagLib::MPEG::File file;
};

class Id3TagsTest : public testing::Test
{
protected:
    Id3TagsTest()
    {
        // The fake services point at this fixture's config, which each test changes to choose the
        // tag versions.
        m_app.config = &m_config;
        EXPECT_TRUE(WriteTestFile(m_mp3, mp3test::MakeMp3(200)));
    }

    // Gives the fixture tags (version 2.3 and version 1) through TagLib.
    void Tag(const std::function<void(ID3v2::Tag*, TagLib::ID3v1::Tag*)>& fill, int tags)
    {
        // ID3v2Tag(true) and ID3v1Tag(true) create any tag that is missing, so fill always
        // receives both.
        TagLib::MPEG::File file(m_mp3.fn_str(), false);
        fill(file.ID3v2Tag(true), file.ID3v1Tag(true));
        // StripOthers drops the tag kinds left out of tags, so passing ID3v2 alone removes version
        // 1; the tag is saved as version 2.3.
        ASSERT_TRUE(file.save(tags, TagLib::File::StripOthers, ID3v2::v3, TagLib::File::DoNotDuplicate));
    }

    void TagBoth()
    {
        // Version 2 gets every artist-like frame and a comment, and version 1 gets different
        // values, so a test can tell which version a value came from.
        Tag(
            [](ID3v2::Tag* v2, TagLib::ID3v1::Tag* v1)
            {
                AddText(v2, "TPE1", "V2 Artist");
                AddText(v2, "TIT2", "V2 Title");
                AddText(v2, "TPE2", "Band");
                AddText(v2, "TPE3", "Conductor");
                AddText(v2, "TCOM", "Composer");
                AddComment(v2, "", "V2 Comment");
                v1->setArtist("V1 Artist");
                v1->setTitle("V1 Title");
                v1->setComment("V1 Comment");
            },
            TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2);
    }

    CConfig m_config;
    CFakeAppServices m_app;
    CTempDir m_dir;
    // m_dir is declared before m_mp3, and members start in declaration order, so m_dir already
    // exists when File runs.
    wxString m_mp3 = m_dir.File("tagged.mp3");
};

} // namespace

TEST_F(Id3TagsTest, ReadsTheFirstVersion2FrameOfEachKindAndFillsFromVersion1)
{
    Tag(
        [](ID3v2::Tag* v2, TagLib::ID3v1::Tag* v1)
        {
            AddText(v2, "TIT2", "V2 Title");
            AddText(v2, "TYER", "1999");
            v1->setTitle("V1 Title");
            v1->setArtist("V1 Artist");
            v1->setComment("V1 Comment");
            v1->setYear(2001);
        },
        TagLib::MPEG::File::ID3v1 | TagLib::MPEG::File::ID3v2);
    CMP3Engine engine;
    ASSERT_TRUE(engine.Open(m_mp3));
    // The title exists in version 2 and is taken from there; artist and comment are missing from
    // version 2 and are filled from version 1.
    EXPECT_EQ("V2 Title", engine.GetTitle());
    EXPECT_EQ("V1 Artist", engine.GetArtist());
    EXPECT_EQ("V1 Comment", engine.GetComment());

    // The first comment frame counts, even one with a description.
    Tag(
        [](ID3v2::Tag* v2, TagLib::ID3v1::Tag*)
        {
            AddComment(v2, "note", "First");
            AddComment(v2, "", "Second");
        },
        TagLib::MPEG::File::ID3v2);
    ASSERT_TRUE(engine.Open(m_mp3));
    EXPECT_EQ("First", engine.GetComment());
    // This save passed ID3v2 alone, so version 1 was stripped and with it the only artist.
    EXPECT_EQ("", engine.GetArtist());

    // The same engine reopened on an untagged file reads empty values, so Open drops what the
    // previous file held.
    ASSERT_TRUE(WriteTestFile(m_mp3, mp3test::MakeMp3(200)));
    ASSERT_TRUE(engine.Open(m_mp3));
    EXPECT_EQ("", engine.GetTitle());
    EXPECT_EQ("", engine.GetComment());
}

TEST_F(Id3TagsTest, SettersWriteTheVersionsTheSettingAsksFor)
{
    struct SCase
    {
        int setting;
        bool written;
        bool v1Changed;
        bool v2Changed;
    };
    for (SCase c : {SCase{0, true, true, false}, SCase{1, true, false, true}, SCase{2, true, true, true},
                    SCase{3, false, false, false}})
    {
        SCOPED_TRACE(c.setting);
        TagBoth();
        std::string before = ReadTestFile(m_mp3);
        m_config.m_VirtualCDID3Version = c.setting;
        CMP3Engine engine;
        ASSERT_TRUE(engine.Open(m_mp3));
        EXPECT_EQ(c.written, engine.SetTitle("New Title"));
        EXPECT_EQ(c.written, engine.SetComment("New Comment"));
        // The new title is returned even for setting 3, where nothing was written, so the setter
        // keeps the value in memory either way.
        EXPECT_EQ("New Title", engine.GetTitle());
        if (!c.written)
        {
            EXPECT_EQ(before, ReadTestFile(m_mp3));
            continue;
        }
        STags tags(m_mp3);
        EXPECT_EQ(c.v2Changed ? "New Title" : "V2 Title", tags.V2("TIT2"));
        EXPECT_EQ(c.v2Changed ? "New Comment" : "V2 Comment", tags.V2("COMM"));
        EXPECT_EQ(c.v1Changed ? "New Title" : "V1 Title", tags.V1()->title().to8Bit(true));
        EXPECT_EQ(c.v1Changed ? "New Comment" : "V1 Comment", tags.V1()->comment().to8Bit(true));
        // The artist read at open is written along.
        EXPECT_EQ(c.v1Changed ? "V2 Artist" : "V1 Artist", tags.V1()->artist().to8Bit(true));
        // The tag keeps version 2.3 after writing.
        EXPECT_EQ(3u, tags.V2Version());
    }
}

TEST_F(Id3TagsTest, ChangingTheArtistKeepsBandConductorAndComposer)
{
    TagBoth();
    m_config.m_VirtualCDID3Version = 1;
    CAudorin facade;
    ASSERT_TRUE(facade.Open(m_mp3));
    // Tags can still be written after the file was closed.
    ASSERT_TRUE(facade.Close());
    // Setting 1 writes version 2 only: the single TPE1 frame is replaced, and TPE2, TPE3 and TCOM
    // stay as they were.
    ASSERT_TRUE(facade.SetArtist("New Artist"));
    STags tags(m_mp3);
    EXPECT_EQ("New Artist", tags.V2("TPE1"));
    EXPECT_EQ(1u, tags.V2Count("TPE1"));
    EXPECT_EQ("Band", tags.V2("TPE2"));
    EXPECT_EQ("Conductor", tags.V2("TPE3"));
    EXPECT_EQ("Composer", tags.V2("TCOM"));
}

TEST_F(Id3TagsTest, EmptyTextLeavesTheFramesOfItsKind)
{
    TagBoth();
    m_config.m_VirtualCDID3Version = 2;
    CMP3Engine engine;
    ASSERT_TRUE(engine.Open(m_mp3));
    // An empty text counts as success but leaves the existing comments in both versions.
    ASSERT_TRUE(engine.SetComment(""));
    STags tags(m_mp3);
    EXPECT_EQ("V2 Comment", tags.V2("COMM"));
    EXPECT_EQ("V1 Comment", tags.V1()->comment().to8Bit(true));
}

TEST_F(Id3TagsTest, ReadOnlyOrMissingFileIsNotTouched)
{
    TagBoth();
    m_config.m_VirtualCDID3Version = 2;
    std::string before = ReadTestFile(m_mp3);
    CMP3Engine engine;
    ASSERT_TRUE(engine.Open(m_mp3));
    ASSERT_EQ(0, chmod(m_mp3.fn_str(), 0444));
    // With the file read-only the setter fails and no byte changes; the mode is restored
    // afterwards.
    EXPECT_FALSE(engine.SetTitle("New Title"));
    EXPECT_EQ(before, ReadTestFile(m_mp3));
    ASSERT_EQ(0, chmod(m_mp3.fn_str(), 0644));
    ASSERT_TRUE(wxRemoveFile(m_mp3));
    // Once the file is gone the setter fails and does not create it again.
    EXPECT_FALSE(engine.SetTitle("New Title"));
    EXPECT_FALSE(wxFileExists(m_mp3));
}

TEST_F(Id3TagsTest, WriteMP3InformationWritesEveryField)
{
    TagBoth();
    m_config.m_VirtualCDID3Version = 2;
    CMp3Information info;
    info.m_nTrack = 3;
    info.m_nTrackCount = 12;
    info.m_strArtist = "Artist";
    info.m_strTitle = "Title";
    info.m_strAlbum = "Album";
    info.m_strYear = "2001";
    ASSERT_TRUE(CAudorin::WriteMP3Information(m_mp3, info));
    {
        STags tags(m_mp3);
        // Version 2 stores the track and the count as "3/12", while version 1 holds the track
        // alone.
        EXPECT_EQ("3/12", tags.V2("TRCK"));
        EXPECT_EQ("Title", tags.V2("TIT2"));
        EXPECT_EQ("Album", tags.V2("TALB"));
        // TagLib presents a version 2.3 year as TDRC when reading, which is why the raw bytes are
        // searched for TYER below.
        EXPECT_EQ("2001", tags.V2("TDRC"));
        // The empty m_strComment leaves the comment written by TagBoth in place.
        EXPECT_EQ("V2 Comment", tags.V2("COMM"));
        EXPECT_EQ("Band", tags.V2("TPE2"));
        EXPECT_EQ(3u, tags.V1()->track());
        EXPECT_EQ(2001u, tags.V1()->year());
        EXPECT_EQ("Album", tags.V1()->album().to8Bit(true));
    }
    // The year of a version 2.3 tag is a TYER frame.
    EXPECT_NE(std::string::npos, ReadTestFile(m_mp3).find("TYER"));

    // A zero count writes the track alone. After that, a zero track leaves the "3" already in the
    // file, while a non-empty comment replaces the old one.
    info.m_nTrackCount = 0;
    ASSERT_TRUE(CAudorin::WriteMP3Information(m_mp3, info));
    EXPECT_EQ("3", STags(m_mp3).V2("TRCK"));
    info.m_nTrack = 0;
    info.m_strComment = "Comment";
    ASSERT_TRUE(CAudorin::WriteMP3Information(m_mp3, info));
    EXPECT_EQ("3", STags(m_mp3).V2("TRCK"));
    EXPECT_EQ("Comment", STags(m_mp3).V2("COMM"));

    // A setting outside 0 to 3 makes the write fail, and so does a missing file.
    m_config.m_VirtualCDID3Version = 5;
    EXPECT_FALSE(CAudorin::WriteMP3Information(m_mp3, info));
    m_config.m_VirtualCDID3Version = 2;
    EXPECT_FALSE(CAudorin::WriteMP3Information(m_dir.File("missing.mp3"), info));
}

// Texts beyond Latin-1 go into version 2 as UTF-16 and come back unchanged,
// whatever version the settings ask for: a recording that asks for version 1
// alone gets version 2 besides it.
TEST_F(Id3TagsTest, TextsBeyondLatin1SurviveTheRoundTrip)
{
    for (int version : {0, 1, 2})
    {
        SCOPED_TRACE(version);
        // A file as an encoder writes it: no tags yet.
        ASSERT_TRUE(WriteTestFile(m_mp3, mp3test::MakeMp3(200)));
        m_config.m_VirtualCDID3Version = version;
        CMp3Information info;
        info.m_strArtist = wxString::FromUTF8("Bj\xc3\xb6rk \xe2\x80\x93 \xe6\x9d\xb1\xe4\xba\xac");
        info.m_strTitle = wxString::FromUTF8("\xc3\x86r\xc3\xb8 \xe2\x80\x93 Live");
        info.m_strComment = wxString::FromUTF8("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
        info.m_strAlbum = wxString::FromUTF8("Caf\xc3\xa9 \xe2\x80\x93 Nacht");
        info.m_strYear = "1997";
        ASSERT_TRUE(CAudorin::WriteMP3Information(m_mp3, info));
        const CMp3Information read = ReadMp3Tags(m_mp3);
        EXPECT_EQ(info.m_strArtist, read.m_strArtist);
        EXPECT_EQ(info.m_strTitle, read.m_strTitle);
        EXPECT_EQ(info.m_strComment, read.m_strComment);
        EXPECT_EQ("1997", read.m_strYear);
        STags tags(m_mp3);
        // The album is checked in the raw TALB frame, which exists for every setting, including 0.
        EXPECT_EQ(info.m_strAlbum, wxString::FromUTF8(tags.V2("TALB")));
        // Version 1 is kept where the settings ask for it.
        if (version != 1)
        {
            // Settings 0 and 2 keep version 1, whose year holds 1997 as a number.
            ASSERT_NE(tags.V1(), nullptr);
            EXPECT_EQ(1997u, tags.V1()->year());
        }
    }
}

}  // namespace MEL_FILE_LOCAL
