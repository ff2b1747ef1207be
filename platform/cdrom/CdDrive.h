#pragma once

// One entry of the CD device list, a drive or a disc image, and what can be
// asked of it without playing: table of contents, media, tray, capabilities
// and the mount point of its data session. A disc image has a tray of its
// own kept in this process: while it is "open" the image has no medium.

#include "cdrom/CdToc.h"

#include <wx/string.h>

namespace cdrom
{

class CCdDrive
{
public:
    explicit CCdDrive(wxString device);

    const wxString& Device() const { return m_device; }
    bool IsImage() const;

    // Reads the table of contents of the disc now in the drive (a fresh
    // handle every time, so a changed disc is seen); false without a
    // readable disc.
    bool ReadToc(SCdToc& toc) const;
    bool IsMediaPresent() const;

    void OpenTray() const;
    void CloseTray() const;
    bool CanEject() const;

    // The folder "cdplus" (any case) in the root of the disc's mounted data
    // session; empty when the disc is not mounted or has none. mountsFile is
    // the table of mounts to look in.
    wxString FindCdExtraFolder(const wxString& mountsFile = "/proc/self/mounts") const;

private:
    wxString m_device;
};

// The folder where `device` is mounted according to a mounts table (lines
// "source mount-point type ..."); empty when it is not mounted.
wxString FindMountPoint(const wxString& device, const wxString& mountsFile);

} // namespace cdrom
