/*
 * Tests the track compressor, which turns a recorded WAV into MP3 (through an encoder library or
 * an external program), WMA, or an ACM-converted WAV. The tests check the path it returns, whether
 * the result goes into the catalog, and which files stay in the folder. The fixture writes a
 * one-second 44.1 kHz 16-bit stereo tone as Song.wav and keeps its bytes in recorded, so failure
 * cases can show the recording survived byte for byte. Failing cases run Compress under
 * wxTEST_DIALOG with CExpectMessageBox, which captures the message box text. A six-track sampler
 * CD supplies the tags, and Compress's last argument picks the track by zero-based index.
 */
#include "../TrackCompressor.h"
#include "../ACMConverter.h"
#include "../ExternalEncoder.h"
#include "../Mp3EncoderLibrary.h"
#include "../RecordFileNames.h"
#include "Config.h"
#include "ExpectMessageBox.h"
#include "Mp3Information.h"
#include "RecordingFixtures.h"
#include "TempDir.h"
#include "files/AtomicFile.h"

#include <gtest/gtest.h>

#include <mpg123.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <wx/dir.h>
#include <wx/dynlib.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Seconds of sound an MP3 file decodes to; -1 when it cannot be decoded.
double DecodedMp3Seconds(const wxString& path)
{
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle || mpg123_open(handle, path.fn_str()) != MPG123_OK)
    {
        // Both failures end here with -1, and the handle is deleted in either case.
        mpg123_delete(handle);
        return -1;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The rate starts at 0 and is read before decoding; it is read again whenever the stream
    // reports a new format, and a rate still 0 at the end counts as a failure.
    mpg123_getformat(handle, &rate, &channels, &encoding);
    std::vector<unsigned char> buffer(65536);
    std::size_t total = 0;
    std::size_t done = 0;
    int result = MPG123_OK;
    // Reading goes on while mpg123 returns OK or NEW_FORMAT; DONE or any error ends the loop.
    while ((result = mpg123_read(handle, buffer.data(), buffer.size(), &done)) == MPG123_OK ||
           result == MPG123_NEW_FORMAT)
    {
        total += done;
        if (result == MPG123_NEW_FORMAT)
            mpg123_getformat(handle, &rate, &channels, &encoding);
    }
    // The call that ends the loop may still have delivered bytes in done, so they are added after
    // the loop as well.
    total += done;
    mpg123_close(handle);
    mpg123_delete(handle);
    // Only a stream read through to MPG123_DONE with a known rate yields a length.
    if (result != MPG123_DONE || rate == 0)
        return -1;
    // Bytes divided by bytes per second: 44100 Hz, 2 channels and 16-bit samples (encsize 2) give
    // 176400 bytes a second, so 176400 decoded bytes make 1.0 s.
    return double(total) / (double(rate) * channels * mpg123_encsize(encoding));
}

// Files of the folder, hidden ones too, sorted.
std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, "", wxDIR_FILES | wxDIR_HIDDEN);
    std::vector<wxString> files;
    // Only bare names are kept and then sorted, so tests can compare against a fixed list
    // regardless of directory order.
    for (const wxString& name : names)
        files.push_back(wxFileName(name).GetFullName());
    std::sort(files.begin(), files.end());
    return files;
}

