/*
 * Looks up the configured sound file for an event number and plays it, waiting only for the
 * program-end event.
 */
#include "SoundEvent.h"

#include "AppServices.h"
#include "Config.h"

#include "audio/PlaySound.h"

namespace
{
constexpr int kProgramEndEvent = 11;
} // namespace

void PlaySoundEvent(int event)
{
    IAppServices* services = GetAppServices();
    if (!services || event < 0 || event >= CConfig::kEventSlots)
        return;
    const wxString& path = services->GetConfig().m_Events[static_cast<std::size_t>(event)];
    if (path.empty())
        return;
    audio::PlaySoundFile(path, event == kProgramEndEvent);
}
