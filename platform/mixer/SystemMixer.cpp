/*
 * Gives each mixer source a volume on a 0..255 scale. CD audio and wave output are sent to the
 * gains of the program's output streams. Master and line input go to the playback volume of an
 * ALSA simple element on the default card. The card is opened once, in the constructor, and its
 * handle is kept until destruction. Each card call runs FindElement first, which gives
 * MixerNoDevice when no card was opened and MixerNoLine when no element matches. Levels are
 * converted to and from each element's own range by LevelToAlsa and AlsaToLevel.
 */
#include "mixer/SystemMixer.h"

#include "audio/AudioOutput.h"

#include <algorithm>
#include <cmath>

namespace mixer
{
namespace
{
// The program's own streams stand for these sources.
bool IsStreamSource(int source, audio::StreamKind& kind)
{
    // Sets kind only for CD audio and wave output. Any other source returns false and leaves kind
    // untouched.
    if (source == SourceCDAudio)
        kind = audio::StreamKind::CdAudio;
    else if (source == SourceWaveOut)
        kind = audio::StreamKind::Wave;
    else
        return false;
    return true;
}

snd_mixer_elem_t* FindByName(snd_mixer_t* mixer, const char* name)
{
    snd_mixer_selem_id_t* id = nullptr;
    // The id lives on this function's stack and goes away when it returns, so it is set up afresh
    // for each lookup.
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name);
    snd_mixer_elem_t* element = snd_mixer_find_selem(mixer, id);
    // An element with no playback volume counts as absent, so its source reports MixerNoLine
    // instead of failing later.
    return element && snd_mixer_selem_has_playback_volume(element) ? element : nullptr;
}

// Matches ALSA's error-handler signature and drops every message.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA tells each step of its search for a card on stderr; a machine
// without one is a normal case, whose mixer simply has no lines.
class CQuietAlsa
{
public:
    CQuietAlsa() { snd_lib_error_set_handler(IgnoreAlsaError); }
    ~CQuietAlsa() { snd_lib_error_set_handler(nullptr); }
    CQuietAlsa(const CQuietAlsa&) = delete;
    CQuietAlsa& operator=(const CQuietAlsa&) = delete;
};
} // namespace

CSystemMixer::CSystemMixer()
{
    // Lives only for the constructor, so messages are silenced while the card is opened and the
    // default handler comes back afterwards.
    const CQuietAlsa quiet;
    snd_mixer_t* mixer = nullptr;
    // With no mixer at all, m_pMixer stays null and every card source answers MixerNoDevice.
    if (snd_mixer_open(&mixer, 0) < 0)
        return;
    // The order matters: attach to the default card, register the simple-element class, then load
    // the elements that the find calls search.
    if (snd_mixer_attach(mixer, "default") < 0 || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(mixer) < 0)
    {
        // A mixer that opened but failed a later step is closed, so m_pMixer is either null or
        // fully loaded.
        snd_mixer_close(mixer);
        return;
    }
    m_pMixer = mixer;
}

CSystemMixer::~CSystemMixer()
{
    if (m_pMixer)
        snd_mixer_close(m_pMixer);
}

long CSystemMixer::LevelToAlsa(int level, long min, long max)
{
    const int clamped = std::clamp(level, 0, 255);
    // Scales onto min..max with rounding: 128 on 0..255 gives 128, and 255 on -6400..0 gives 0.
    return min + std::lround(static_cast<double>(max - min) * clamped / 255.0);
}

int CSystemMixer::AlsaToLevel(long value, long min, long max)
{
    // An empty or inverted range reads as silent, and this also avoids dividing by zero.
    if (max <= min)
        return 0;
    // The value is clamped into the range first: -6400 on -6400..0 reads 0, and 0 reads 255.
    const double level = static_cast<double>(std::clamp(value, min, max) - min) * 255.0 / static_cast<double>(max - min);
    return static_cast<int>(std::lround(level));
}