class TrackCompressorTest : public ::testing::Test
{
protected:
    TrackCompressorTest()
    {
        // mpg123 is initialised before DecodedMp3Seconds makes any decoder handle.
        mpg123_init();
        config.m_VirtualCDID3Version = kID3Version2;
        // The compressor reads the ID3 version through app.config, so the config must be attached
        // before any Compress call.
        app.config = &config;
        wav = dir.File("Song.wav");
        EXPECT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 44100)));
        recorded = ReadTestFile(wav);
    }

    SCompressionJob Job(int format, bool writeInfos = true)
    {
        SCompressionJob job;
        job.fileFormat = format;
        job.writeInfos = writeInfos;
        job.wmaProfile = 4;
        return job;
    }

    // The recording is still there, unchanged, and nothing else is.
    void ExpectRecordingKept(const SCompressionResult& result, const char* what)
    {
        EXPECT_EQ(result.file, wav) << what;
        EXPECT_FALSE(result.storeInCatalog) << what;
        EXPECT_EQ(ReadTestFile(wav), recorded) << what;
        // Beyond the recording itself, no temporary or partial output may remain in the folder.
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Song.wav"}) << what;
    }

    CRecordingTestApp app;
    CConfig config;
    CTempDir dir;
    wxString wav;
    std::string recorded;
    // A sampler, so each track's artist ("Artist n") differs from the CD artist and the tag test
    // can tell which one was written.
    CCD cd = MakeCD(6, true);
    CACMConverter converter;
    // The compressor takes the converter by reference, so converter must be declared, and thus
    // constructed, before it.
    CTrackCompressor compressor{converter};
};
} // namespace

TEST_F(TrackCompressorTest, Mp3ThroughTheEncoderLibraryReplacesTheWav)
{
    const struct
    {
        const char* library;
        double seconds;
    } libraries[] = {{"", 1.0}, {"libfake_lame.so", 1.0}};
    for (const auto& library : libraries)
    {
        ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 44100)));
        compressor.m_nLibraryType = kCompressLameLibrary;
        // The empty entry leaves m_strEncoderLibrary empty, the other points at the fake built
        // beside the tests; both must yield one second of decodable MP3.
        compressor.m_strEncoderLibrary = *library.library ? BesideTests(library.library) : wxString();
        std::vector<wxString> progress;
        compressor.SetProgressHandler([&](const wxString& text) { progress.push_back(text); });

        // Track index 4 is the fifth track, hence "Artist 5", "Track 5" and track number 5; the
        // year 1999 comes from the CD's date "19990521".
        const SCompressionResult result = compressor.Compress(Job(kTargetMP3), wav, &cd, 4);
        EXPECT_EQ(result.file, dir.File("Song.mp3")) << library.library;
        EXPECT_TRUE(result.storeInCatalog);
        EXPECT_FALSE(result.stopRun);
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Song.mp3"}) << library.library;
        EXPECT_NEAR(DecodedMp3Seconds(result.file), library.seconds, 0.1) << library.library;
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.front(), "Compressing Wave-file (0%)...");
        // The progress texts start at 0% and end with an empty text.
        EXPECT_EQ(progress.back(), "");

        const CMp3Information tags = ReadMp3Tags(result.file);
        EXPECT_EQ(tags.m_strArtist, "Artist 5"); // the sampler's track artist
        EXPECT_EQ(tags.m_strTitle, "Track 5");
        EXPECT_EQ(tags.m_strYear, "1999");
        TagLib::FileRef file(result.file.fn_str());
        ASSERT_FALSE(file.isNull());
        EXPECT_EQ(wxString::FromUTF8(file.tag()->album().toCString(true)), "Album");
        EXPECT_EQ(file.tag()->track(), 5u);
        wxRemoveFile(result.file);
    }
}

