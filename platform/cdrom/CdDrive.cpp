/*
 * Answers questions about one device entry without playing it: its table of contents, whether a
 * disc is present, tray movement, eject ability, and where its data session is mounted. Drives are
 * asked through fresh libcdio handles each time. Disc images instead use a tray flag kept per
 * device string in a process-wide map behind a mutex. Mount lookup reads a mounts table line by
 * line and compares canonical paths of both sides, so a symlinked device name still matches.
 */
#include "cdrom/CdDrive.h"

#include "cdrom/CdDeviceList.h"
#include "cdrom/CdHandle.h"

#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace cdrom
{

namespace
{
// Tray state of disc images, shared by every handle of the process.
std::mutex g_imageTrayMutex;
// The key is the device string as given, so two spellings of one image have separate trays; a
// missing entry means closed.
std::map<wxString, bool> g_imageTrayOpen;

bool IsImageTrayOpen(const wxString& device)
{
    std::lock_guard lock(g_imageTrayMutex);
    auto found = g_imageTrayOpen.find(device);
    return found != g_imageTrayOpen.end() && found->second;
}

void SetImageTrayOpen(const wxString& device, bool open)
{
    std::lock_guard lock(g_imageTrayMutex);
    g_imageTrayOpen[device] = open;
}

// Mount tables escape blanks and a few other characters as \ooo.
wxString UnescapeMountField(const wxString& field)
{
    wxString result;
    for (size_t i = 0; i < field.length(); ++i)
    {
        // An escape needs a backslash plus three more characters, such as "\040", which becomes a
        // blank. When they are not octal digits, the backslash is kept as it is.
        if (field[i] == '\\' && i + 3 < field.length())
        {
            long code = 0;
            if (field.Mid(i + 1, 3).ToLong(&code, 8))
            {
                result += static_cast<wxChar>(code);
                i += 3;
                continue;
            }
        }
        result += field[i];
    }
    return result;
}

wxString CanonicalPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE);
    wxString full = name.GetFullPath();
    char resolved[PATH_MAX];
    // realpath resolves symlinks and fails for paths that do not exist; those keep the normalized
    // form.
    if (realpath(full.fn_str(), resolved))
        return wxString(resolved, wxConvFile);
    return full;
}
} // namespace

CCdDrive::CCdDrive(wxString device) : m_device(std::move(device))
{
}

bool CCdDrive::IsImage() const
{
    return IsDiscImage(m_device);
}

bool CCdDrive::ReadToc(SCdToc& toc) const
{
    // Reset first, so every failure leaves an empty table rather than a partial one.
    toc = SCdToc();
    if (!IsMediaPresent())
        return false;
    CCdHandle handle(m_device);
    if (!handle)
        return false;
    CdIo_t* cdio = handle.Get();
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return false;
    for (track_t t = first; t < first + count; ++t)
    {
        const lba_t start = cdio_get_track_lba(cdio, t);
        if (start == CDIO_INVALID_LBA)
            return false;
        SCdTrack track;
        track.number = t;
        track.startFrame = start;
        track.audio = cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO;
        toc.tracks.push_back(track);
    }
    const lba_t leadout = cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK);
    if (leadout == CDIO_INVALID_LBA)
        return false;
    toc.leadoutFrame = leadout;
    for (size_t i = 0; i < toc.tracks.size(); ++i)
    {
        // Each track runs to the next track's start, and the last one to the lead-out. Tracks at
        // 150 and 20000 with lead-out 30000 give lengths 19850 and 10000; a negative gap becomes
        // 0.
        const int32_t next = i + 1 < toc.tracks.size() ? toc.tracks[i + 1].startFrame : toc.leadoutFrame;
        toc.tracks[i].lengthFrames = std::max<int32_t>(0, next - toc.tracks[i].startFrame);
    }
    return true;
}

bool CCdDrive::IsMediaPresent() const
{
    if (IsImage())
        return !IsImageTrayOpen(m_device) && wxFileName::FileExists(m_device);
    CCdHandle handle(m_device);
    // Test Unit Ready succeeds only with a readable disc loaded; a handle that fails to open means
    // no disc.
    return handle && mmc_test_unit_ready(handle.Get(), 0) == DRIVER_OP_SUCCESS;
}

void CCdDrive::OpenTray() const
{
    if (IsImage())
        SetImageTrayOpen(m_device, true);
    else
        cdio_eject_media_drive(m_device.fn_str());
}

void CCdDrive::CloseTray() const
{
    if (IsImage())
    {
        SetImageTrayOpen(m_device, false);
        return;
    }
    driver_id_t driver = DRIVER_DEVICE;
    cdio_close_tray(m_device.fn_str(), &driver);
}

bool CCdDrive::CanEject() const
{
    // An image's tray is ours and always moves.
    if (IsImage())
        return true;
    cdio_drive_read_cap_t read = 0;
    cdio_drive_write_cap_t write = 0;
    cdio_drive_misc_cap_t misc = 0;
    cdio_get_drive_cap_dev(m_device.fn_str(), &read, &write, &misc);
    // The error and unknown values are checked first, because testing the eject bit in them would
    // be meaningless.
    return misc != CDIO_DRIVE_CAP_ERROR && misc != CDIO_DRIVE_CAP_UNKNOWN && (misc & CDIO_DRIVE_CAP_MISC_EJECT);
}

wxString CCdDrive::FindCdExtraFolder(const wxString& mountsFile) const
{
    const wxString mountPoint = FindMountPoint(m_device, mountsFile);
    if (mountPoint.empty())
        return wxString();
    wxDir root(mountPoint);
    if (!root.IsOpened())
        return wxString();
    wxString entry;
    // Hidden folders are included and the first case-insensitive match wins.
    for (bool more = root.GetFirst(&entry, wxString(), wxDIR_DIRS | wxDIR_HIDDEN); more; more = root.GetNext(&entry))
    {
        if (entry.CmpNoCase("cdplus") == 0)
            return mountPoint + "/" + entry;
    }
    return wxString();
}

wxString FindMountPoint(const wxString& device, const wxString& mountsFile)
{
    // /proc files report no size, so read them as a stream.
    std::ifstream table(mountsFile.fn_str());
    if (!table)
        return wxString();
    const wxString wanted = CanonicalPath(device);
    std::string line;
    while (std::getline(table, line))
    {
        wxStringTokenizer fields(wxString(line.c_str(), wxConvFile), " \t", wxTOKEN_STRTOK);
        // Lines without both a source and a mount point are skipped.
        if (fields.CountTokens() < 2)
            continue;
        const wxString source = UnescapeMountField(fields.GetNextToken());
        const wxString mountPoint = UnescapeMountField(fields.GetNextToken());
        // Only sources that are absolute paths are compared, which skips pseudo-filesystems such
        // as "proc".
        if (source.StartsWith("/") && CanonicalPath(source) == wanted)
            return mountPoint;
    }
    return wxString();
}

} // namespace cdrom
