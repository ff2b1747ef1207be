#include "Config.h"
#include "TempDir.h"
#include "audio/testing/DiskAudio.h"
#include "player/CDSignal.h"
#include "player/Equalizer.h"
#include "player/FrequenzAnalyser.h"
#include "player/SignalProcessor.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace MEL_FILE_LOCAL {

namespace
{
// An input whose device, failures and data the test decides.
struct SFakeDevice
{
    bool hasDevice = true;
    bool openFails = false;
    int opens = 0;
    int closes = 0;
    bool open = false;
    int rate = 0;
    std::vector<unsigned char> data;
};

class CFakeInput : public ISignalInput
{
public:
    explicit CFakeInput(std::shared_ptr<SFakeDevice> device) : m_device(std::move(device)) {}

    bool HasDevice() override { return m_device->hasDevice; }
    bool Open(int sampleRate, int, std::function<void()>, wxString& error) override
    {
        ++m_device->opens;
        if (m_device->openFails)
        {
            error = "device busy";
            return false;
        }
        m_device->open = true;
        m_device->rate = sampleRate;
        return true;
    }
    void Close() override
    {
        if (m_device->open)
            ++m_device->closes;
        m_device->open = false;
    }
    std::size_t Read(unsigned char* frames, std::size_t maxFrames) override
    {
        const std::size_t count = std::min(maxFrames, m_device->data.size() / 2);
        std::copy_n(m_device->data.begin(), count * 2, frames);
        m_device->data.erase(m_device->data.begin(), m_device->data.begin() + static_cast<std::ptrdiff_t>(count * 2));
        return count;
    }
    std::size_t GetAvailableFrames() const override { return m_device->data.size() / 2; }

private:
    std::shared_ptr<SFakeDevice> m_device;
};

// Unsigned 8-bit stereo frames of a sine tone per channel.
std::vector<unsigned char> Tone(int rate, int frames, double hz, int leftAmplitude, int rightAmplitude)
{
    std::vector<unsigned char> bytes;
    for (int i = 0; i < frames; ++i)
    {
        const double s = std::sin(2 * M_PI * hz * i / rate);
        for (int amplitude : {leftAmplitude, rightAmplitude})
            bytes.push_back(static_cast<unsigned char>(std::clamp(128 + static_cast<int>(std::lround(amplitude * s)), 0, 255)));
    }
    return bytes;
}

class SignalCapture : public testing::Test
{
protected:
    SignalCapture() { m_app.config = &m_config; }

    std::unique_ptr<CSignalProcessor> MakeProcessor()
    {
        return std::make_unique<CSignalProcessor>(std::make_unique<CFakeInput>(m_device));
    }

    CShellTestApp m_app;
    CConfig m_config;
    std::shared_ptr<SFakeDevice> m_device = std::make_shared<SFakeDevice>();
};
} // namespace

TEST_F(SignalCapture, ReferencesKeepTheDeviceOpenUntilTheLastIsGivenBack)
{
    auto processor = MakeProcessor();
    EXPECT_TRUE(processor->Stop()); // nothing held: nothing changes
    EXPECT_EQ(processor->GetRefCount(), 0);

    m_config.m_EqualizerQuality = 1;
    ASSERT_TRUE(processor->Start());
    ASSERT_TRUE(processor->Start());
    EXPECT_EQ(m_device->opens, 1);
    EXPECT_EQ(m_device->rate, 22050);
    EXPECT_EQ(processor->GetRefCount(), 2);

    // A changed rate waits for the next opening.
    m_config.m_EqualizerQuality = 2;
    processor->Stop();
    EXPECT_TRUE(m_device->open);
    processor->Stop();
    EXPECT_FALSE(m_device->open);
    EXPECT_EQ(processor->GetRefCount(), 0);
    ASSERT_TRUE(processor->Start());
    EXPECT_EQ(m_device->rate, 44100);
}

