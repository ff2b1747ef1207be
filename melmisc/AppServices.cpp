#include "AppServices.h"

#include <atomic>

namespace
{
std::atomic<IAppServices*> g_services{nullptr};
}

void SetAppServices(IAppServices* services)
{
    g_services = services;
}

IAppServices* GetAppServices()
{
    return g_services;
}
