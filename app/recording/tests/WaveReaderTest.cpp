/*
 * Checks CWaveReader and CRiffWriter against RIFF/WAVE files written into a temporary directory.
 * Some files come from fixtures, and some are assembled byte by byte with the helpers below. Those
 * helpers take declared sizes apart from the real byte counts, so a test can fake headers that
 * claim more or fewer bytes than follow. The tests cover a normal read, a "fact" chunk giving the
 * sample count, damaged files being refused, an overlong chunk accepted through a callback, and
 * the writer's exact output with padding.
 */
#include "../WaveReader.h"
#include "RecordingFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace MEL_FILE_LOCAL {

namespace
{
// Four bytes, low byte first, because RIFF sizes are little-endian: 0x00000190 (400) gives 90 01
// 00 00. Each char() keeps only the low eight bits of its shift.
std::string LE32(std::uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The id, the declared size, then the bytes as given. No pad byte is added, so a caller writing an
// odd size must append it.
std::string Chunk(const std::string& id, const std::string& bytes, std::uint32_t size)
{
    return id + LE32(size) + bytes;
}

std::string Riff(const std::string& body, std::uint32_t size)
{
    return "RIFF" + LE32(size) + "WAVE" + body;
}

// The RIFF size counts the "WAVE" id plus the body, so a 24-byte body declares 28.
std::string Riff(const std::string& body)
{
    return Riff(body, static_cast<std::uint32_t>(body.size() + 4));
}

// Only the leading 16 bytes are kept, the length the tests give a plain PCM "fmt " chunk.
std::string PcmFmt()
{
    auto bytes = PcmFormat(44100, 2, 16).ToBytes();
    return std::string(bytes.begin(), bytes.begin() + 16);
}
} // namespace

// For 44100 Hz, 2 channels and 16 bits, the block align is 2 × 2 = 4, the average rate is 44100 ×
// 4 = 176400, and 441000 frames make 1764000 data bytes. The 16-byte format comes back widened to
// 18 bytes with a cbSize of 0.
TEST(WaveReader, ReadsFormatDataAndSampleCount)
{
    CTempDir dir;
    const wxString path = dir.File("a.wav");
    // A 16-byte "fmt " chunk and no "fact" chunk.
    ASSERT_TRUE(WritePcmWav(path, Wav(44100, 2, 16, 441000)));
    CWaveReader reader;
    // Open answers 1 on success and -1 on failure.
    ASSERT_EQ(reader.Open(path), 1);
    ASSERT_EQ(reader.GetFormat().size(), 18u);
    EXPECT_EQ(SWaveFormatEx::FromBytes(reader.GetFormat()).cbSize, 0);
    EXPECT_EQ(reader.GetDataSize(), 1764000u);
    EXPECT_EQ(reader.GetBlockAlign(), 4u);
    EXPECT_EQ(reader.GetAvgBytesPerSec(), 176400u);
    EXPECT_EQ(reader.GetSampleCount(), 441000u);

    std::int16_t frame[2] = {1, 1};
    EXPECT_EQ(reader.Read(0, sizeof frame, frame), 1);
    EXPECT_EQ(frame[0], 0); // sin(0)
    // The last whole frame starts at byte 1764000 - 4. Four bytes from 1764000 - 2 would run two
    // bytes past the end, so that read answers -1.
    EXPECT_EQ(reader.Read(1764000 - 4, 4, frame), 1);
    EXPECT_EQ(reader.Read(1764000 - 2, 4, frame), -1); // past the end
    // Close empties the data size and the format. A second Close on a closed reader still answers
    // 0.
    EXPECT_EQ(reader.Close(), 0);
    EXPECT_EQ(reader.GetDataSize(), 0u);
    EXPECT_TRUE(reader.GetFormat().empty());
    EXPECT_EQ(reader.Close(), 0);
}

// The "fact" chunk says 7 samples, not the 400 / 4 = 100 the data size would give, and it wins. It
// also comes before "fmt ", so the order of chunks does not matter.
TEST(WaveReader, FactChunkGivesTheSampleCount)
{
    CTempDir dir;
    const wxString path = dir.File("fact.wav");
    ASSERT_TRUE(WriteTestFile(path, Riff(Chunk("fact", LE32(7), 4) + Chunk("fmt ", PcmFmt(), 16) +
                                         Chunk("data", std::string(400, '\0'), 400))));
    CWaveReader reader;
    ASSERT_EQ(reader.Open(path), 1);
    EXPECT_EQ(reader.GetSampleCount(), 7u);
}

// Each case breaks one rule: a RIFX header; no "fmt "; a zero-length "data"; a "fmt " that claims
// 16 bytes but has 10, inside a RIFF that claims 200; a "data" of 4000 bytes with 8 present; sizes
// near the 32-bit limit; a file of 4 bytes.
TEST(WaveReader, RefusesDamagedFiles)
{
    CTempDir dir;
    const std::string data = Chunk("data", std::string(8, '\0'), 8);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not RIFF", "RIFX" + LE32(40) + "WAVE" + Chunk("fmt ", PcmFmt(), 16) + data},
        {"no format", Riff(data)},
        {"empty data", Riff(Chunk("fmt ", PcmFmt(), 16) + Chunk("data", "", 0))},
        {"short format", Riff(data + Chunk("fmt ", PcmFmt().substr(0, 10), 16), 200)},
        {"chunk beyond RIFF", Riff(Chunk("fmt ", PcmFmt(), 16) + Chunk("data", std::string(8, '\0'), 4000))},
        {"huge format", Riff(Chunk("fmt ", PcmFmt(), 0x7FFFFFF0u) + data, 0xFFFFFFF0u)},
        {"truncated header", "RIFF"},
    };
    for (const auto& c : cases)
    {
        // Every case overwrites the same file, so a fresh reader sees only that case's bytes.
        const wxString path = dir.File("bad.wav");
        ASSERT_TRUE(WriteTestFile(path, c.bytes));
        CWaveReader reader;
        EXPECT_EQ(reader.Open(path), -1) << c.what;
        EXPECT_FALSE(reader.IsOpen()) << c.what;
    }
    CWaveReader reader;
    EXPECT_EQ(reader.Open(dir.File("missing.wav")), -1);
}

