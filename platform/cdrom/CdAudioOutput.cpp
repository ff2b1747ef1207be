#include "cdrom/CdAudioOutput.h"

#include <mutex>

namespace cdrom
{

namespace
{
std::mutex g_factoryMutex;
CdAudioOutputFactory g_factory;

std::unique_ptr<ICdAudioOutput> CreateSoundOutput()
{
    return nullptr;
}
}  // namespace

void SetCdAudioOutputFactory(CdAudioOutputFactory factory)
{
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<ICdAudioOutput> CreateCdAudioOutput()
{
    std::lock_guard lock(g_factoryMutex);
    return g_factory ? g_factory() : CreateSoundOutput();
}

}  // namespace cdrom
