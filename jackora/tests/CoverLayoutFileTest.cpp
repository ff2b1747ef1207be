/*
 * Checks the binary layout file: the exact bytes of a default save, round trips through memory and
 * disk, and refusal of cut, oversized or foreign input without touching the layout. It also checks
 * translation of version 1 files, the length-prefixed Windows-1252 strings of the archive, and
 * saving by replacing the file whole. RichLayout sets stored members to values other than their
 * defaults, so a member lost on the way shows up in a comparison. OldFile builds a version 1 body
 * value by value with CCoverArchiveOut, and Dword gives the four bytes one value takes. Offsets
 * into a saved default layout are counted from its fixed-size parts, so any change to the format
 * moves them.
 */
#include "CoverArchive.h"
#include "CoverLayout.h"
#include "TempDir.h"
#include "files/AtomicFile.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
// A layout that uses every stored member with a value of its own.
CCoverLayout RichLayout()
{
    // Flags are set against their defaults. The 300-character picture name needs the three-byte
    // length form, and the umlaut and euro sign go through the text encoding.
    CCoverLayout layout;
    layout.m_bBorders = 0;
    layout.m_bSpineArtistTitle = 0;
    layout.m_bChangeAllColumns = 1;
    layout.m_bBackPicture = 1;
    layout.m_strBackPictureFile = "/home/u/Bilder/rück.jpg";
    layout.m_strLabelPictureFile = std::string(300, 'x');
    layout.m_nBackListVAlign = kAlignCentre;
    layout.m_LeftSpineStyle.m_Font.lfFaceName = "Arial";
    layout.m_LeftSpineStyle.m_Font.lfItalic = 1;
    layout.m_LeftSpineStyle.m_crText = 0x123456;
    CCoverColumn free(CCoverColumn::kFreeText, kAlignRight, 0.25);
    free.m_Style.m_strText = "€ frei";
    layout.m_Columns.push_back(free);
    CCoverTextBox box(SCoverRect{10, -20, 300, -400});
    box.m_Style.m_strText = "eins\r\nzwei";
    box.m_Lines = {"eins", "zwei"};
    box.m_bTransparent = 0;
    layout.m_FrontTextBoxes.push_back(box);
    CCoverTextBox title(SCoverRect{1, -2, 3, -4});
    title.m_nKind = CCoverTextBox::kCDTitle;
    layout.m_BackTextBoxes.push_back(title);
    layout.m_nArtistX = 17;
    layout.m_nFrontX = 450;
    layout.m_nBrandIndex = 2;
    layout.m_crLabelFrame = 0x0000FF;
    return layout;
}

std::string Dword(std::uint32_t value)
{
    // The expected bytes come from the archive writer itself, so they follow whatever byte order
    // it uses.
    CCoverArchiveOut ar;
    ar.WriteDword(value);
    return ar.Bytes();
}

// An old style record: alignments in the old numbering.
void WriteOldStyle(CCoverArchiveOut& ar, int hAlign, int vAlign, COLORREF background, COLORREF text)
{
    CCoverTextStyle style;
    style.m_nHAlign = hAlign;
    style.m_nVAlign = vAlign;
    style.m_nX = 999; // ignored by the reader
    style.m_crBackground = background;
    style.m_crText = text;
    style.Write(ar);
}

