/*
 * Lists the device entries the program numbers drives by: either the entries of the environment
 * variable, or the drives libcdio detects. Also tells disc images from drives by file suffix.
 */
#include "cdrom/CdDeviceList.h"

#include "cdrom/CdHandle.h"

#include <cdio/cdio.h>

#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace cdrom
{

std::vector<wxString> ListCdDevices()
{
    std::vector<wxString> devices;
    wxString configured;
    if (wxGetEnv(kDeviceListVariable, &configured))
    {
        // With wxTOKEN_STRTOK, empty entries vanish, so "a::b" gives two devices. A set but empty
        // variable gives an empty list and no detection.
        wxStringTokenizer entries(configured, ":", wxTOKEN_STRTOK);
        while (entries.HasMoreTokens())
            devices.push_back(entries.GetNextToken());
        return devices;
    }
    // The log handler is installed before the first libcdio call here.
    UseOwnCdioLog();
    char** found = cdio_get_devices(DRIVER_DEVICE);
    if (found)
    {
        for (char** entry = found; *entry; ++entry)
            devices.push_back(wxString::FromUTF8(*entry));
        cdio_free_device_list(found);
    }
    return devices;
}

bool IsDiscImage(const wxString& device)
{
    wxString lower = device.Lower();
    // The suffix test ignores case, so "Disc.CUE" counts as an image.
    return lower.EndsWith(".cue") || lower.EndsWith(".bin") || lower.EndsWith(".toc") || lower.EndsWith(".nrg");
}

} // namespace cdrom
