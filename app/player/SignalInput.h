#pragma once

// Where the signal capture takes its samples from: the sound card's input
// (unsigned 8-bit stereo at the rate asked for, in blocks), behind a small
// interface so that the capture's rules can be driven without a device.

#include "audio/AudioCapture.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>

class ISignalInput
{
public:
    virtual ~ISignalInput() = default;

    // Whether the system offers any input device.
    virtual bool HasDevice() = 0;
    // Opens the input and starts it; onData runs on any thread after data
    // arrived and must not block. False with the reason in error.
    virtual bool Open(int sampleRate, int blockFrames, std::function<void()> onData, wxString& error) = 0;
    virtual void Close() = 0;
    // Copies up to maxFrames captured frames (2 bytes each), oldest first.
    virtual std::size_t Read(unsigned char* frames, std::size_t maxFrames) = 0;
    virtual std::size_t GetAvailableFrames() const = 0;
};

// The sound card's input through the audio layer.
class CSoundCardInput : public ISignalInput
{
public:
    bool HasDevice() override;
    bool Open(int sampleRate, int blockFrames, std::function<void()> onData, wxString& error) override;
    void Close() override;
    std::size_t Read(unsigned char* frames, std::size_t maxFrames) override;
    std::size_t GetAvailableFrames() const override;

private:
    audio::CAudioCapture m_capture;
};