// The WAV goes to the encoder in chunks of its samples per chunk, the last
// one holding the rest.
TEST_F(TrackCompressorTest, EncoderLibraryGetsTheWavInChunks)
{
    // 250000 frames of 2 channels at 2 bytes each make 1000000 bytes.
    ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 250000))); // 1000000 bytes
    // Held open here, so the counters stay readable after the compressor lets go.
    wxDynamicLibrary fake(BesideTests("libfake_lame.so"), wxDL_NOW | wxDL_VERBATIM);
    ASSERT_TRUE(fake.IsLoaded());
    // Counters exported by the fake library; calls is reset so that only this compression's chunks
    // are counted.
    auto* calls = static_cast<int*>(fake.GetSymbol("fake_lame_encode_calls"));
    auto* lastFrames = static_cast<int*>(fake.GetSymbol("fake_lame_last_frames"));
    ASSERT_TRUE(calls && lastFrames);
    *calls = 0;

    CMp3EncoderLibrary library;
    // Loading the library on its own also checks that the fake reports version 3.100.
    ASSERT_EQ(library.Load(BesideTests("libfake_lame.so")), CMp3EncoderLibrary::ELoad::Loaded);
    SEncoderVersion version;
    library.beVersion(version);
    EXPECT_EQ(version.major, 3);
    EXPECT_EQ(version.minor, 100);

    compressor.m_strEncoderLibrary = BesideTests("libfake_lame.so");
    const SCompressionResult result = compressor.Compress(Job(kTargetMP3, false), wav, &cd, 0);
    EXPECT_TRUE(result.storeInCatalog);
    // 2304 samples (4608 bytes) per chunk: 217 whole chunks and 64 bytes.
    EXPECT_EQ(*calls, 218);
    // The leftover 64 bytes at 4 bytes per stereo frame make 16 frames in the last chunk.
    EXPECT_EQ(*lastFrames, 16);
}

// Four ways the MP3 library path fails: no such library, a library without the encoder interface,
// a fake whose encoding fails, and input other than 44100 Hz 16-bit stereo; each message must name
// where the recording is kept.
TEST_F(TrackCompressorTest, AFailingEncoderLibraryKeepsTheRecording)
{
    const struct
    {
        wxString library;
        SWavShape input;
        const char* message;
    } cases[] = {
        {"libmelvora-no-such-encoder.so", Wav(44100, 2, 16, 4410), "Error loading libmelvora-no-such-encoder.so"},
        {"libz.so.1", Wav(44100, 2, 16, 4410), "Unable to get Encoder interface"},
        {BesideTests("libfake_lame_failing.so"), Wav(44100, 2, 16, 4410), "beEncodeChunk() failed"},
        {BesideTests("libfake_lame.so"), Wav(22050, 1, 16, 4410), "is not PCM sound of 44100 Hz, 16 bits, stereo"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WritePcmWav(wav, c.input));
        // The input differs per case, so the bytes to compare against are read again.
        recorded = ReadTestFile(wav);
        compressor.m_strEncoderLibrary = c.library;
        wxString message;
        SCompressionResult result;
        wxTEST_DIALOG(result = compressor.Compress(Job(kTargetMP3), wav, &cd, 0), CExpectMessageBox(&message));
        EXPECT_TRUE(message.Contains(c.message)) << message;
        EXPECT_TRUE(message.EndsWith("The recording is kept as '" + wav + "'.")) << message;
        ExpectRecordingKept(result, c.message);
    }
}

// A failed compression keeps the recording beside a file of the user's of
// the same name, and its message says where.
TEST_F(TrackCompressorTest, AFailedCompressionSaysWhereTheRecordingIsKept)
{
    // The recording lies under a temporary name while Song.wav holds the user's own content, so on
    // failure it cannot take the target name and is kept as "Song (2).wav" instead.
    const wxString work = files::CreateOwnTempFileBeside(wav, files::TempAccess::AsNewFile);
    ASSERT_FALSE(work.empty());
    ASSERT_TRUE(WritePcmWav(work, Wav(44100, 2, 16, 4410)));
    const std::string recording = ReadTestFile(work);
    ASSERT_TRUE(WriteTestFile(wav, "the user's own"));
    compressor.m_strEncoderLibrary = "libmelvora-no-such-encoder.so";
    wxString message;
    SCompressionResult result;
    // This overload takes the working file and the intended name separately.
    wxTEST_DIALOG(result = compressor.Compress(Job(kTargetMP3), work, wav, &cd, 0), CExpectMessageBox(&message));
    const wxString kept = dir.File("Song (2).wav");
    EXPECT_EQ(message, "Error loading libmelvora-no-such-encoder.so\n\nThe recording is kept as '" + kept + "'.");
    EXPECT_EQ(result.file, kept);
    EXPECT_EQ(ReadTestFile(kept), recording);
    EXPECT_EQ(ReadTestFile(wav), "the user's own");
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<wxString>{"Song (2).wav", "Song.wav"}));
}

