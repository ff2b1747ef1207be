#pragma once

// A mixer kept in memory, for tests: the sources it has and their levels.

#include "mixer/Mixer.h"

#include <map>

namespace mixer
{

class CMemoryMixer : public IMixer
{
public:
    // A mixer with all four sources at level 0.
    CMemoryMixer();

    int SetVolume(int source, int level) override;
    int GetVolume(int source, int& level) override;

    // Removes a source, as a card without that line.
    void RemoveSource(int source) { m_levels.erase(source); }
    int GetSetCount() const { return m_nSetCount; }

private:
    std::map<int, int> m_levels;
    int m_nSetCount = 0;
};

} // namespace mixer
