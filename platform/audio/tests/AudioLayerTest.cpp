/*
 * Routes all device output into a temporary file through SDL's disk driver, then compares what was
 * written with the samples that were fed in. CMemorySource feeds the player raw frames, and
 * CTempDir with CDiskOutput gives each fixture test its own output file. The tests cover exact
 * playback and position, ranges continued with PlayOn, pause and stop, the mixing of streams and
 * gains, format conversion, capture, PlaySoundFile, and which files CSoundFileSource accepts. Most
 * checks read the file only after the players have gone out of scope, so the device can close and
 * flush.
 */
#include "audio/AudioCapture.h"
#include "audio/AudioPlayer.h"
#include "audio/PlaySound.h"
#include "audio/SoundFileSource.h"
#include "audio/testing/DiskAudio.h"
#include "audio/testing/WaveFixture.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace MEL_FILE_LOCAL {

using namespace audio;
using namespace audio::test;

namespace
{
// Frames held in memory, played as they stand.
class CMemorySource : public IAudioSource
{
public:
    CMemorySource(SAudioFormat format, std::vector<std::uint8_t> bytes) : m_format(format), m_bytes(std::move(bytes)) {}
    // Copies the samples' bytes as they lie in memory and labels them MixFormat(), so no
    // conversion is expected between source and output.
    static std::unique_ptr<CMemorySource> FromSamples(const std::vector<std::int16_t>& samples)
    {
        std::vector<std::uint8_t> bytes(samples.size() * 2);
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        return std::make_unique<CMemorySource>(MixFormat(), std::move(bytes));
    }

    SAudioFormat GetFormat() const override { return m_format; }
    std::uint64_t GetLengthFrames() const override { return m_bytes.size() / m_format.BytesPerFrame(); }
    long Read(void* buffer, long maxFrames) override
    {
        // Clamps to the frames left. At the end it returns 0, which the player treats as the end
        // of the source. With 8820 frames and 2048-frame chunks it returns 2048 four times, then
        // 628, then 0.
        std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(maxFrames), GetLengthFrames() - m_frame);
        std::memcpy(buffer, m_bytes.data() + m_frame * m_format.BytesPerFrame(), n * m_format.BytesPerFrame());
        m_frame += n;
        return static_cast<long>(n);
    }
    bool Seek(std::uint64_t frame) override
    {
        // As in CSoundFileSource, the length itself is a valid position.
        if (frame > GetLengthFrames())
            return false;
        m_frame = frame;
        return true;
    }

private:
    SAudioFormat m_format;
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_frame = 0;
};

std::vector<std::int16_t> Constant(std::size_t frames, std::int16_t value)
{
    // Two samples per frame, since the tests play stereo.
    return std::vector<std::int16_t>(frames * 2, value);
}

std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& samples, std::size_t fromFrame, std::size_t toFrame)
{
    // Frame indices are doubled to sample indices for interleaved stereo.
    return std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(fromFrame * 2),
                                     samples.begin() + static_cast<std::ptrdiff_t>(toFrame * 2));
}

class AudioLayerTest : public testing::Test
{
protected:
    CTempDir m_dir;
    // Declared after m_dir, so the directory exists when the disk file is named. This runs before
    // any player in the test body opens the device.
    CDiskOutput m_output{m_dir.File("out.raw")};
};
} // namespace

TEST_F(AudioLayerTest, PlayerOutputsTheSourceSamplesExactlyAndCountsThemAsHeard)
{
    std::vector<std::int16_t> samples = MakeRamp(8820); // 200 ms
    {
        CAudioPlayer player;
        player.SetSource(CMemorySource::FromSamples(samples));
        ASSERT_TRUE(player.Play(0));
        EXPECT_TRUE(player.IsPlaying());
        ASSERT_TRUE(WaitFor([&] { return player.IsFinished(); }));
        EXPECT_FALSE(player.IsPlaying());
        // 8820 frames at 44100 Hz is 200 ms. The position counts frames heard, not frames decoded,
        // so it equals the length only once all was heard.
        EXPECT_EQ(8820u, player.GetPositionFrames());
        EXPECT_EQ(200u, player.GetPositionMS());
    }
    // Read after the player's scope ends. Its destructor drops the stream, and ReadSamples waits
    // for the device to close.
    EXPECT_EQ(samples, m_output.ReadSound());
}

