#include "exchange/export/ExportTextFile.h"
#include "files/AtomicFile.h"

#include "ExportTestCatalog.h"
#include "HoldingProcess.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
const wxString kEnterKey = "Enter-key";

std::vector<int> AllCodes(int count)
{
    std::vector<int> codes;
    for (int code = 1; code <= count; ++code)
        codes.push_back(code);
    return codes;
}

wxString Id(long id)
{
    return wxString::Format("%ld", id);
}

// The files in a folder, to see that nothing was left behind.
std::vector<wxString> FilesIn(const wxString& folder)
{
    std::vector<wxString> files;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        files.push_back(name);
    std::sort(files.begin(), files.end());
    return files;
}

class ExportTextFile : public testing::Test
{
protected:
    ExportTextFile()
    {
        m_catalog.SetCaptions();
        m_catalog.AddAwkwardCDs();
        m_job.strCatalogPath = m_catalog.m_strPath;
        m_job.strFileName = m_out.File("export.txt");
        m_job.cdCodes = AllCodes(16);
        m_job.trackCodes = AllCodes(8);
    }

    EExportResult Write()
    {
        std::atomic<bool> cancel{false};
        return m_writer.Write(m_job, kEnterKey, cancel);
    }

    // The CD columns of the three CDs, codes 1 to 16.
    std::vector<std::vector<wxString>> ExpectedCDColumns() const
    {
        const std::vector<long>& ids = m_catalog.m_ids;
        return {{"Blue, Green\tand Red", U8("Anna; \"Die Stimme\""), "Jazz", "AB", "Zeile 1\r\nZeile 2", "2", "02:05",
                 "Box|Set", "2", "/covers/blue.jpg", Id(ids[0]), "0012ABCD", "20010915", "EMI;Sony", "", "Vinyl"},
                {"Dreier", "Bernd", "", "", "", "3", "61:01", "", "0", "", Id(ids[1]), "", "", "", "", ""},
                {"Ohne Lieder", U8("Zoë"), "", "", "", "0", "00:00", "", "0", "", Id(ids[2]), "", "", "", "", ""}};
    }

    // The track groups of the three CDs, codes 1 to 8 each.
    std::vector<std::vector<wxString>> ExpectedTrackColumns() const
    {
        return {{"Intro", U8("Anna; \"Die Stimme\""), "01:23", "120", "X", "Sagt \"Hallo\"", "Studio A", "1999",
                 U8("Ärger über Öl"), U8("Bär & Söhne"), "00:42", "0", "", "", "", ""},
                {"Eins", "Bernd", "01:00", "0", "",     "",      "",      "",  "Zwei", "Bernd", "60:01", "0",
                 "",     "",      "",      "",  "Drei", "Bernd", "00:00", "0", "",     "",      "",      ""},
                {}};
    }

    static wxString U8(const char* text) { return wxString::FromUTF8(text); }

    CShellTestApp m_app;
    CExportTestCatalog m_catalog;
    CTempDir m_out;
    SExportTextJob m_job;
    CExportTextFile m_writer;
};

