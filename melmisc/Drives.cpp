/*
 * Maps CD drive numbers to device names and back, fetching the list from cdrom::ListCdDevices on
 * every call. A name is first matched exactly, then with links resolved on both sides, so a link
 * such as /dev/cdrom finds the drive it points to.
 */
#include "Drives.h"

#include "cdrom/CdDeviceList.h"

#include <wx/filename.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
// The path with links resolved; the path itself when it cannot be resolved.
wxString ResolvedPath(const wxString& path)
{
    // With a null buffer realpath allocates the result with malloc, so the unique_ptr releases it
    // with free.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.fn_str(), nullptr), &std::free);
    return resolved ? wxString(resolved.get(), wxConvFile) : path;
}
} // namespace

int GetDeviceIDFromDrive(const wxString& device)
{
    if (device.empty())
        return -1;
    std::vector<wxString> devices = cdrom::ListCdDevices();
    for (size_t i = 0; i < devices.size(); ++i)
    {
        if (devices[i] == device)
            return static_cast<int>(i);
    }
    wxString wanted = ResolvedPath(device);
    for (size_t i = 0; i < devices.size(); ++i)
    {
        if (ResolvedPath(devices[i]) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

wxString GetDriveFromDeviceID(int number)
{
    std::vector<wxString> devices = cdrom::ListCdDevices();
    if (number < 0 || static_cast<size_t>(number) >= devices.size())
        return wxString();
    return devices[number];
}