// Every temporary file of a compression has a name of its own: files of the
// user's named like the target with ".tmp" added stay as they were.
TEST_F(TrackCompressorTest, TemporariesNeverTakeAUsersFileName)
{
    // The ACM target needs the converter's source and target formats set before Compress.
    converter.SetSourceFormat(44100, 1, 1);
    converter.SetTargetFormat(CACMConverter::GetTargetFormats()[0]);
    // Each of these is the target's name with ".tmp" added; a temporary using that name would
    // overwrite the user's bytes checked below.
    const std::vector<wxString> mine = {"Song.mp3.tmp", "Song.wav.tmp", "Song.wma.tmp"};
    for (const auto& [format, result] :
         {std::pair{kTargetMP3, "Song.mp3"}, std::pair{kTargetWMA, "Song.wma"}, std::pair{kTargetACM, "Song.wav"}})
    {
        SCOPED_TRACE(result);
        ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 4410)));
        for (const wxString& name : mine)
            ASSERT_TRUE(WriteTestFile(dir.File(name), "the user's own"));
        // MP3 and WMA get their own extension, while the ACM target keeps "Song.wav".
        EXPECT_EQ(compressor.Compress(Job(format, false), wav, &cd, 0).file, dir.File(result));
        for (const wxString& name : mine)
            EXPECT_EQ(ReadTestFile(dir.File(name)), "the user's own") << name;
        std::vector<wxString> expected = mine;
        expected.push_back(result);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(dir.Path()), expected);
        wxRemoveFile(dir.File(result));
    }
}

TEST_F(TrackCompressorTest, ExternalProgramGetsThePathsAsArguments)
{
    // Blanks and shell characters in the name reach the program unchanged.
    const wxString odd = dir.File("My Song; $(touch x) 'q'.wav");
    ASSERT_TRUE(wxRenameFile(wav, odd));
    compressor.m_nCompressionType = kCompressExternalProgram;
    // %1 is quoted and %2 is not, yet both paths reach cp whole: the command is split into
    // arguments, not passed to a shell, which is why no file "x" appears.
    compressor.m_strExternalExe = "cp -- \"%1\" %2";

    const SCompressionResult result = compressor.Compress(Job(kTargetMP3, false), odd, &cd, 0);
    // The output path is the given path with ".mp3" appended, and cp copies the WAV bytes, so the
    // file equals recorded.
    EXPECT_EQ(result.file, odd + ".mp3");
    EXPECT_TRUE(result.storeInCatalog);
    EXPECT_EQ(ReadTestFile(result.file), recorded);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"My Song; $(touch x) 'q'.wav.mp3"});
}

TEST_F(TrackCompressorTest, AFailingExternalProgramKeepsTheRecording)
{
    const struct
    {
        const char* command;
        const char* message;
    } cases[] = {
        {"enc %1", "Error Execute External Exe"},                     // shorter than 7 characters
        {"/nonexistent/encoder %1 %2", "Error Execute External Exe"}, // does not start
        {"sh -c \"exit 3\" %1 %2", "(exit code 3)"},                  // fails
        {"true %1 %2", "did not write"},                              // succeeds but writes nothing
        {"sh -c \"cat $1 > $0; exit 2\" %2 %1", "(exit code 2)"},     // fails after writing a part
    };
    // In every case the recording must stay as Song.wav, with no output left beside it.
    compressor.m_nCompressionType = kCompressExternalProgram;
    for (const auto& c : cases)
    {
        compressor.m_strExternalExe = c.command;
        wxString message;
        SCompressionResult result;
        // In the last case sh gets %2 as $0 and %1 as $1, so it writes part of the output before
        // exiting 2; that partial file must be removed.
        wxTEST_DIALOG(result = compressor.Compress(Job(kTargetMP3), wav, &cd, 0), CExpectMessageBox(&message));
        EXPECT_TRUE(message.Contains(c.message)) << c.command << ": " << message;
        EXPECT_TRUE(message.EndsWith("The recording is kept as '" + wav + "'.")) << message;
        ExpectRecordingKept(result, c.command);
    }
}

