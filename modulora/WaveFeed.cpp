/*
 * Keeps the newest block of wave data in one preallocated buffer. Put overwrites it under a
 * try-lock and marks it pending; Take copies it out and clears the mark.
 */
#include "WaveFeed.h"

#include <cstring>

CWaveFeed::CWaveFeed()
{
    m_block.reserve(kCapacity);
}

CWaveFeed::EPut CWaveFeed::Put(const unsigned char* data, std::size_t length)
{
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return EPut::Dropped;
    if (length > kCapacity)
    {
        // Keep whole stereo frames: an odd cut would swap the channels.
        std::size_t skip = (length - kCapacity + 1) & ~std::size_t(1);
        // Example: kCapacity + 3 bytes give skip 4 and keep the last kCapacity - 1, starting on a
        // left sample.
        data += skip;
        length -= skip;
    }
    m_block.resize(length); // within the reserved capacity: no allocation
    if (length > 0)
        std::memcpy(m_block.data(), data, length);
    const bool wasPending = m_pending;
    m_pending = true;
    return wasPending ? EPut::Stored : EPut::Pending;
}

bool CWaveFeed::Take(std::vector<unsigned char>& block)
{
    std::lock_guard lock(m_mutex);
    if (!m_pending)
        return false;
    block.assign(m_block.begin(), m_block.end());
    m_pending = false;
    return true;
}