TEST_F(SignalCapture, MissingInputIsReportedOnceAndARefusedDeviceLeavesTheCaptureIdle)
{
    auto processor = MakeProcessor();
    m_device->hasDevice = false;
    wxString message;
    bool started = true;
    wxTEST_DIALOG(started = processor->Start(), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(started);
    EXPECT_EQ(message, CStringTable::Get(43, false));
    EXPECT_FALSE(processor->Start()); // silently now
    EXPECT_EQ(m_device->opens, 0);

    m_device->hasDevice = true;
    m_device->openFails = true;
    wxTEST_DIALOG(started = processor->Start(), CExpectBox(wxID_OK, &message));
    EXPECT_FALSE(started);
    EXPECT_TRUE(message.StartsWith("The sound card's input could not be opened.")) << message;
    EXPECT_TRUE(message.EndsWith("Details: device busy")) << message;
    EXPECT_EQ(processor->GetRefCount(), 0);
    EXPECT_FALSE(processor->IsRunning());
}

// A display whose start failed must not give back a reference it never took:
// that would stop the capture under another display.
TEST_F(SignalCapture, ADisplayWhoseStartFailedDoesNotStopTheCaptureOfAnother)
{
    auto processor = MakeProcessor();
    m_device->hasDevice = false;
    wxTEST_DIALOG(EXPECT_FALSE(processor->m_LevelMeter.Start(nullptr, 6, 46, 97)), CExpectBox(wxID_OK));
    EXPECT_TRUE(processor->m_LevelMeter.IsActive()); // its window still shows, empty

    m_device->hasDevice = true;
    ASSERT_TRUE(processor->m_FrequencyAnalyser.Start(nullptr));
    processor->m_LevelMeter.Stop();
    EXPECT_EQ(processor->GetRefCount(), 1);
    EXPECT_TRUE(m_device->open);
    processor->m_FrequencyAnalyser.Stop();
    EXPECT_FALSE(m_device->open);
}

TEST_F(SignalCapture, TheWindowSlidesByOneBlockAndFeedsTheActiveDisplays)
{
    auto processor = MakeProcessor();
    ASSERT_TRUE(processor->m_LevelMeter.Start(nullptr, 6, 46, 97));
    // Louder with every block, so that no fall limit holds the bars.
    for (unsigned char value : {60, 50, 40, 30, 20})
        m_device->data.insert(m_device->data.end(), CSignalProcessor::kBlockBytes, value);
    m_device->data.insert(m_device->data.end(), 100, 60); // not a whole block yet
    EXPECT_EQ(processor->ProcessCapturedBlocks(), 5);
    const auto& window = processor->GetWindow();
    EXPECT_EQ(window[0], 50);
    EXPECT_EQ(window[499], 50);
    EXPECT_EQ(window[500], 40);
    EXPECT_EQ(window[1999], 20);
    // The last window's loudest sample is 20, 108 from silence.
    EXPECT_EQ(processor->m_LevelMeter.GetLevel(0), CCDSignal::LevelOfPeak(108));
    // A nearly empty block (a device being reset) moves the window but
    // feeds nobody.
    const unsigned char few[4] = {128, 128, 128, 128};
    processor->ProcessBlock(few, 4);
    EXPECT_EQ(window[999], 30);
    EXPECT_EQ(window[1499], 20);
    EXPECT_EQ(window[1500], 128);
    EXPECT_EQ(processor->m_LevelMeter.GetLevel(0), CCDSignal::LevelOfPeak(108));
}

TEST(LevelMeter, LevelsOfPeaksAndTheFullScaleSample)
{
    struct SCase
    {
        int peak;
        int level;
    };
    for (const SCase& c : {SCase{0, 0}, SCase{1, 0}, SCase{18, 130}, SCase{19, 132}, SCase{128, 254}})
        EXPECT_EQ(CCDSignal::LevelOfPeak(c.peak), c.level) << c.peak;
    // Both ends of the scale reach the highest level.
    EXPECT_EQ(CCDSignal::LevelOfPeak(CCDSignal::PeakOfSample(0)), 254);
    EXPECT_EQ(CCDSignal::LevelOfPeak(CCDSignal::PeakOfSample(255)), 254);
    EXPECT_EQ(CCDSignal::PeakOfSample(254), 126);
    EXPECT_EQ(CCDSignal::PeakOfSample(128), 0);

    // Only every third frame from frame 1 counts.
    std::vector<unsigned char> window(2000, 128);
    window[0] = 0;    // frame 0, left
    window[2] = 100;  // frame 1, left
    window[9] = 200;  // frame 4, right
    window[11] = 255; // frame 5, right: not sampled
    EXPECT_EQ(CCDSignal::Peaks(window.data(), 2000), (std::array<int, 2>{28, 72}));
    EXPECT_EQ(CCDSignal::Peaks(window.data(), 4), (std::array<int, 2>{0, 0}));
}

TEST_F(SignalCapture, LevelBarsRiseAtOnceAndFallTenLevelsABlock)
{
    auto processor = MakeProcessor();
    CCDSignal& meter = processor->m_LevelMeter;
    ASSERT_TRUE(meter.Start(nullptr, 6, 46, 97));
    const std::vector<unsigned char> loud = Tone(11025, 1000, 1000, 128, 18);
    meter.Feed(loud.data(), 2000);
    EXPECT_EQ(meter.GetLevel(0), 254);
    EXPECT_EQ(meter.GetLevel(1), 130);
    EXPECT_EQ(meter.GetBarHeight(0), 254 * 97 / 255);
    const std::vector<unsigned char> silence(2000, 128);
    meter.Feed(silence.data(), 2000);
    EXPECT_EQ(meter.GetLevel(0), 244);
    EXPECT_EQ(meter.GetLevel(1), 120);
    for (int i = 0; i < 30; ++i)
        meter.Feed(silence.data(), 2000);
    EXPECT_EQ(meter.GetLevel(0), 0);
    EXPECT_EQ(meter.GetBarHeight(0), 3); // the lowest bar
}

TEST(Oscilloscope, TraceFollowsTheLeftSamplesOfEveryThirdFrame)
{
    const int b = 127;
    EXPECT_EQ(CEqualizer::TraceY(255, b), 3);
    EXPECT_EQ(CEqualizer::TraceY(0, b), b - 2);
    EXPECT_EQ(CEqualizer::TraceY(128, b), b - 128 * (b - 5) / 255 - 2);

    const std::vector<unsigned char> tone = Tone(11025, 1000, 500, 100, 0);
    // A wide area: 333 columns and the end of the last segment.
    std::vector<int> ys = CEqualizer::TraceColumns(tone.data(), 2000, wxSize(400, 128));
    ASSERT_EQ(ys.size(), 334u);
    for (std::size_t c = 0; c < 333; ++c)
        ASSERT_EQ(ys[c], CEqualizer::TraceY(tone[2 + 6 * c], b)) << c;
    // A narrower area cuts the trace at its width minus 3.
    ys = CEqualizer::TraceColumns(tone.data(), 2000, wxSize(276, 128));
    EXPECT_EQ(ys.size(), 272u);
}

TEST(FrequencyAnalyser, ToneLandsInItsBand)
{
    struct SCase
    {
        int quality;
        double hz;
        int band; // index in the setting's band table
    };
    for (const SCase& c : {SCase{0, 1000, 14}, SCase{0, 250, 4}, SCase{0, 3000, 21}, SCase{2, 9000, 20}})
    {
        const int rate = CSignalProcessor::SampleRateOf(c.quality);
        const std::vector<unsigned char> tone = Tone(rate, 1000, c.hz, 100, 100);
        const auto re = CFrequenzAnalyser::Transform(tone.data(), 2000);
        const std::vector<double> levels =
            CFrequenzAnalyser::BandLevels(re, CFrequenzAnalyser::BandTable(c.quality), CFrequenzAnalyser::BinWidth(c.quality));
        ASSERT_EQ(levels.size(), 26u);
        const auto loudest = std::max_element(levels.begin(), levels.end()) - levels.begin();
        EXPECT_EQ(loudest, c.band) << c.hz;
    }
    // Silence has no spectrum at all.
    const std::vector<unsigned char> silence(2000, 128);
    const auto re = CFrequenzAnalyser::Transform(silence.data(), 2000);
    EXPECT_TRUE(std::all_of(re.begin(), re.end(), [](double v) { return v == 0; }));
}

TEST_F(SignalCapture, SpectrumColumnsRiseAtTheToneAndFallByTheSettingsDivisor)
{
    auto processor = MakeProcessor();
    CFrequenzAnalyser& analyser = processor->m_FrequencyAnalyser;
    ASSERT_TRUE(analyser.Start(nullptr));
    analyser.m_nSensitivity = 1;
    const std::vector<unsigned char> tone = Tone(11025, 1000, 1000, 100, 100);
    analyser.Feed(tone.data(), 2000);
    // 1000 Hz is bin 92.9 of 10.77 Hz: the column of bins 92 and 93.
    const auto& levels = analyser.m_DisplayLevels;
    const auto loudest = std::max_element(levels.begin() + 1, levels.begin() + 255) - levels.begin();
    EXPECT_EQ(loudest, 46);
    EXPECT_GT(levels[46], 100);

    // The sensitivity divides the levels: a soft tone at 1 and at 10.
    const std::vector<unsigned char> soft = Tone(11025, 1000, 1000, 3, 3);
    analyser.m_DisplayLevels.fill(0);
    analyser.Feed(soft.data(), 2000);
    const int atOne = levels[46];
    ASSERT_GT(atOne, 20);
    ASSERT_LT(atOne, 255);
    analyser.m_DisplayLevels.fill(0);
    analyser.m_nSensitivity = 10;
    analyser.Feed(soft.data(), 2000);
    EXPECT_EQ(levels[46], atOne / 10);

    struct SCase
    {
        int quality;
        int after;
    };
    const std::vector<unsigned char> silence(2000, 128);
    for (const SCase& c : {SCase{0, 191}, SCase{2, 239}})
    {
        m_config.m_EqualizerQuality = c.quality;
        analyser.m_DisplayLevels.fill(255);
        analyser.Feed(silence.data(), 2000);
        EXPECT_EQ(levels[46], c.after) << c.quality;
    }
}

// A steady loud tone lights its own band (or spectrum column) at every
// sample rate, in both modes and at every sensitivity, and leaves the bands
// away from it low.
TEST_F(SignalCapture, ALoudToneLightsItsOwnBandOnly)
{
    auto processor = MakeProcessor();
    CFrequenzAnalyser& analyser = processor->m_FrequencyAnalyser;
    struct SCase
    {
        int quality;
        double hz;
        int band; // index in the setting's band table
    };
    constexpr int kBlocks = 8;
    for (const SCase& c : {SCase{0, 1000, 14}, SCase{1, 3000, 16}, SCase{2, 9000, 20}})
    {
        m_config.m_EqualizerQuality = c.quality;
        const int rate = CSignalProcessor::SampleRateOf(c.quality);
        // The capture's window slides by a block (250 frames) at a time.
        const std::vector<unsigned char> tone = Tone(rate, 1000 + 250 * (kBlocks - 1), c.hz, 120, 120);
        const int bin = static_cast<int>(c.hz / CFrequenzAnalyser::BinWidth(c.quality));
        const int column = (bin - 2) / 2 + 1; // display level of the column of bins 2j + 2 and 2j + 3
        for (bool spectrum : {false, true})
        {
            for (int sensitivity : {1, 4, 10})
            {
                ASSERT_TRUE(analyser.Start(nullptr));
                analyser.m_bSpectrum = spectrum;
                analyser.m_nSensitivity = sensitivity;
                analyser.m_DisplayLevels.fill(0);
                for (int block = 0; block < kBlocks; ++block)
                    analyser.Feed(tone.data() + 500 * block, 2000);
                const auto& levels = analyser.m_DisplayLevels;
                const int at = spectrum ? column : c.band;
                const int count = spectrum ? CFrequenzAnalyser::kColumns : 26;
                const std::string where = wxString::Format("quality %d, %s, sensitivity %d", c.quality,
                                                           spectrum ? "spectrum" : "bands", sensitivity)
                                              .ToStdString();
                EXPECT_GE(levels[static_cast<std::size_t>(at)], 200) << where;
                for (int i = spectrum ? 1 : 0; i < count; ++i)
                {
                    if (std::abs(i - at) > 3)
                    {
                        EXPECT_LT(levels[static_cast<std::size_t>(i)], 40) << where << ", at " << i;
                    }
                }
                analyser.Stop();
            }
        }
    }
}

// The whole road: a tone read by the sound card's input (SDL's disk driver
// reading a file) reaches the level meter, the analyser and the window.
TEST_F(SignalCapture, ToneThroughTheSoundCardInput)
{
    CTempDir dir;
    const std::vector<unsigned char> tone = Tone(11025, 11025 * 4, 1000, 127, 18);
    {
        std::ofstream out(std::string(dir.File("tone.raw").utf8_str()), std::ios::binary);
        out.write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size()));
    }
    setenv("SDL_DISKAUDIOFILEIN", dir.File("tone.raw").utf8_str(), 1);
    m_config.m_EqualizerQuality = 0;
    {
        CSignalProcessor processor;
        ASSERT_TRUE(processor.m_LevelMeter.Start(nullptr, 6, 46, 97));
        ASSERT_TRUE(processor.m_FrequencyAnalyser.Start(nullptr));
        processor.m_FrequencyAnalyser.m_bSpectrum = false;
        processor.m_FrequencyAnalyser.m_nSensitivity = 1;
        ASSERT_TRUE(audio::test::WaitFor([&] { return processor.GetBlocksProcessed() >= 8; }));
        EXPECT_EQ(processor.GetSampleRate(), 11025);
        EXPECT_EQ(processor.m_LevelMeter.GetLevel(0), 254);
        EXPECT_EQ(processor.m_LevelMeter.GetLevel(1), 130);
        const auto& bands = processor.m_FrequencyAnalyser.m_DisplayLevels;
        EXPECT_EQ(std::max_element(bands.begin(), bands.begin() + 26) - bands.begin(), 14); // the 1000 Hz band
        // The window holds captured frames of the tone: left samples swing
        // between 1 and 255 around silence.
        const auto& window = processor.GetWindow();
        int low = 255, high = 0;
        for (int i = 0; i < CSignalProcessor::kWindowBytes; i += 2)
        {
            low = std::min<int>(low, window[static_cast<std::size_t>(i)]);
            high = std::max<int>(high, window[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 255);
        processor.m_LevelMeter.Stop();
        processor.m_FrequencyAnalyser.Stop();
        EXPECT_FALSE(processor.IsRunning());
    }
    unsetenv("SDL_DISKAUDIOFILEIN");
}

}  // namespace MEL_FILE_LOCAL
