/*
 * Keeps each source's level in a map that starts with the four sources. Any source missing from
 * the map answers MixerNoLine to both calls and is left unchanged.
 */
#include "mixer/MemoryMixer.h"

#include <algorithm>

namespace mixer
{

CMemoryMixer::CMemoryMixer()
{
    for (int source : {SourceCDAudio, SourceLineIn, SourceMaster, SourceWaveOut})
        m_levels[source] = 0;
}

int CMemoryMixer::SetVolume(int source, int level)
{
    auto found = m_levels.find(source);
    if (found == m_levels.end())
        return MixerNoLine;
    // Kept to 0..255, so 300 stores 255 and -5 stores 0. The set count grows only for a source
    // that exists.
    found->second = std::clamp(level, 0, 255);
    ++m_nSetCount;
    return MixerOK;
}

int CMemoryMixer::GetVolume(int source, int& level)
{
    auto found = m_levels.find(source);
    if (found == m_levels.end())
        return MixerNoLine;
    level = found->second;
    return MixerOK;
}

} // namespace mixer