// An old file (version 1) with the given picture modes and append flag.
std::string OldFile(std::uint32_t backMode, std::uint32_t frontMode, bool append, std::vector<int> columnTypes)
{
    CCoverArchiveOut ar;
    // The magic and version 1 select the old reading path. After them come six style records, the
    // spine mode, two picture names, the back and front picture modes, the append flag, two more
    // values and the column list.
    ar.WriteDword(CCoverLayout::kMagic);
    ar.WriteDword(1);
    WriteOldStyle(ar, 1, 3, 0, 0);       // front artist: right, top
    WriteOldStyle(ar, 2, 4, 0, 0);       // front title: centre, bottom
    WriteOldStyle(ar, 0, 0, 0, 0);       // left spine
    WriteOldStyle(ar, 0, 0, 0, 0);       // right spine
    WriteOldStyle(ar, 0, 0, 0xAA, 0xBB); // front colours
    WriteOldStyle(ar, 0, 4, 0xCC, 0xDD); // back colours, list at the bottom
    ar.WriteDword(0);                    // spine mode
    ar.WriteString("back.bmp");
    ar.WriteString("front.bmp");
    ar.WriteDword(backMode);
    ar.WriteDword(frontMode);
    ar.WriteDword(append ? 1 : 0);
    ar.WriteDword(1); // change all columns
    ar.WriteDword(0); // unused
    // The column count comes before the records, and each record ends in its own old style record.
    ar.WriteDword(static_cast<std::uint32_t>(columnTypes.size()));
    for (int type : columnTypes)
    {
        ar.WriteDword(type);
        ar.WriteDword(0);
        ar.WriteDouble(0.5);
        ar.WriteDword(0);
        for (int i = 0; i < 8; ++i)
            ar.WriteByte(0);
        WriteOldStyle(ar, 0, 3, 0, 0);
    }
    return ar.Bytes();
}
} // namespace

TEST(CoverLayoutFile, DefaultLayoutHasTheFormatsBytes)
{
    std::string bytes = CCoverLayout().SaveToBytes();
    // A default layout is 1115 bytes. Any change to a stored member or its default shifts this
    // count and the offsets used in the other cases.
    ASSERT_EQ(bytes.size(), 1115u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x43\x44\x4C\x59\x02\x00\x00\x00", 8));
    // The first style record (left spine) starts after 14 flags, three empty
    // strings and the list alignment: left, bottom, 0, 0, white, black, opaque.
    std::string spine = bytes.substr(8 + 56 + 3 + 4, 28);
    // Seven four-byte values make up the 28 bytes compared here.
    EXPECT_EQ(spine, Dword(2) + Dword(1) + Dword(0) + Dword(0) + Dword(0xFFFFFF) + Dword(0) + Dword(2));
    // The border flag closes the file.
    EXPECT_EQ(bytes.substr(1111), Dword(1));
}

TEST(CoverLayoutFile, SavedLayoutLoadsBackEqual)
{
    // Save records the path it wrote to on success, and Load records the path it read from.
    CTempDir dir;
    CCoverLayout source = RichLayout();
    ASSERT_TRUE(source.Save(dir.File("rich.cly")));
    EXPECT_EQ(source.m_strFilePath, dir.File("rich.cly"));

    CCoverLayout loaded;
    ASSERT_TRUE(loaded.Load(dir.File("rich.cly"))) << loaded.GetLastError();
    EXPECT_EQ(loaded.m_strFilePath, dir.File("rich.cly"));
    EXPECT_EQ(loaded.m_Columns, source.m_Columns);
    EXPECT_EQ(loaded.m_FrontTextBoxes, source.m_FrontTextBoxes);
    EXPECT_EQ(loaded.m_BackTextBoxes, source.m_BackTextBoxes);
    EXPECT_EQ(loaded.m_LeftSpineStyle, source.m_LeftSpineStyle);
    EXPECT_EQ(loaded.m_strBackPictureFile, source.m_strBackPictureFile);
    EXPECT_EQ(loaded.m_strLabelPictureFile, source.m_strLabelPictureFile);
    // Comparing the saved bytes of both layouts covers every stored member, including those with
    // no direct check above.
    EXPECT_EQ(loaded.SaveToBytes(), source.SaveToBytes());
}

TEST(CoverLayoutFile, TextsThatAreNotStoredStayAsTheyWere)
{
    CCoverLayout source;
    source.m_LeftSpineStyle.m_strText = "saved spine";
    source.m_FrontArtistStyle.m_strText = "saved artist";
    CCoverLayout target;
    target.m_LeftSpineStyle.m_strText = "typed spine";
    target.m_FrontArtistStyle.m_strText = "bound artist";
    target.m_nZoom = 150;
    // Loading replaces only stored members. Style texts and the zoom are not in the file, so they
    // keep the target's values.
    ASSERT_TRUE(target.LoadFromBytes(source.SaveToBytes()));
    EXPECT_EQ(target.m_LeftSpineStyle.m_strText, "typed spine");
    EXPECT_EQ(target.m_FrontArtistStyle.m_strText, "bound artist");
    EXPECT_EQ(target.m_nZoom, 150);
}

TEST(CoverLayoutFile, LaterVersionsReadAsVersion2)
{
    std::string bytes = RichLayout().SaveToBytes();
    // Bytes 4 to 7 hold the version. Version 3 is accepted and read with the version 2 body, and
    // bytes after the body are left unread.
    bytes.replace(4, 4, Dword(3));
    bytes += "trailing bytes are ignored";
    CCoverLayout loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(bytes));
    EXPECT_EQ(loaded.m_Columns, RichLayout().m_Columns);
}

