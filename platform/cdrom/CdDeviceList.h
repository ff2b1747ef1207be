#pragma once

// The CD drives of this machine. A drive number everywhere in the program is
// an index into this list.

#include <wx/string.h>

#include <vector>

namespace cdrom
{

// The environment variable that replaces the detected drives: a list of
// devices or .cue disc images separated by ':'.
inline constexpr const char* kDeviceListVariable = "MELVORA_CD_DEVICES";

// MELVORA_CD_DEVICES when it is set (empty entries skipped), else the CD
// drives libcdio finds (/dev/sr0, /dev/sr1, ...).
std::vector<wxString> ListCdDevices();

// Whether a device entry names a disc image rather than a drive.
bool IsDiscImage(const wxString& device);

} // namespace cdrom