// These are the same bytes as "chunk beyond RIFF" above. Here the callback is shown the declared
// 4000 and answers true, so the reader keeps the chunk and cuts it to the 8 bytes that exist.
TEST(WaveReader, AnOverlongChunkCanBeTakenCut)
{
    CTempDir dir;
    const wxString path = dir.File("long.wav");
    ASSERT_TRUE(WriteTestFile(path, Riff(Chunk("fmt ", PcmFmt(), 16) + Chunk("data", std::string(8, '\0'), 4000))));
    CWaveReader reader;
    std::uint32_t askedSize = 0;
    ASSERT_EQ(reader.Open(path,
                          [&](const CWaveReader::SChunk& chunk, std::uint32_t)
                          {
                              askedSize = chunk.size;
                              return true;
                          }),
              1);
    EXPECT_EQ(askedSize, 4000u);
    EXPECT_EQ(reader.GetDataSize(), 8u);
}

// "abc" is declared as 3 bytes but followed by one zero pad byte. The "data" chunk, written in
// pieces of 2 and 1 bytes, is likewise declared as 3 and padded to 4.
TEST(WaveRiffWriter, WritesChunksInOrderWithPadding)
{
    CTempDir dir;
    const wxString path = dir.File("w.wav");
    CRiffWriter writer;
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.WriteChunk(FourCC("DISP"), "abc", 3));
    const auto format = PcmFormat(8000, 1, 8).ToBytes();
    ASSERT_TRUE(writer.WriteChunk(FourCC("fmt "), format.data(), 16));
    // A chunk begun without a size gets its size from the bytes written after it, once it is
    // closed.
    ASSERT_TRUE(writer.BeginChunk(FourCC("data")));
    ASSERT_TRUE(writer.Write("\x80\x81", 2));
    ASSERT_TRUE(writer.Write("\x82", 1));
    ASSERT_TRUE(writer.Close());

    const std::string expected = Riff(Chunk("DISP", std::string("abc\0", 4), 3) +
                                      Chunk("fmt ", std::string(format.begin(), format.begin() + 16), 16) +
                                      Chunk("data", std::string("\x80\x81\x82\0", 4), 3));
    EXPECT_EQ(ReadTestFile(path), expected);

    CWaveReader reader;
    ASSERT_EQ(reader.Open(path), 1);
    // The reader lists all three chunks, and each size is the declared one without its pad byte.
    ASSERT_EQ(reader.GetChunks().size(), 3u);
    EXPECT_EQ(reader.GetChunks()[0].size, 3u);
    EXPECT_EQ(reader.GetDataSize(), 3u);
}

}  // namespace MEL_FILE_LOCAL
