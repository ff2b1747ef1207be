#pragma once

// The volume of the sound sources the program controls, as levels 0 (silent)
// to 255 (loudest). The system's implementation sets master and line input on
// the sound card's ALSA mixer and CD audio and wave output as gains of the
// program's own output streams; tests use the in-memory one.

#include <memory>

namespace mixer
{

enum ESource : int
{
    SourceCDAudio = 1,
    SourceLineIn = 2,
    SourceMaster = 10,
    SourceWaveOut = 11,
};

// Results of the calls: 0 on success, one of these otherwise.
enum EMixerError : int
{
    MixerOK = 0,
    MixerNoDevice = 1,  // no mixer could be opened
    MixerNoLine = 2,    // the sound card has no such line
    MixerNoControl = 3, // the line has no volume control
    MixerFailed = 4,    // the system refused the call
};

class IMixer
{
public:
    virtual ~IMixer() = default;
    // Sets the source's volume (level kept to 0..255).
    virtual int SetVolume(int source, int level) = 0;
    // Reads the source's volume into level; on failure level is untouched.
    virtual int GetVolume(int source, int& level) = 0;
};

// The mixer of the machine: the ALSA mixer of the default card for master and
// line input, the program's stream gains for CD audio and wave output.
std::unique_ptr<IMixer> OpenSystemMixer();

} // namespace mixer