TEST_F(TrackCompressorTest, WmaReplacesTheWavOnlyWhenWritten)
{
    // WMA tags come from track index 1; the WAV is gone once the .wma is written.
    SCompressionResult result = compressor.Compress(Job(kTargetWMA), wav, &cd, 1);
    EXPECT_EQ(result.file, dir.File("Song.wma"));
    EXPECT_TRUE(result.storeInCatalog);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Song.wma"});

    // A recording whose name already ends in ".wma" becomes that file.
    const wxString named = dir.File("Title.wma");
    ASSERT_TRUE(WritePcmWav(named, Wav(44100, 2, 16, 4410)));
    result = compressor.Compress(Job(kTargetWMA), named, &cd, 1);
    EXPECT_EQ(result.file, named);
    EXPECT_EQ(ReadTestFile(named).substr(0, 4), "\x30\x26\xB2\x75"); // the ASF header
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<wxString>{"Song.wma", "Title.wma"}));

    ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 4410)));
    SCompressionJob noProfile = Job(kTargetWMA);
    // A profile of -1 makes the profile load fail, which sets stopRun and leaves the WAV on disk.
    noProfile.wmaProfile = -1;
    wxString message;
    wxTEST_DIALOG(result = compressor.Compress(noProfile, wav, &cd, 1), CExpectMessageBox(&message));
    EXPECT_TRUE(message.Contains("Could not load profile")) << message;
    EXPECT_TRUE(result.stopRun);
    EXPECT_FALSE(result.storeInCatalog);
    EXPECT_TRUE(wxFileExists(wav));
}

TEST_F(TrackCompressorTest, AcmAndWavTargets)
{
    // A WAV target returns the recording as it is.
    EXPECT_EQ(compressor.Compress(Job(kTargetWAV), wav, &cd, 0).file, wav);
    EXPECT_EQ(ReadTestFile(wav), recorded);

    converter.SetSourceFormat(44100, 1, 1);
    converter.SetTargetFormat(CACMConverter::GetTargetFormats()[0]);
    // A free-format name without extension gets ".wav".
    const wxString album = dir.File("Album");
    ASSERT_TRUE(wxRenameFile(wav, album));
    SCompressionResult result = compressor.Compress(Job(kTargetACM), album, &cd, 0);
    EXPECT_EQ(result.file, dir.File("Album.wav"));
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Album.wav"});
    CWaveReader reader;
    ASSERT_EQ(reader.Open(result.file), 1);
    // The first target format of the list is expected to yield 8000 Hz.
    EXPECT_EQ(SWaveFormatEx::FromBytes(reader.GetFormat()).nSamplesPerSec, 8000u);
    reader.Close();

    // A recording named like its converted file is replaced by it.
    ASSERT_TRUE(WritePcmWav(wav, Wav(44100, 2, 16, 44100)));
    // Album.wav is removed so the folder holds only Song.wav for the next case.
    wxRemoveFile(result.file);
    result = compressor.Compress(Job(kTargetACM), wav, &cd, 0);
    EXPECT_EQ(result.file, wav);
    ASSERT_EQ(reader.Open(wav), 1);
    EXPECT_EQ(SWaveFormatEx::FromBytes(reader.GetFormat()).nSamplesPerSec, 8000u);
    reader.Close();

    // A failed conversion keeps the recording under its name.
    ASSERT_TRUE(WritePcmWav(wav, Wav(22050, 1, 8, 2205)));
    recorded = ReadTestFile(wav);
    wxString message;
    wxTEST_DIALOG(result = compressor.Compress(Job(kTargetACM), wav, &cd, 0), CExpectMessageBox(&message));
    EXPECT_EQ(result.file, wav);
    EXPECT_EQ(ReadTestFile(wav), recorded);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{"Song.wav"});
}

