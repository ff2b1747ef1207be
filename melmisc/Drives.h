#pragma once

// CD drive numbers: a drive number is the index of a device in the list of CD
// drives (cdrom::ListCdDevices). Where a drive letter was shown on Windows the
// device name stands.

#include <wx/string.h>

// The number (0-based) of the CD drive with that device name, or -1 when the
// name is not one of the CD drives. A link to a drive (/dev/cdrom) counts as
// the drive.
int GetDeviceIDFromDrive(const wxString& device);
// The device name of CD drive number, or an empty text when there is none.
wxString GetDriveFromDeviceID(int number);
