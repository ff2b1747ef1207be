/*
 * Keeps the single catalog host in a global, which SetCatalogHost replaces.
 */
#include "catalog/CatalogHost.h"

namespace
{
ICatalogHost* g_pCatalogHost = nullptr;
} // namespace

void SetCatalogHost(ICatalogHost* host)
{
    g_pCatalogHost = host;
}

ICatalogHost* GetCatalogHost()
{
    return g_pCatalogHost;
}
