/*
 * Counts references to the capture device: the first Start opens the device and the last Stop
 * closes it. Each data callback from the device thread becomes at most one queued call on the GUI
 * thread. That call drains whole blocks from the input, and each block slides the 2000-byte window
 * by 500 bytes. The window then goes to m_Equalizer, m_LevelMeter, m_FrequencyAnalyser and
 * m_Visualizer. m_bRunning gates both draining and closing, and m_bNudged keeps at most one queued
 * call pending.
 */
#include "player/SignalProcessor.h"

#include "AppServices.h"
#include "Config.h"
#include "MessageBoxes.h"
#include "audio/PlaySound.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kNoInputMessage = 43;
constexpr unsigned kInputNotOpened = 47651;
// Blocks of fewer bytes carry nothing worth showing (a device being reset).
constexpr int kMinBlockBytes = 10;
// The window holds four blocks; older waiting blocks would only be drawn over.
constexpr std::size_t kMaxBlocksPerPass = 16;
} // namespace

CSignalProcessor::CSignalProcessor(std::unique_ptr<ISignalInput> input)
    : m_LevelMeter(this), m_Equalizer(this), m_FrequencyAnalyser(this), m_input(std::move(input))
{
    // A null input falls back to the sound card, so m_input is never null after construction.
    if (!m_input)
        m_input = std::make_unique<CSoundCardInput>();
    // 128 is the zero level of unsigned 8-bit samples, so the window starts out as silence.
    m_Window.fill(128);
}

CSignalProcessor::~CSignalProcessor()
{
    // The consumers are stopped first; CloseDevice then closes the device whatever the reference
    // count is.
    m_FrequencyAnalyser.Stop();
    m_Equalizer.CloseWindow();
    m_Equalizer.Stop();
    m_LevelMeter.Stop();
    CloseDevice();
}

int CSignalProcessor::Quality()
{
    IAppServices* app = GetAppServices();
    // Without app services the quality is 0, which gives 11025 Hz.
    return app ? app->GetConfig().m_EqualizerQuality : 0;
}

int CSignalProcessor::SampleRateOf(int quality)
{
    // Any value other than 1 or 2, including a setting out of range, gives 11025 Hz.
    switch (quality)
    {
    case 1:
        return 22050;
    case 2:
        return 44100;
    default:
        return 11025;
    }
}

bool CSignalProcessor::Start()
{
    if (!m_input->HasDevice())
    {
        // The missing-device box shows once per object; later Start calls just return false.
        if (!m_bNoInputReported)
            ErrorResBox(nullptr, kNoInputMessage);
        m_bNoInputReported = true;
        return false;
    }
    // Sound events would disturb what is measured.
    audio::StopSoundFile();
    // An existing reference or a running device only adds to the count. The rate is not read
    // again, so a changed quality setting takes effect at the next open.
    if (m_nRefCount > 0 || m_bRunning)
    {
        ++m_nRefCount;
        return true;
    }
    if (!OpenDevice())
        return false;
    ++m_nRefCount;
    return true;
}

bool CSignalProcessor::Stop()
{
    // Only the last reference closes the device; with a count of 0 Stop changes nothing.
    if (m_nRefCount == 1)
        CloseDevice();
    if (m_nRefCount > 0)
        --m_nRefCount;
    return true;
}

bool CSignalProcessor::OpenDevice()
{
    m_nSampleRate = SampleRateOf(Quality());
    // The window and nudge flag are reset before opening, so a reopened device shows no old
    // samples and its first callback is not held back.
    m_Window.fill(128);
    m_bNudged = false;
    wxString error;
    if (!m_input->Open(m_nSampleRate, kBlockFrames, [this] { OnDataArrived(); }, error))
    {
        // The audio library's text is English and technical: our own
        // message, with it as the detail.
        ErrorResBox(nullptr, kInputNotOpened, error);
        // The input is closed after a failed Open, and m_bRunning stays false.
        m_input->Close();
        return false;
    }
    m_bRunning = true;
    return true;
}

void CSignalProcessor::CloseDevice()
{
    if (!m_bRunning)
        return;
    m_input->Close();
    m_bRunning = false;
}

// The device's thread: only a nudge of the GUI thread, once until it ran.
void CSignalProcessor::OnDataArrived()
{
    // exchange returns the previous value. If a call is already queued, this callback adds
    // nothing, because that call reads every block present when it runs.
    if (m_bNudged.exchange(true))
        return;
    m_guiQueue.CallAfter(
        [this]
        {
            // The flag is cleared before draining, so data that arrives during the drain can queue
            // one more call.
            m_bNudged = false;
            ProcessCapturedBlocks();
        });
}

int CSignalProcessor::ProcessCapturedBlocks()
{
    if (!m_bRunning)
        return 0;
    // Only whole blocks are counted: 1100 available frames give 4 blocks of 250, and the other 100
    // frames wait for a later pass.
    std::size_t blocks = m_input->GetAvailableFrames() / kBlockFrames;
    // Far behind (the GUI was busy): skip to the newest blocks.
    std::array<unsigned char, kBlockBytes> block{};
    // With 20 blocks waiting, 4 are read and discarded, and only the newest 16 are processed.
    while (blocks > kMaxBlocksPerPass)
    {
        m_input->Read(block.data(), kBlockFrames);
        --blocks;
    }
    int handled = 0;
    // m_bRunning is checked again on each round, so the loop stops once the device has been closed
    // during processing.
    for (std::size_t i = 0; i < blocks && m_bRunning; ++i)
    {
        const std::size_t frames = m_input->Read(block.data(), kBlockFrames);
        // Frames are two bytes each, so a short read gives a proportionally shorter block.
        ProcessBlock(block.data(), static_cast<int>(frames * 2));
        ++handled;
    }
    return handled;
}

void CSignalProcessor::ProcessBlock(const unsigned char* block, int length)
{
    length = std::clamp(length, 0, kBlockBytes);
    // The window always slides by a full 500 bytes, whatever the length of the block.
    std::memmove(m_Window.data(), m_Window.data() + kBlockBytes, kWindowBytes - kBlockBytes);
    std::copy_n(block, length, m_Window.begin() + (kWindowBytes - kBlockBytes));
    // A block under 10 bytes still slides the window, but it reaches no consumer and is not
    // counted.
    if (length < kMinBlockBytes)
        return;
    if (m_nBlocks == 0)
        DebugMessage("Interpreting wave data... (len=%d)", length);
    const unsigned char* window = m_Window.data();
    if (m_Equalizer.IsOpen())
        m_Equalizer.Draw(window, kWindowBytes);
    if (m_LevelMeter.IsActive())
        m_LevelMeter.Feed(window, kWindowBytes);
    if (m_FrequencyAnalyser.IsActive())
        m_FrequencyAnalyser.Feed(window, kWindowBytes);
    m_Visualizer.AccessWaveData(window, kWindowBytes);
    // m_nBlocks counts only the blocks handed to consumers; the debug messages appear only around
    // the first one.
    if (m_nBlocks++ == 0)
        DebugMessage("Wave data interpreted!");
}
