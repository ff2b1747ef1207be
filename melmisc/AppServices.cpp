/*
 * Keeps the installed application-services pointer in an atomic global; the two helpers derive the
 * settings object and main window from it, and give null while none is installed.
 */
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

CConfig* AppSettings()
{
    IAppServices* services = GetAppServices();
    return services ? &services->GetConfig() : nullptr;
}

wxWindow* AppMainWindow()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetMainWindow() : nullptr;
}