// Both layouts, read back by a reader that knows the quoting, give exactly
// the catalog's values, whatever the separators.
TEST_F(ExportTextFile, ReadsBackIntoTheCatalogValues)
{
    struct SCase
    {
        const char* field;
        const char* record;
        std::string fieldBytes;
        std::string recordBytes;
    };
    const SCase cases[] = {{"TAB", "Enter-key", "\t", "\r\n"},
                           {";", "Enter-key", ";", "\r\n"},
                           {",", "|", ",", "|"},
                           {";;", "TAB", ";;", "\t"}};
    for (EExportLayout layout : {ExportLayoutVariable, ExportLayoutHeader})
    {
        for (const SCase& c : cases)
        {
            SCOPED_TRACE(std::string(c.field) + " / " + c.record + (layout == ExportLayoutHeader ? " header" : ""));
            m_job.nLayout = layout;
            m_job.strFieldSeparator = c.field;
            m_job.strRecordSeparator = c.record;
            ASSERT_EQ(Write(), EExportResult::Written);
            CExportRows rows = ReadExportFile(ReadTestFile(m_job.strFileName), c.fieldBytes, c.recordBytes);

            const int groups = layout == ExportLayoutHeader ? 99 : 3;
            const size_t columns = 16 + 8 * groups;
            const size_t first = layout == ExportLayoutHeader ? 1 : 0;
            ASSERT_EQ(rows.size(), first + 3);
            auto cdColumns = ExpectedCDColumns();
            auto trackColumns = ExpectedTrackColumns();
            for (size_t cd = 0; cd < 3; ++cd)
            {
                std::vector<wxString> expected = cdColumns[cd];
                expected.insert(expected.end(), trackColumns[cd].begin(), trackColumns[cd].end());
                expected.resize(columns);
                EXPECT_EQ(rows[first + cd], expected) << "CD " << cd;
            }
            if (layout == ExportLayoutHeader)
            {
                ASSERT_EQ(rows[0].size(), columns);
                EXPECT_EQ(rows[0][0], "Name of CD");
                EXPECT_EQ(rows[0][12], "Gekauft");
                EXPECT_EQ(rows[0][15], "Medium");
                EXPECT_EQ(rows[0][16], "Name of track 1");
                EXPECT_EQ(rows[0][23], "Jahr 1");
                EXPECT_EQ(rows[0].back(), "Jahr 99");
            }
        }
    }
}

// Each CD field alone writes what it writes among all of them: the search
// then reads only the columns the fields need.
TEST_F(ExportTextFile, EachCDFieldAloneWritesItsValue)
{
    m_job.trackCodes.clear();
    m_job.strFieldSeparator = ";";
    m_job.strRecordSeparator = kEnterKey;
    const auto expected = ExpectedCDColumns();
    for (int code = 1; code <= 16; ++code)
    {
        m_job.cdCodes = {code};
        ASSERT_EQ(Write(), EExportResult::Written) << code;
        CExportRows rows = ReadExportFile(ReadTestFile(m_job.strFileName), ";", "\r\n");
        ASSERT_EQ(rows.size(), 3u) << code;
        for (size_t cd = 0; cd < 3; ++cd)
            EXPECT_EQ(rows[cd], std::vector<wxString>{expected[cd][code - 1]}) << "code " << code << ", CD " << cd;
    }
}

// The bytes of the variable layout: columns padded to the longest CD, the
// trailing field separator taken back before the record separator.
TEST(ExportTextFileBytes, VariableLayoutPadsToTheLongestCD)
{
    CShellTestApp app;
    CExportTestCatalog catalog;
    CCD blue(&catalog.m_db);
    blue.GetArtist()->m_szArtistName = "Anna";
    blue.m_szTitel = "Blue";
    catalog.Write(blue, {{"Intro", "Anna", 83000, 0, "", "", "", ""}});
    CCD yellow(&catalog.m_db);
    yellow.GetArtist()->m_szArtistName = "Berta";
    yellow.m_szTitel = "Gelb";
    catalog.Write(yellow, {{"A", "Berta", 1000, 0, "", "", "", ""}, {"B", "Berta", 2000, 0, "", "", "", ""}});

    CTempDir out;
    SExportTextJob job;
    job.strCatalogPath = catalog.m_strPath;
    job.strFileName = out.File("x.txt");
    job.cdCodes = {1, 2};
    job.trackCodes = {1, 3};
    std::atomic<bool> cancel{false};
    CExportTextFile writer;

    job.strFieldSeparator = ";";
    job.strRecordSeparator = kEnterKey;
    ASSERT_EQ(writer.Write(job, kEnterKey, cancel), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(job.strFileName), "Blue;Anna;Intro;01:23;;\r\nGelb;Berta;A;00:01;B;00:02\r\n");

    // An empty field separator joins the values; nothing is taken back.
    job.strFieldSeparator = "";
    job.strRecordSeparator = "Eingabetaste"; // not the Enter key of the English program
    ASSERT_EQ(writer.Write(job, kEnterKey, cancel), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(job.strFileName), "BlueAnnaIntro01:23EingabetasteGelbBertaA00:01B00:02Eingabetaste");
}