TEST(CompressExternalEncoder, ArgumentsKeepTheirQuotesAndPaths)
{
    // Quotes group words and are stripped, and %1 and %2 are replaced even inside a word such as
    // --tag=%1; the "%2" inside the second path stays literal, so substituted text is not scanned
    // again.
    const auto arguments =
        CExternalEncoder::BuildArguments("\"/opt/my enc/lame\" -h \"%1\" %2 --tag=%1", "/r/a b.wav.tmp", "/r/%2.mp3");
    const std::vector<wxString> expected = {"/opt/my enc/lame", "-h", "/r/a b.wav.tmp", "/r/%2.mp3",
                                            "--tag=/r/a b.wav.tmp"};
    EXPECT_EQ(arguments, expected);
}

TEST(CompressSettings, EncoderSettingsComeFromTheGlobalValues)
{
    CACMConverter converter;
    CTrackCompressor defaults(converter);
    // With no global keys written yet, LoadSettings gives the external type 0, the LAME library
    // and bitrate "128".
    defaults.LoadSettings();
    EXPECT_EQ(defaults.m_nCompressionType, 0);
    EXPECT_EQ(defaults.m_nLibraryType, kCompressLameLibrary);
    EXPECT_EQ(defaults.m_strBitrate, "128");

    CConfig::WriteGlobalRegistryKeyInt("ExternalCompressionType", kCompressExternalProgram);
    CConfig::WriteGlobalRegistryKeyString("ExternalRecordExe", "lame %1 %2");
    CConfig::WriteGlobalRegistryKeyString("BladeDLLBitrateString", "192");
    CConfig::WriteGlobalRegistryKeyInt("BladeDLLPrivateBit", 1);
    CConfig::WriteGlobalRegistryKeyInt("BladeDLLSetChecksum", 1);
    CConfig::WriteGlobalRegistryKeyInt("BladeDLLSetCopyright", 1);
    CConfig::WriteGlobalRegistryKeyInt("BladeDLLSetOriginalBit", 1);
    CTrackCompressor compressor(converter);
    compressor.LoadSettings();
    EXPECT_EQ(compressor.m_nCompressionType, kCompressExternalProgram);
    EXPECT_EQ(compressor.m_strExternalExe, "lame %1 %2");
    EXPECT_EQ(compressor.m_strBitrate, "192");
    // Each of the four flags was written as 1, so their sum is 4 only when all four were loaded.
    EXPECT_EQ(compressor.m_nPrivateBit + compressor.m_nChecksum + compressor.m_nCopyright + compressor.m_nOriginalBit,
              4);
}

// A title with a dot keeps everything after the dot: only the ".wav" the
// program added is replaced by the compressed file's extension.
TEST_F(TrackCompressorTest, CompressedNamesKeepTheTitlesDots)
{
    converter.SetSourceFormat(44100, 1, 1);
    converter.SetTargetFormat(CACMConverter::GetTargetFormats()[0]);
    for (const auto& [format, expected] : {std::pair{kTargetWMA, "05 Mr. Blue.wma"}, std::pair{kTargetACM, "05 Mr. Blue.wav"}})
    {
        // The recording has no ".wav" of its own, so ". Blue" is part of the title and must not be
        // taken for an extension.
        const wxString recording = dir.File("05 Mr. Blue");
        ASSERT_TRUE(WritePcmWav(recording, Wav(44100, 2, 16, 4410)));
        const SCompressionResult result = compressor.Compress(Job(format), recording, &cd, 0);
        EXPECT_EQ(result.file, dir.File(expected));
        EXPECT_TRUE(wxFileExists(dir.File(expected))) << expected;
        // The recording is replaced by the compressed file, not left beside it.
        EXPECT_FALSE(wxFileExists(recording)) << expected;
        wxRemoveFile(result.file);
    }
}

}  // namespace MEL_FILE_LOCAL
