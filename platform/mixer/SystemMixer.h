#pragma once

// The machine's mixer: master and line input on the ALSA mixer of the
// default card, CD audio and wave output as the gains of the program's own
// output streams (the CD plays digitally through them).

#include "mixer/Mixer.h"

#include <alsa/asoundlib.h>

namespace mixer
{

class CSystemMixer : public IMixer
{
public:
    CSystemMixer();
    ~CSystemMixer() override;
    CSystemMixer(const CSystemMixer&) = delete;
    CSystemMixer& operator=(const CSystemMixer&) = delete;

    int SetVolume(int source, int level) override;
    int GetVolume(int source, int& level) override;

    // The left and right channels of a line of the card apart (a mono line
    // takes their mean and reads the same on both).
    int SetChannelLevels(int source, int left, int right);
    int GetChannelLevels(int source, int& left, int& right);

    // Level 0..255 onto an ALSA range and back, rounded.
    static long LevelToAlsa(int level, long min, long max);
    static int AlsaToLevel(long value, long min, long max);

private:
    // The line of a sound-card source: "Master"; "Line", else "Aux".
    int FindElement(int source, snd_mixer_elem_t*& element);

    snd_mixer_t* m_pMixer = nullptr;
};

} // namespace mixer