TEST_F(AudioLayerTest, RangeAndPlayOnContinueWithoutGapOrRepeat)
{
    std::vector<std::int16_t> samples = MakeRamp(13230); // 300 ms
    {
        CAudioPlayer player;
        player.SetSource(CMemorySource::FromSamples(samples));
        // Plays frames 4410 through 8819; the end frame itself is not played, so the position
        // stops at 8820.
        ASSERT_TRUE(player.Play(4410, 8820));
        ASSERT_TRUE(WaitFor([&] { return player.IsFinished(); }));
        EXPECT_EQ(8820u, player.GetPositionFrames());
        // Continues from the decoded frame 8820 to the source's end, 13230, with nothing replayed.
        ASSERT_TRUE(player.PlayOn(0));
        ASSERT_TRUE(WaitFor([&] { return player.IsFinished(); }));
        EXPECT_EQ(13230u, player.GetPositionFrames());
    }
    // The ramp is never silent: dropping the pause between the two runs
    // leaves exactly the frames from 4410 on.
    std::vector<std::int16_t> sound = m_output.ReadSound();
    // Safe to drop every zero because MakeRamp never yields one. Only the silence the device mixed
    // in between the runs goes.
    std::erase(sound, 0);
    EXPECT_EQ(Slice(samples, 4410, 13230), sound);
}

TEST_F(AudioLayerTest, PausedPlayerHoldsItsPositionAndStopKeepsIt)
{
    CAudioPlayer player;
    player.SetSource(CMemorySource::FromSamples(MakeRamp(44100)));
    ASSERT_TRUE(player.Play(0));
    // Waits until some sound was heard, so the pause falls inside the playback.
    ASSERT_TRUE(WaitFor([&] { return player.GetPositionFrames() > 0; }));
    player.Pause(true);
    EXPECT_FALSE(player.IsPlaying());
    std::uint64_t paused = player.GetPositionFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(paused, player.GetPositionFrames());
    // Shows the pause came before the whole second of audio had played.
    EXPECT_LT(paused, 44100u);
    player.Stop();
    EXPECT_EQ(paused, player.GetPositionFrames());
    // Stop ends the playback without marking it finished.
    EXPECT_FALSE(player.IsFinished());
    // Stop dropped the only stream, so the device closes.
    EXPECT_TRUE(WaitFor([] { return !IsOutputDeviceOpen(); }));
}

TEST_F(AudioLayerTest, StreamsSoundTogetherWithTheirGains)
{
    {
        CAudioPlayer first;
        CAudioPlayer second(StreamKind::CdAudio);
        first.SetSource(CMemorySource::FromSamples(Constant(8820, 1000)));
        second.SetSource(CMemorySource::FromSamples(Constant(8820, 4000)));
        ASSERT_TRUE(first.Play(0));
        ASSERT_TRUE(second.Play(0));
        // Set after Play, because SetGain does nothing until Play has opened the stream.
        second.SetGain(0.5f);
        ASSERT_TRUE(WaitFor([&] { return first.IsFinished() && second.IsFinished(); }));
    }
    std::vector<std::int16_t> sound = m_output.ReadSound();
    ASSERT_FALSE(sound.empty());
    // While both play the output is their sum, with the second at half gain.
    EXPECT_EQ(3000, *std::max_element(sound.begin(), sound.end()));
    EXPECT_TRUE(std::all_of(sound.begin(), sound.end(), [](std::int16_t s) { return s <= 3000; }));
}