TEST(ExportTextFileSeparators, NamesBecomeTheirCharacters)
{
    struct SCase
    {
        const char* text;
        const char* bytes;
    };
    const SCase cases[] = {{"Enter-key", "\r\n"}, {"TAB", "\t"}, {"tab", "tab"},  {"Eingabetaste", "Eingabetaste"},
                           {";;", ";;"},          {"", ""},      {" TAB", " TAB"}};
    for (const SCase& c : cases)
        EXPECT_EQ(CExportTextFile::ConvertSeparator(c.text, kEnterKey), c.bytes) << c.text;
    EXPECT_EQ(CExportTextFile::ConvertSeparator("Eingabetaste", "Eingabetaste"), "\r\n");
}

TEST(ExportTextFileQuoting, OnlyValuesThatWouldShiftColumnsAreQuoted)
{
    struct SCase
    {
        const char* value;
        const char* written;
    };
    const SCase cases[] = {{"plain", "plain"},
                           {"a;b", "\"a;b\""},
                           {"say \"hi\"", "\"say \"\"hi\"\"\""},
                           {"two\nlines", "\"two\nlines\""},
                           {"a|b", "\"a|b\""},
                           {"", ""},
                           {"a,b", "a,b"}};
    for (const SCase& c : cases)
        EXPECT_EQ(CExportTextFile::QuoteValue(c.value, ";", "|"), c.written) << c.value;
    // An empty separator quotes nothing by itself.
    EXPECT_EQ(CExportTextFile::QuoteValue("a;b", "", ""), "a;b");
}

// The file quotes a value exactly where QuoteValue does, also where only the
// first byte of a separator turns up in it: a separator of two characters
// of which the value holds one, or a UTF-8 separator whose lead byte begins
// other letters too.
TEST(ExportTextFileQuoting, FileQuotesAsQuoteValueDoes)
{
    CShellTestApp app;
    CExportTestCatalog catalog;
    const wxString titles[] = {"a;b", "a;;b", wxString::FromUTF8("Öl"), wxString::FromUTF8("Bär"), "x\"y"};
    for (const wxString& title : titles)
    {
        CCD cd(&catalog.m_db);
        cd.GetArtist()->m_szArtistName = "Anna";
        cd.m_szTitel = title;
        catalog.Write(cd, {});
    }

    CTempDir out;
    SExportTextJob job;
    job.strCatalogPath = catalog.m_strPath;
    job.strFileName = out.File("x.txt");
    job.strRecordSeparator = kEnterKey;
    job.cdCodes = {1, 2};
    std::atomic<bool> cancel{false};
    CExportTextFile writer;
    for (const wxString& separator : {wxString(";;"), wxString::FromUTF8("ä")})
    {
        job.strFieldSeparator = separator;
        ASSERT_EQ(writer.Write(job, kEnterKey, cancel), EExportResult::Written);
        const std::string bytes = ReadTestFile(job.strFileName);
        size_t lines = 0;
        for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
            ++lines;
        EXPECT_EQ(lines, std::size(titles));
        for (const wxString& title : titles)
        {
            const std::string line =
                (CExportTextFile::QuoteValue(title, separator, "\r\n") + separator + "Anna\r\n").utf8_string();
            EXPECT_NE(bytes.find(line), std::string::npos) << title << " with " << separator;
        }
    }
}

// Layout without a header: when no selected CD has tracks, each CD still
// gets its record of CD fields.
TEST_F(ExportTextFile, CDsWithoutTracksGetCDOnlyRecords)
{
    m_job.cdCodes = {1, 2};
    m_job.selection.m_strArtist = U8("Zoë");
    m_job.strFieldSeparator = ";";
    m_job.strRecordSeparator = kEnterKey;
    ASSERT_EQ(Write(), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(m_job.strFileName), U8("Ohne Lieder;Zoë\r\n").utf8_string());
}

