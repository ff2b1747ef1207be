#pragma once

// Sound input: one capture device of its own (SDL), delivering frames of the
// format asked for into a ring buffer that the owner empties with Read.

#include "AudioFormat.h"

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace audio
{

class CAudioCapture
{
public:
    CAudioCapture();
    ~CAudioCapture(); // closes
    CAudioCapture(const CAudioCapture&) = delete;
    CAudioCapture& operator=(const CAudioCapture&) = delete;

    // Whether the system offers any capture device.
    static bool HasCaptureDevice();

    // Opens the default capture device with the format and starts capturing;
    // blockFrames is the size of the device's blocks. The data handler, when
    // given, runs on the device's thread after each block arrived: it must
    // not block (post to the GUI thread instead). False, with the reason in
    // GetLastError, when no device opens.
    bool Open(const SAudioFormat& format, int blockFrames, std::function<void()> dataHandler = {});
    void Close();
    bool IsOpen() const { return m_device != 0; }
    const SAudioFormat& GetFormat() const { return m_format; }
    // The device's error text after a failed Open.
    const char* GetLastError() const;

    // Copies up to maxFrames captured frames, oldest first; returns the
    // frames copied. Frames that did not fit in the ring were dropped.
    std::size_t Read(void* frames, std::size_t maxFrames);
    std::size_t GetAvailableFrames() const;

private:
    struct SRing;
    static void SDLCALL Callback(void* user, Uint8* data, int length);

    SDL_AudioDeviceID m_device = 0;
    SAudioFormat m_format;
    std::unique_ptr<SRing> m_ring;
    std::function<void()> m_dataHandler;
    bool m_subsystem = false;
};

} // namespace audio