TEST(CoverLayoutFile, EveryCutFileIsRefusedAndLoadsNothing)
{
    std::string bytes = RichLayout().SaveToBytes();
    const std::string before = CCoverLayout().SaveToBytes();
    // Every prefix shorter than the whole file, down to 0 bytes, must fail, set an error and leave
    // the layout at its defaults. Nothing read before the cut may reach the layout.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        CCoverLayout layout;
        EXPECT_FALSE(layout.LoadFromBytes(bytes.substr(0, length))) << "length " << length;
        EXPECT_FALSE(layout.GetLastError().empty());
        ASSERT_EQ(layout.SaveToBytes(), before) << "length " << length;
    }
}

TEST(CoverLayoutFile, HugeCountsAndLengthsAreRefused)
{
    const std::string good = CCoverLayout().SaveToBytes();
    // The column count follows the 71 bytes up to the list alignment and the two 72-byte style
    // records of the default layout.
    const size_t columnCountAt = 8 + 56 + 3 + 4 + 2 * 72;
    // Counted back from the end over the closing four-byte border flag and the fixed-size blocks
    // that follow the front box count. The check at the end confirms the spot.
    const size_t frontBoxCountAt = good.size() - 4 - 36 - 216 - 4 - 4 - 4;
    struct SCase
    {
        const char* what;
        size_t at;
        std::string bytes;
    } cases[] = {
        {"column count", columnCountAt, Dword(0x7FFFFFFF)},
        {"front box count", frontBoxCountAt, Dword(0xFFFFFFFF)},
        {"picture file length", 8 + 56, "\xFF\xFF\xFF\xFF\xFF\xFF\x7F"},
        {"face name length", 8 + 56 + 3 + 4 + 56, "\xFF\xF0\xFF"},
    };
    for (const SCase& c : cases)
    {
        std::string bytes = good;
        // Each case patches a valid file at one spot, so only that count or length can cause the
        // refusal.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        CCoverLayout layout;
        // A front position away from its default shows that a refused load changes no member, and
        // the five default columns must stay.
        layout.m_nFrontX = 111;
        EXPECT_FALSE(layout.LoadFromBytes(bytes)) << c.what;
        EXPECT_EQ(layout.m_nFrontX, 111) << c.what;
        EXPECT_EQ(layout.m_Columns.size(), 5u) << c.what;
    }
    // The box count really sits where the test alters it.
    EXPECT_EQ(good.substr(frontBoxCountAt, 12), Dword(0) + Dword(0) + Dword(2));
}

TEST(CoverLayoutFile, ShortOrForeignFilesFail)
{
    CTempDir dir;
    // The inputs are four bytes, a bare eight-byte header with no body, and bytes without the
    // magic. Together with the missing file, all four must fail.
    WriteTestFile(dir.File("four.cly"), "CDLY");
    WriteTestFile(dir.File("head.cly"), std::string("CDLY\x02\0\0\0", 8));
    WriteTestFile(dir.File("other.cly"), "GIF89a and more than eight bytes");
    for (const char* name : {"four.cly", "head.cly", "other.cly", "missing.cly"})
    {
        CCoverLayout layout;
        layout.m_strFilePath = "/before.cly";
        EXPECT_FALSE(layout.Load(dir.File(name))) << name;
        // A failed load keeps the earlier path and leaves every stored member at its default.
        EXPECT_EQ(layout.m_strFilePath, "/before.cly") << name;
        EXPECT_EQ(layout.SaveToBytes(), CCoverLayout().SaveToBytes()) << name;
    }
}