TEST_F(ExportTextFile, NoCDFoundGivesAnEmptyFileInBothLayouts)
{
    m_job.selection.m_strArtist = "Niemand";
    for (EExportLayout layout : {ExportLayoutVariable, ExportLayoutHeader})
    {
        ASSERT_TRUE(WriteTestFile(m_job.strFileName, "old"));
        m_job.nLayout = layout;
        ASSERT_EQ(Write(), EExportResult::Written);
        EXPECT_TRUE(wxFileExists(m_job.strFileName));
        EXPECT_EQ(ReadTestFile(m_job.strFileName), "");
    }
}

TEST_F(ExportTextFile, TargetThatCannotBeCreatedLeavesNothing)
{
    ASSERT_TRUE(WriteTestFile(m_out.File("plain"), "x"));
    ASSERT_TRUE(wxMkdir(m_out.File("folder")));
    const wxString targets[] = {"", m_out.File("folder"), m_out.File("plain/export.txt"),
                                m_out.File("missing/export.txt"), m_out.File("folder/")};
    for (const wxString& target : targets)
    {
        m_job.strFileName = target;
        EXPECT_EQ(Write(), EExportResult::FileNotCreated) << target;
        EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({"plain"})) << target;
        EXPECT_FALSE(wxFileExists(target) && target != m_out.File("plain"));
    }
}

// A write that fails half way (here: the file size limit, as a full disk
// would) is reported, and the old file stays as it was.
TEST_F(ExportTextFile, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(WriteTestFile(m_job.strFileName, "old"));
    m_job.nLayout = ExportLayoutHeader;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EExportResult result = Write();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, EExportResult::FileNotWritten);
    EXPECT_EQ(ReadTestFile(m_job.strFileName), "old");
    EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({"export.txt"}));
}

TEST_F(ExportTextFile, CancelAndAMissingCatalogWriteNothing)
{
    ASSERT_TRUE(WriteTestFile(m_job.strFileName, "old"));
    std::atomic<bool> cancel{true};
    EXPECT_EQ(m_writer.Write(m_job, kEnterKey, cancel), EExportResult::Cancelled);

    m_job.strCatalogPath = m_out.File("none.mvk");
    EXPECT_EQ(Write(), EExportResult::CatalogNotOpened);

    EXPECT_EQ(ReadTestFile(m_job.strFileName), "old");
    EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({"export.txt"}));
}

// The open catalog, under its own name, through a link or a second hard
// link, and any other file the program holds open are refused whole: the
// catalog stays byte for byte as it was and opens again.
TEST_F(ExportTextFile, AFileTheProgramHoldsOpenIsNeverTheTarget)
{
    const std::string catalogBytes = ReadTestFile(m_catalog.m_strPath);
    ASSERT_FALSE(catalogBytes.empty());
    const wxString symlinked = m_out.File("link.mvk");
    const wxString hardLinked = m_out.File("second name.mvk");
    ASSERT_EQ(symlink(m_catalog.m_strPath.fn_str(), symlinked.fn_str()), 0);
    ASSERT_EQ(link(m_catalog.m_strPath.fn_str(), hardLinked.fn_str()), 0);
    const wxString log = m_out.File("held.log");
    wxFile held(log, wxFile::write);
    ASSERT_TRUE(held.IsOpened());

    for (const wxString& target : {m_catalog.m_strPath, symlinked, hardLinked, log})
    {
        m_job.strFileName = target;
        EXPECT_EQ(Write(), EExportResult::TargetInUse) << target;
    }
    EXPECT_EQ(ReadTestFile(m_catalog.m_strPath), catalogBytes);
    EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({"held.log", "link.mvk", "second name.mvk"}));
    CDataBase reopened;
    EXPECT_TRUE(reopened.Open(m_catalog.m_strPath, 1, 0));
}

