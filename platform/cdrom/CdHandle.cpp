#include "cdrom/CdHandle.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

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

// libcdio reports every failed probe on stderr; a missing disc is normal here.
void QuietLog()
{
    static const bool once = []
    {
        cdio_loglevel_default = CDIO_LOG_ERROR;
        return true;
    }();
    (void)once;
}
} // namespace

CCdHandle::CCdHandle(const wxString& device)
{
    QuietLog();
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
