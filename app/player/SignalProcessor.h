#pragma once

// The signal capture: records the sound card's input in blocks of 500 bytes
// (250 frames of unsigned 8-bit stereo), keeps a sliding window of the newest
// 2000 bytes and hands it, after every block, to the displays that are active
// (oscilloscope, level meter, frequency analyser) and to the visualizer
// plug-ins. Consumers take and give back references; the device is open
// exactly while at least one reference is held.
//
// The device delivers on its own thread; the blocks are taken, and the
// consumers fed and drawn, on the GUI thread.

#include "SoundVisualizer.h"
#include "player/CDSignal.h"
#include "player/Equalizer.h"
#include "player/FrequenzAnalyser.h"
#include "player/SignalInput.h"

#include <wx/event.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class CSignalProcessor
{
public:
    static constexpr int kBlockBytes = 500;
    static constexpr int kWindowBytes = 2000;
    static constexpr int kBlockFrames = kBlockBytes / 2;

    // Without an input, the sound card's.
    explicit CSignalProcessor(std::unique_ptr<ISignalInput> input = nullptr);
    // Stops the plug-in feed and the displays, then the device.
    ~CSignalProcessor();
    CSignalProcessor(const CSignalProcessor&) = delete;
    CSignalProcessor& operator=(const CSignalProcessor&) = delete;

    // Takes one reference; true when the capture runs afterwards. The first
    // opens the device at the rate of the setting EqualizerQuality.
    bool Start();
    // Gives one reference back; the last one closes the device. Without a
    // reference held nothing changes. Always true.
    bool Stop();
    int GetRefCount() const { return m_nRefCount; }
    bool IsRunning() const { return m_bRunning; }
    // The sample rate the device was opened with.
    int GetSampleRate() const { return m_nSampleRate; }

    // Handles the blocks captured so far (GUI thread); how many.
    int ProcessCapturedBlocks();
    // One block of recorded bytes: slides the window and feeds the consumers.
    void ProcessBlock(const unsigned char* block, int length);
    const std::array<unsigned char, kWindowBytes>& GetWindow() const { return m_Window; }
    int GetBlocksProcessed() const { return m_nBlocks; }

    // The setting EqualizerQuality (0 to 2) and its sample rate.
    static int Quality();
    static int SampleRateOf(int quality);

    CCDSignal m_LevelMeter;
    CEqualizer m_Equalizer;
    CFrequenzAnalyser m_FrequencyAnalyser;
    CSoundVisualizer m_Visualizer;

private:
    bool OpenDevice();
    void CloseDevice();
    void OnDataArrived();

    std::unique_ptr<ISignalInput> m_input;
    std::array<unsigned char, kWindowBytes> m_Window{};
    int m_nRefCount = 0;
    bool m_bRunning = false;
    int m_nSampleRate = 0;
    int m_nBlocks = 0;
    // The missing input is reported once (there is one capture object a run).
    bool m_bNoInputReported = false;
    // One nudge of the GUI thread at a time; its pending calls go with the
    // object.
    std::atomic<bool> m_bNudged{false};
    wxEvtHandler m_guiQueue;
};