// A run killed half way leaves its temporary file; the next export into
// that folder removes the ones whose process has ended, and only those.
TEST_F(ExportTextFile, TemporariesOfKilledRunsAreRemovedByTheNextExport)
{
    const int ended = EndedProcessId();
    auto temporary = [](const char* target, long pid, const char* random)
    { return wxFileName(files::OwnTempFileName(files::TempPrefixBeside(target), pid, random)).GetFullName(); };
    const wxString killed[] = {temporary("export.txt", ended, "Ab12Cd"), temporary("older.txt", ended, "Xy34Zw")};
    const wxString running = temporary("other.txt", getpid(), "Qr56St");
    for (const wxString& name : killed)
        ASSERT_TRUE(WriteTestFile(m_out.File(name), "half"));
    ASSERT_TRUE(WriteTestFile(m_out.File(running), "busy"));

    ASSERT_EQ(Write(), EExportResult::Written);
    EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({running, "export.txt"})); // a dot sorts first
}

TEST_F(ExportTextFile, ProgressCountsTheCDsWritten)
{
    std::vector<std::pair<long, long>> steps;
    std::atomic<bool> cancel{false};
    auto progress = [&](long done, long total) { steps.emplace_back(done, total); };
    ASSERT_EQ(m_writer.Write(m_job, kEnterKey, cancel, progress), EExportResult::Written);
    EXPECT_EQ(steps, (std::vector<std::pair<long, long>>{{1, 3}, {2, 3}, {3, 3}}));
}

// The layout without a header pads to the longest of the selected CDs only;
// without track fields the records hold the CD fields alone.
TEST_F(ExportTextFile, VariableLayoutCountsTheSelectedCDsOnly)
{
    m_job.strFieldSeparator = ";";
    m_job.strRecordSeparator = "|";
    m_job.cdCodes = {1};
    m_job.trackCodes = {1};
    m_job.selection.m_strArtist = "Bernd";
    ASSERT_EQ(Write(), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(m_job.strFileName), "Dreier;Eins;Zwei;Drei|");

    m_job.selection.m_strArtist = U8("Anna; \"Die Stimme\"");
    ASSERT_EQ(Write(), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(m_job.strFileName), U8("Blue, Green\tand Red;Intro;Ärger über Öl|").utf8_string());

    m_job.trackCodes.clear();
    m_job.selection = CSelection();
    ASSERT_EQ(Write(), EExportResult::Written);
    EXPECT_EQ(ReadTestFile(m_job.strFileName), "Blue, Green\tand Red|Dreier|Ohne Lieder|");
}
} // namespace

// A catalog that another instance has open is refused like our own and
// stays as it was; once that instance has closed it, it is a file like any.
TEST_F(ExportTextFile, ACatalogOpenInAnotherInstanceIsNeverTheTarget)
{
    const wxString other = m_out.File("Andere.mvk");
    ASSERT_TRUE(WriteEmptyCatalog(other));
    const std::string catalogBytes = ReadTestFile(other);
    m_job.strFileName = other;
    {
        // Another instance of the program with the catalog open.
        CHoldingProcess instance(OpensCatalog, {other});
        ASSERT_TRUE(instance.Holds());
        EXPECT_EQ(Write(), EExportResult::TargetInUse);
        EXPECT_EQ(ReadTestFile(other), catalogBytes);
        EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({"Andere.mvk"}));
    }
    EXPECT_EQ(Write(), EExportResult::Written);
}

// Any name the file system takes is a target, 80 CJK characters (240 bytes)
// among them.
TEST_F(ExportTextFile, TargetsWithTheLongestNamesAreWritten)
{
    wxString name;
    for (int i = 0; i < 80; ++i)
        name += wxUniChar(0x97F3 + i % 5);
    for (const wxString& file : {name + ".txt", wxString('x', 255)})
    {
        m_job.strFileName = m_out.File(file);
        EXPECT_EQ(Write(), EExportResult::Written) << file;
        EXPECT_FALSE(ReadTestFile(m_job.strFileName).empty());
        EXPECT_EQ(FilesIn(m_out.Path()), std::vector<wxString>({file}));
        wxRemoveFile(m_job.strFileName);
    }
}

}  // namespace MEL_FILE_LOCAL