TEST_F(AudioLayerTest, KindGainSilencesEveryStreamOfTheKind)
{
    // Set before the players open their streams. It is reset to 1 after the block so later tests
    // hear CdAudio again.
    SetKindGain(StreamKind::CdAudio, 0.0f);
    {
        CAudioPlayer cd(StreamKind::CdAudio);
        CAudioPlayer wave;
        cd.SetSource(CMemorySource::FromSamples(Constant(4410, 5000)));
        wave.SetSource(CMemorySource::FromSamples(Constant(4410, 700)));
        ASSERT_TRUE(cd.Play(0));
        ASSERT_TRUE(wave.Play(0));
        ASSERT_TRUE(WaitFor([&] { return cd.IsFinished() && wave.IsFinished(); }));
    }
    SetKindGain(StreamKind::CdAudio, 1.0f);
    std::vector<std::int16_t> sound = m_output.ReadSound();
    ASSERT_FALSE(sound.empty());
    // A maximum of 700 means the CdAudio stream added nothing to the mix.
    EXPECT_EQ(700, *std::max_element(sound.begin(), sound.end()));
}

TEST_F(AudioLayerTest, OtherFormatsAreConvertedToTheDevice)
{
    // Mono, 8 bit, 22050 Hz: 100 ms of a constant level above silence.
    SAudioFormat format{22050, 1, SampleType::U8};
    {
        CAudioPlayer player;
        // 2205 bytes of one-byte mono frames are 2205 frames, 100 ms at 22050 Hz.
        player.SetSource(std::make_unique<CMemorySource>(format, std::vector<std::uint8_t>(2205, 192)));
        ASSERT_TRUE(player.Play(0));
        ASSERT_TRUE(WaitFor([&] { return player.IsFinished(); }));
        // The position is counted in source frames, before resampling.
        EXPECT_EQ(2205u, player.GetPositionFrames());
    }
    std::vector<std::int16_t> sound = m_output.ReadSound();
    // About 4410 stereo frames (the resampler may smear the edges a little).
    EXPECT_NEAR(4410.0, sound.size() / 2.0, 64.0);
    // The index is rounded down to an even sample, a left one; it must equal the right sample
    // beside it, because mono is copied to both channels.
    EXPECT_EQ(sound[sound.size() / 2 & ~1u], sound[(sound.size() / 2 & ~1u) + 1]);
    // 192 lies 64 above the unsigned 8-bit midpoint of 128, half of full scale, which is 16384 in
    // 16 bits.
    EXPECT_NEAR(16384, sound[sound.size() / 2 & ~1u], 64);
}

TEST(AudioCaptureTest, DeliversTheInputInTheFormatAskedFor)
{
    CTempDir dir;
    std::string input;
    // 4000 bytes make 2000 frames of two one-byte channels, so reading 1000 frames fills 2000
    // bytes.
    for (int i = 0; i < 4000; ++i)
        input.push_back(static_cast<char>(i % 251));
    ASSERT_TRUE(WriteTestFile(dir.File("in.raw"), input));
    // Set before Open, because SDL reads the input file name when the capture device opens.
    setenv("SDL_DISKAUDIOFILEIN", dir.File("in.raw").utf8_str(), 1);

    CAudioCapture capture;
    std::atomic<int> blocks{0};
    ASSERT_TRUE(capture.Open(SAudioFormat{11025, 2, SampleType::U8}, 250, [&] { ++blocks; }));
    ASSERT_TRUE(WaitFor([&] { return capture.GetAvailableFrames() >= 1000; }));
    std::vector<std::uint8_t> frames(2000);
    ASSERT_EQ(1000u, capture.Read(frames.data(), 1000));
    capture.Close();
    unsetenv("SDL_DISKAUDIOFILEIN");
    EXPECT_GE(blocks.load(), 4);
    // Asked for in the same format as the file, the bytes arrive unchanged and in order.
    EXPECT_EQ(input.substr(0, 2000), std::string(frames.begin(), frames.end()));
}