TEST(CoverLayoutFile, AFileFarTooLargeIsRefusedBeforeItIsRead)
{
    CTempDir dir;
    // A good layout followed by a huge hole: no layout is anywhere near that size.
    const wxString huge = dir.File("huge.cly");
    ASSERT_TRUE(WriteTestFile(huge, RichLayout().SaveToBytes()));
    // Extends the file to 64 << 20 = 67,108,864 bytes. Load must refuse on the size alone, give
    // the cannot-read message and change no member.
    ASSERT_EQ(truncate(huge.fn_str(), 64 << 20), 0);
    CCoverLayout layout;
    EXPECT_FALSE(layout.Load(huge));
    EXPECT_EQ(layout.GetLastError(), "Die Datei kann nicht gelesen werden.");
    EXPECT_EQ(layout.SaveToBytes(), CCoverLayout().SaveToBytes());
}

TEST(CoverLayoutFile, LongFaceNameIsCutTo31Characters)
{
    CCoverLayout layout;
    layout.m_FrontTitleStyle.m_Font.lfFaceName = "A";
    std::string bytes = layout.SaveToBytes();
    // Replace the one-character name of the front title style by a long one.
    size_t at = bytes.find(std::string("\x01"
                                       "A",
                                       2));
    ASSERT_NE(at, std::string::npos);
    // 0x28 is the length byte for 40 characters, and the reader keeps only the first 31.
    bytes.replace(at, 2, std::string("\x28") + std::string(40, 'F'));
    CCoverLayout loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(bytes));
    EXPECT_EQ(loaded.m_FrontTitleStyle.m_Font.lfFaceName, wxString(31, 'F'));
}

TEST(CoverLayoutFile, OldVersionTranslatesStylesPicturesAndColumns)
{
    CCoverLayout layout;
    layout.m_bFrontShowArtist = 0;
    layout.m_nLabelX = 777; // the old body has no page positions
    // Back mode 3, front mode 2 and no append flag, with a column list that covers the old types
    // to be translated.
    ASSERT_TRUE(layout.LoadFromBytes(OldFile(3, 2, false, {1, 2, 5, 3, 4, 6, 7, 8, 9, 11, 12})));
    // Loading an old file sets the show-artist flag to 1 whatever it was before.
    EXPECT_EQ(layout.m_bFrontShowArtist, 1);
    EXPECT_EQ(layout.m_nLabelX, 777);
    EXPECT_EQ(layout.m_FrontArtistStyle.m_nHAlign, kAlignRight);
    EXPECT_EQ(layout.m_FrontArtistStyle.m_nVAlign, kAlignTop);
    EXPECT_EQ(layout.m_FrontTitleStyle.m_nHAlign, kAlignCentre);
    EXPECT_EQ(layout.m_FrontTitleStyle.m_nVAlign, kAlignBottom);
    EXPECT_EQ(layout.m_FrontArtistStyle.m_nX, 0);
    // The front colour record gives the front background and frame. The back colour record gives
    // the left spine background and the right spine frame.
    EXPECT_EQ(layout.m_crFrontBackground, 0xAAu);
    EXPECT_EQ(layout.m_crFrontFrame, 0xBBu);
    EXPECT_EQ(layout.m_crLeftSpineBackground, 0xCCu);
    EXPECT_EQ(layout.m_crRightSpineFrame, 0xDDu);
    EXPECT_EQ(layout.m_nBackListVAlign, kAlignBottom);
    // Spine mode 0 leaves artist and title off the spines.
    EXPECT_EQ(layout.m_bSpineArtistTitle, 0);
    // Back mode 3: picture on back and spines, no texts over it.
    EXPECT_EQ(layout.m_bBackPicture, 1);
    EXPECT_EQ(layout.m_bBackPictureSpines, 1);
    EXPECT_EQ(layout.m_bBackTextAndPicture, 0);
    EXPECT_EQ(layout.m_bFrontPicture, 1);
    // Front mode 2 turns on both the front picture and the text over it.
    EXPECT_EQ(layout.m_bFrontTextAndPicture, 1);
    EXPECT_EQ(layout.m_strFrontPictureFile, "front.bmp");
    std::vector<int> types;
    for (const CCoverColumn& column : layout.m_Columns)
        types.push_back(column.m_nType);
    // Old type 1 becomes 0, 5 becomes 18, 7 and 8 become 13 and 14, 9 becomes 7, 11 becomes 6, and
    // 12 becomes the empty column. Types 2, 3, 4 and 6 each move down by one.
    EXPECT_EQ(types, (std::vector<int>{0, 1, 18, 2, 3, 5, 13, 14, 7, 6, CCoverColumn::kEmpty}));
    EXPECT_EQ(layout.m_Columns[0].m_Style.m_nHAlign, kAlignLeft);
    // Horizontal value 0 in the old column style reads as left, and the stored width of 0.5 is
    // kept.
    EXPECT_EQ(layout.m_Columns[0].m_dWidth, 0.5);
}

