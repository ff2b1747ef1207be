#include "cdrom/CdHandle.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <cstdio>

namespace cdrom
{

namespace
{
driver_id_t DriverFor(const wxString& device)
{
    const wxString lower = device.Lower();
    if (lower.EndsWith(".cue") || lower.EndsWith(".bin"))
        return DRIVER_BINCUE;
    if (lower.EndsWith(".toc"))
        return DRIVER_CDRDAO;
    if (lower.EndsWith(".nrg"))
        return DRIVER_NRG;
    return DRIVER_DEVICE;
}

// libcdio's own handler ends the process on every error it logs: a disc
// image that vanishes while it is opened or a sector that cannot be read
// must fail that call, not the program. Warnings are dropped, since every
// failed probe (a missing disc is normal here) logs one.
void LogCdioMessage(cdio_log_level_t level, const char message[])
{
    if (level >= CDIO_LOG_ERROR)
        std::fprintf(stderr, "libcdio: %s\n", message);
}
} // namespace

void UseOwnCdioLog()
{
    static const bool once = []
    {
        cdio_log_set_handler(LogCdioMessage);
        return true;
    }();
    (void)once;
}

CCdHandle::CCdHandle(const wxString& device)
{
    UseOwnCdioLog();
    if (!device.empty())
        m_cdio = cdio_open(device.fn_str(), DriverFor(device));
}

CCdHandle::~CCdHandle()
{
    if (m_cdio)
        cdio_destroy(m_cdio);
}

CdIo_t* CCdHandle::Release()
{
    CdIo_t* cdio = m_cdio;
    m_cdio = nullptr;
    return cdio;
}

} // namespace cdrom