int CSystemMixer::FindElement(int source, snd_mixer_elem_t*& element)
{
    if (!m_pMixer)
        return MixerNoDevice;
    // Changes made by other programs since the last call.
    snd_mixer_handle_events(m_pMixer);
    if (source == SourceMaster)
        element = FindByName(m_pMixer, "Master");
    else if (source == SourceLineIn)
    {
        // A card without a "Line" element can still offer its auxiliary input under "Aux".
        element = FindByName(m_pMixer, "Line");
        if (!element)
            element = FindByName(m_pMixer, "Aux");
    }
    else
        element = nullptr;
    return element ? MixerOK : MixerNoLine;
}

int CSystemMixer::SetVolume(int source, int level)
{
    audio::StreamKind kind{};
    // Stream sources are handled before the card is consulted, so CD audio and wave output work
    // even on a machine with no mixer.
    if (IsStreamSource(source, kind))
    {
        audio::SetKindGain(kind, static_cast<float>(std::clamp(level, 0, 255)) / 255.0f);
        return MixerOK;
    }
    snd_mixer_elem_t* element = nullptr;
    if (const int error = FindElement(source, element))
        return error;
    long min = 0, max = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0)
        return MixerNoControl;
    // Sets every channel of the element to the same value.
    return snd_mixer_selem_set_playback_volume_all(element, LevelToAlsa(level, min, max)) < 0 ? MixerFailed
                                                                                             : MixerOK;
}

int CSystemMixer::GetVolume(int source, int& level)
{
    audio::StreamKind kind{};
    if (IsStreamSource(source, kind))
    {
        level = static_cast<int>(std::lround(std::clamp(audio::GetKindGain(kind), 0.0f, 1.0f) * 255.0f));
        return MixerOK;
    }
    snd_mixer_elem_t* element = nullptr;
    if (const int error = FindElement(source, element))
        return error;
    long min = 0, max = 0, value = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0)
        return MixerNoControl;
    // Reads the front-left channel only, as the level of the whole source.
    if (snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
        return MixerFailed;
    level = AlsaToLevel(value, min, max);
    return MixerOK;
}

int CSystemMixer::SetChannelLevels(int source, int left, int right)
{
    snd_mixer_elem_t* element = nullptr;
    if (const int error = FindElement(source, element))
        return error;
    long min = 0, max = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0)
        return MixerNoControl;
    // A mono element takes the integer mean of both channels: 255 and 50 give 152.
    if (snd_mixer_selem_is_playback_mono(element))
        return snd_mixer_selem_set_playback_volume_all(element, LevelToAlsa((left + right) / 2, min, max)) < 0
                   ? MixerFailed
                   : MixerOK;
    if (snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, LevelToAlsa(left, min, max)) < 0 ||
        snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_RIGHT, LevelToAlsa(right, min, max)) < 0)
        return MixerFailed;
    return MixerOK;
}

int CSystemMixer::GetChannelLevels(int source, int& left, int& right)
{
    snd_mixer_elem_t* element = nullptr;
    if (const int error = FindElement(source, element))
        return error;
    long min = 0, max = 0, leftValue = 0, rightValue = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0)
        return MixerNoControl;
    const bool mono = snd_mixer_selem_is_playback_mono(element);
    // A mono element is read on its mono channel, and that one value is given to both left and
    // right.
    if (snd_mixer_selem_get_playback_volume(element, mono ? SND_MIXER_SCHN_MONO : SND_MIXER_SCHN_FRONT_LEFT,
                                            &leftValue) < 0)
        return MixerFailed;
    if (mono)
        rightValue = leftValue;
    else if (snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_FRONT_RIGHT, &rightValue) < 0)
        return MixerFailed;
    left = AlsaToLevel(leftValue, min, max);
    right = AlsaToLevel(rightValue, min, max);
    return MixerOK;
}

std::unique_ptr<IMixer> OpenSystemMixer()
{
    return std::make_unique<CSystemMixer>();
}

} // namespace mixer