TEST(CoverLayoutFile, OldAppendFlagAppendsEveryColumn)
{
    CCoverLayout layout;
    // Mode 9 is unknown for both areas. With the append flag set, every column's horizontal
    // alignment becomes append, whatever its own style says.
    ASSERT_TRUE(layout.LoadFromBytes(OldFile(9, 9, true, {1, 3})));
    ASSERT_EQ(layout.m_Columns.size(), 2u);
    for (const CCoverColumn& column : layout.m_Columns)
        EXPECT_EQ(column.m_Style.m_nHAlign, kAlignAppend);
    // Unknown picture modes leave the flags.
    EXPECT_EQ(layout.m_bBackTextAndPicture, 1);
    EXPECT_EQ(layout.m_bBackPicture, 0);
}

TEST(CoverLayoutFile, OldFileCutShortIsRefused)
{
    std::string bytes = OldFile(4, 4, false, {1, 2});
    // Cuts at 8, 15, 22 and on in steps of 7 bytes. Each must fail and keep the five default
    // columns.
    for (size_t length = 8; length < bytes.size(); length += 7)
    {
        CCoverLayout layout;
        EXPECT_FALSE(layout.LoadFromBytes(bytes.substr(0, length))) << length;
        EXPECT_EQ(layout.m_Columns.size(), 5u);
    }
}

TEST(CoverLayoutFile, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    CTempDir dir;
    const wxString path = dir.File("cover.cly");
    ASSERT_TRUE(WriteTestFile(path, "old contents"));
    CCoverLayout layout = RichLayout();
    ASSERT_TRUE(layout.Save(path));
    // The target holds exactly the new bytes and nothing of the old contents.
    EXPECT_EQ(ReadTestFile(path), layout.SaveToBytes());
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // Only the target remains, hidden files included, so the temporary file used for writing is
    // gone.
    EXPECT_EQ(files.size(), 1u);
}

// A save killed half way leaves its temporary file; the next save into that
// folder removes those of ended processes, whatever layout they were for.
TEST(CoverLayoutFile, SaveRemovesTemporariesOfKilledSaves)
{
    CTempDir dir;
    const int ended = EndedProcessId();
    // Creates temporary files named as if from an ended process, one for this target and one for
    // another, both beside their targets in the same folder.
    for (const char* name : {"cover.cly", "other.cly"})
        ASSERT_TRUE(
            WriteTestFile(files::OwnTempFileName(files::TempPrefixBeside(dir.File(name)), ended, "Ab12Cd"), "half"));
    ASSERT_TRUE(RichLayout().Save(dir.File("cover.cly")));
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // Both stale temporary files are gone and only the saved layout remains.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(wxFileName(files[0]).GetFullName(), "cover.cly");
}

