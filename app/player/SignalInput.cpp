/*
 * Forwards the signal input interface to the audio capture object. Open fixes the format to
 * two-channel unsigned 8-bit at the requested rate, and on failure it returns the capture's last
 * error text as a wxString.
 */
#include "player/SignalInput.h"

bool CSoundCardInput::HasDevice()
{
    return audio::CAudioCapture::HasCaptureDevice();
}

bool CSoundCardInput::Open(int sampleRate, int blockFrames, std::function<void()> onData, wxString& error)
{
    const audio::SAudioFormat format{sampleRate, 2, audio::SampleType::U8};
    if (m_capture.Open(format, blockFrames, std::move(onData)))
        return true;
    error = wxString::FromUTF8(m_capture.GetLastError());
    return false;
}

void CSoundCardInput::Close()
{
    m_capture.Close();
}

std::size_t CSoundCardInput::Read(unsigned char* frames, std::size_t maxFrames)
{
    return m_capture.Read(frames, maxFrames);
}

std::size_t CSoundCardInput::GetAvailableFrames() const
{
    return m_capture.GetAvailableFrames();
}
