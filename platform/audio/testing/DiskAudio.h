#pragma once

// Test helpers for code that plays through the audio layer: SDL's disk
// driver writes what the device outputs into a file, which the test reads
// back. Header-only, for the tests of every library.

#include "audio/AudioOutput.h"

#include <wx/app.h>
#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace audio::test
{

// Pumps the wx event queue (posted notices) until the condition holds or the
// time is up; returns the condition.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Sends the output device to a file while the object lives (set it before the
// device opens, that is before the first stream).
class CDiskOutput
{
public:
    explicit CDiskOutput(const wxString& file) : m_file(file) { setenv("SDL_DISKAUDIOFILE", file.utf8_str(), 1); }
    ~CDiskOutput() { unsetenv("SDL_DISKAUDIOFILE"); }

    // The interleaved 16-bit stereo samples the device wrote, once it closed
    // (empty when it did not close in time).
    std::vector<std::int16_t> ReadSamples() const
    {
        if (!WaitFor([] { return !IsOutputDeviceOpen(); }))
            return {};
        std::ifstream in(std::string(m_file.utf8_str()), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        return samples;
    }

    // The samples from the first frame that is not silent to the last one.
    std::vector<std::int16_t> ReadSound() const
    {
        std::vector<std::int16_t> samples = ReadSamples();
        std::size_t first = 0;
        while (first < samples.size() && samples[first] == 0)
            ++first;
        first -= first % 2;
        std::size_t last = samples.size();
        while (last > first && samples[last - 1] == 0)
            --last;
        last += last % 2;
        return std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                         samples.begin() + static_cast<std::ptrdiff_t>(last));
    }

    // The frames that carried sound: without the silence around it and
    // without the silent frames the device mixed in while a stream had
    // nothing queued (its producer thread was late on a loaded machine).
    std::vector<std::int16_t> ReadHeard() const
    {
        std::vector<std::int16_t> samples = ReadSamples();
        std::vector<std::int16_t> heard;
        heard.reserve(samples.size());
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        {
            if (samples[i] == 0 && samples[i + 1] == 0)
                continue;
            heard.push_back(samples[i]);
            heard.push_back(samples[i + 1]);
        }
        return heard;
    }

private:
    wxString m_file;
};

} // namespace audio::test