TEST(CoverLayoutFile, FailedSaveLeavesTargetAndPathAsTheyWere)
{
    CTempDir dir;
    // A folder where the file should go: the rename fails after writing.
    const wxString target = dir.File("folder.cly");
    ASSERT_TRUE(wxFileName::Mkdir(target));
    ASSERT_TRUE(WriteTestFile(target + "/inside", "kept"));
    CCoverLayout layout;
    layout.m_strFilePath = "/before.cly";
    // The rename onto a directory fails. Saving into a folder that does not exist fails as well.
    EXPECT_FALSE(layout.Save(target));
    EXPECT_FALSE(layout.Save(dir.File("missing/folder/x.cly")));
    EXPECT_EQ(layout.m_strFilePath, "/before.cly");
    EXPECT_FALSE(layout.GetLastError().empty());
    EXPECT_EQ(ReadTestFile(target + "/inside"), "kept");
    // No temporary file is left behind.
    wxArrayString files;
    // The listing recurses into the directory, so the one file expected is the kept file inside
    // it.
    wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN | wxDIR_DIRS);
    EXPECT_EQ(files.size(), 1u);
}

TEST(CoverArchive, StringsAreWindows1252WithTheirPrefixes)
{
    CCoverArchiveOut ar;
    // ü, ß and € each have a single Windows-1252 byte, and 日 has none.
    ar.WriteString(wxString::FromUTF8("Grüße €"));
    ar.WriteString(wxString(254, 'a'));
    ar.WriteString(wxString(255, 'b'));
    ar.WriteString(wxString(70000, 'c'));
    ar.WriteString(wxString::FromUTF8("日"));
    const std::string& bytes = ar.Bytes();
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x07Gr\xFC\xDF"
                                              "e \x80"));
    // A length of 254 still fits in the single length byte.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 254);
    // A length of 255 takes the 0xFF escape followed by a 16-bit little-endian length.
    EXPECT_EQ(bytes.substr(8 + 255, 3), std::string("\xFF\xFF\x00", 3));
    // The 255-character string took 3 + 255 = 258 bytes. The length 70000 = 0x11170 needs the 0xFF
    // and 0xFFFF escapes followed by a 32-bit length.
    EXPECT_EQ(bytes.substr(8 + 255 + 258, 7), std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7));

    CCoverArchiveIn in(bytes);
    EXPECT_EQ(in.ReadString(), wxString::FromUTF8("Grüße €"));
    EXPECT_EQ(in.ReadString(), wxString(254, 'a'));
    EXPECT_EQ(in.ReadString(), wxString(255, 'b'));
    EXPECT_EQ(in.ReadString(), wxString(70000, 'c'));
    // A character without a Windows-1252 byte reads back as a question mark.
    EXPECT_EQ(in.ReadString(), "?");
    // Reading past the last byte throws instead of returning a value.
    EXPECT_THROW(in.ReadByte(), CCoverArchiveError);
}

TEST(CoverLayoutFile, ShippedDefaultLayoutsLoad)
{
    // Tests run beside the program.
    CCoverLayout ordinary;
    ASSERT_TRUE(ordinary.Load("default.cly"));
    ASSERT_EQ(ordinary.m_Columns.size(), 3u);
    EXPECT_EQ(ordinary.m_Columns[1].m_nType, CCoverColumn::kTitle);
    CCoverLayout sampler;
    ASSERT_TRUE(sampler.Load("sampler.cly"));
    // sampler.cly holds exactly the default columns.
    EXPECT_EQ(sampler.m_Columns, CCoverLayout::DefaultColumns());
}

// A layout is saved under any name the file system takes, 80 CJK
// characters among them, and loads back.
TEST(CoverLayoutFile, SavesUnderTheLongestNames)
{
    CTempDir dir;
    wxString name;
    for (int i = 0; i < 80; ++i)
        name += wxUniChar(0x5C01 + i % 9);
    const wxString path = dir.File(name + ".cly");
    CCoverLayout source = RichLayout();
    ASSERT_TRUE(source.Save(path)) << source.GetLastError();
    CCoverLayout loaded;
    ASSERT_TRUE(loaded.Load(path)) << loaded.GetLastError();
    EXPECT_EQ(loaded.SaveToBytes(), source.SaveToBytes());
}

}  // namespace MEL_FILE_LOCAL