TEST_F(AudioLayerTest, SoundFileIsNotInterruptedAndUnreadableFilesPlayNothing)
{
    std::vector<std::int16_t> first = Constant(6615, 1111);
    ASSERT_TRUE(WriteTestFile(m_dir.File("first.wav"), MakeWave16(first)));
    ASSERT_TRUE(WriteTestFile(m_dir.File("second.wav"), MakeWave16(Constant(6615, 2222))));
    ASSERT_TRUE(WriteTestFile(m_dir.File("noise.wav"), "this is no wave file"));

    EXPECT_FALSE(PlaySoundFile(m_dir.File("missing.wav"), false));
    EXPECT_FALSE(PlaySoundFile(m_dir.File("noise.wav"), false));
    EXPECT_FALSE(IsOutputDeviceOpen());

    ASSERT_TRUE(PlaySoundFile(m_dir.File("first.wav"), false));
    EXPECT_TRUE(IsSoundFilePlaying());
    // Fails at once even with wait, because the busy check comes before any waiting.
    EXPECT_FALSE(PlaySoundFile(m_dir.File("second.wav"), true));
    ASSERT_TRUE(WaitFor([] { return !IsSoundFilePlaying(); }));
    // Only the first sound reached the output, so the second call did not mix in or interrupt.
    EXPECT_EQ(first, m_output.ReadSound());
}

TEST_F(AudioLayerTest, WaitingSoundFileReturnsWhenAllWasHeard)
{
    std::vector<std::int16_t> samples = MakeRamp(4410);
    ASSERT_TRUE(WriteTestFile(m_dir.File("a.wav"), MakeWave16(samples)));
    // With wait, the call returns after the sound finished and ReleaseFinished dropped the source.
    ASSERT_TRUE(PlaySoundFile(m_dir.File("a.wav"), true));
    EXPECT_FALSE(IsSoundFilePlaying());
    // Dropping the source closed the only stream, so the device can close and the file be read.
    EXPECT_EQ(samples, m_output.ReadSound());
}

TEST(SoundFileSourceTest, AcceptsRiffWaveOnlyAndLeavesMpegToItsDecoder)
{
    CTempDir dir;
    // Valid PCM bytes are used as the data under the MPEG tags, so only the tag causes the
    // refusal.
    std::string pcm = SampleBytes(MakeRamp(100));
    struct
    {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"pcm16.wav", MakeWave16(MakeRamp(100)), true},
        {"pcm8-mono.wav", MakeWaveBytes(1, 8000, 8, std::string(100, '\x90')), true},
        {"mpeg.wav", MakeWaveBytes(2, 44100, 0, pcm, 0x0050), false},
        {"mp3.wav", MakeWaveBytes(2, 44100, 0, pcm, 0x0055), false},
        {"text.wav", "plain text, not audio", false},
        {"riff-avi.wav", "RIFF\x04\0\0\0AVI ", false},
    };
    // The MPEG cases fail the format-tag check before libsndfile opens them. The text fails the
    // RIFF check, and the AVI case fails the WAVE check at offset 8.
    for (const auto& c : cases)
    {
        ASSERT_TRUE(WriteTestFile(dir.File(c.name), c.bytes));
        EXPECT_EQ(c.accepted, CSoundFileSource::Open(dir.File(c.name)) != nullptr) << c.name;
    }
    std::unique_ptr<CSoundFileSource> source = CSoundFileSource::Open(dir.File("pcm8-mono.wav"));
    ASSERT_TRUE(source);
    // 8-bit PCM falls to DecodeTypeFor's default and decodes to S16.
    EXPECT_EQ((SAudioFormat{8000, 1, SampleType::S16}), source->GetFormat());
    // 100 one-byte mono samples are 100 frames.
    EXPECT_EQ(100u, source->GetLengthFrames());
}

}  // namespace MEL_FILE_LOCAL
