#pragma once

// The newest block of wave data, handed from the thread that has it (audio
// playback, capture) to the GUI thread that feeds the plug-ins. Put never
// waits and never allocates, so an audio thread can call it; a block that
// arrives while the GUI thread takes the last one is dropped, which a display
// does not miss.

#include <cstddef>
#include <mutex>
#include <vector>

class CWaveFeed
{
public:
    // Larger blocks keep their newest bytes.
    static constexpr std::size_t kCapacity = 64 * 1024;

    enum class EPut
    {
        Dropped, // the buffer was busy
        Stored,  // replaces a block the GUI thread has not taken yet
        Pending  // the buffer was empty: the GUI thread needs a nudge
    };

    CWaveFeed();

    // Any thread.
    EPut Put(const unsigned char* data, std::size_t length);
    // Moves the waiting block into block; false when none waits.
    bool Take(std::vector<unsigned char>& block);

private:
    std::mutex m_mutex;
    std::vector<unsigned char> m_block;
    bool m_pending = false;
};
