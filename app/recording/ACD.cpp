/*
 * Copies audio tracks from a CD drive or disc image into WAV files on a background thread. Init
 * lists the devices, SelectDrive reads the chosen one's table of contents and keeps its audio
 * tracks, and CopyTrack or CopyTrackPart turn a track number into a frame span for StartCopy. The
 * thread reads through a reader kept between copies and writes a RIFF file under the name plus
 * kPartialSuffix, which it renames only once the file is complete. Progress, completion and errors
 * reach the owner as thread events; m_stop and m_running are shared with the thread, and only one
 * copy runs at a time.
 */
#include "ACD.h"

#include "RiffWriter.h"
#include "WaveFormat.h"
#include "WaveReader.h"
#include "cdrom/CdAudioReader.h"
#include "cdrom/CdDeviceList.h"
#include "cdrom/CdDrive.h"
#include "cdrom/CdHandle.h"
#include "cdrom/CdToc.h"

#include <cdio/cdio.h>
#include <cdio/device.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

// Events carry the owner's id; progress sends thousandths in the int, errors send a code and a
// text.
wxDEFINE_EVENT(EVT_ACD_COPY_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_ACD_TRACK_COPIED, wxThreadEvent);
wxDEFINE_EVENT(EVT_ACD_COPY_ERROR, wxThreadEvent);

const char* const CACD::kPartialSuffix = ".part";

namespace
{
// Sectors read and written in one step (about a third of a second).
constexpr int kSectorsPerStep = 25;

// Sector sync gives overlap checking and burst gives none; every other value, including unknown
// ones, gets full checking.
cdrom::CCdAudioReader::EParanoia ParanoiaFor(int copyMode)
{
    switch (copyMode)
    {
    case CACD::kCopySectorSync:
        return cdrom::CCdAudioReader::EParanoia::Overlap;
    case CACD::kCopyBurst:
        return cdrom::CCdAudioReader::EParanoia::Off;
    default:
        return cdrom::CCdAudioReader::EParanoia::Full;
    }
}

// The SCSI address of a drive as "host:id:lun" from sysfs; empty when unknown.
wxString ScsiAddress(const wxString& device)
{
    // sysfs links the block device's device entry to a node named host:channel:id:lun; only the
    // last part of the link target is parsed.
    const wxString link = "/sys/class/block/" + wxFileName(device).GetFullName() + "/device";
    char target[512];
    // readlink does not terminate the buffer, so one byte is kept free for the terminator set
    // below.
    const ssize_t length = readlink(link.fn_str(), target, sizeof target - 1);
    if (length <= 0)
        return wxString();
    target[length] = 0;
    int host = 0, channel = 0, id = 0, lun = 0;
    const wxString name = wxFileName(wxString::FromUTF8(target)).GetFullName();
    if (sscanf(name.utf8_str(), "%d:%d:%d:%d", &host, &channel, &id, &lun) != 4)
        return wxString();
    // The channel is read but dropped: 1:0:2:0 gives 01:02:00.
    return wxString::Format("%02d:%02d:%02d", host, id, lun);
}
} // namespace

CACD::CACD(wxEvtHandler* events, int id) : m_pEvents(events), m_nId(id)
{
}

CACD::~CACD()
{
    // Stopping here ends the thread before the members it uses are destroyed.
    Stop();
}

short CACD::Init()
{
    // Drive numbers in SelectDrive and GetDriveDescription are 1-based indexes into this list.
    m_Drives = cdrom::ListCdDevices();
    return kOK;
}

short CACD::SelectDrive(short drive)
{
    if (IsCopying())
        return kBusy;
    Join();
    // State is cleared before the checks, so a failed selection leaves no drive selected and later
    // copies report kNoDriveSelected.
    m_pReader.reset();
    m_strDevice.clear();
    m_Tracks.clear();
    m_Toc = {};
    if (drive < 1 || drive > static_cast<short>(m_Drives.size()))
        return kNoSuchDrive;
    cdrom::SCdToc toc;
    if (!cdrom::CCdDrive(m_Drives[drive - 1]).ReadToc(toc))
        return kNoSuchDrive;
    for (const cdrom::SCdTrack& track : toc.tracks)
    {
        // Data tracks are skipped, so a track number found later names an audio track.
        if (track.audio)
            m_Tracks.push_back({track.number, track.startFrame, track.lengthFrames});
    }
    m_Toc = toc;
    m_strDevice = m_Drives[drive - 1];
    return kOK;
}

wxString CACD::GetDriveDescription(short index) const
{
    if (index < 1 || index > static_cast<short>(m_Drives.size()))
        return wxString();
    const wxString& device = m_Drives[index - 1];
    // An image has no hardware to ask, so it gets fixed fields.
    if (cdrom::IsDiscImage(device))
        return device + "\tDisc image\tImage";
    wxString model;
    cdrom::CCdHandle handle(device);
    cdio_hwinfo_t info{};
    if (handle && cdio_get_hwinfo(handle.Get(), &info))
        model = wxString::FromUTF8(info.psz_vendor).Trim() + " " + wxString::FromUTF8(info.psz_model).Trim();
    model.Trim();
    if (model.empty())
        model = "CD-ROM";
    const wxString address = ScsiAddress(device);
    // Three tab-separated fields: the device path, the SCSI address or the model when no address
    // is known, and the model.
    return device + "\t" + (address.empty() ? model : address) + "\t" + model;
}

short CACD::SetCopyMode(short mode)
{
    // A copy that is already running keeps the mode it was started with, because the thread
    // received it by value.
    m_nCopyMode = mode;
    return kOK;
}

short CACD::EnableNotifications(bool enable)
{
    m_bNotify = enable;
    return kOK;
}

const CACD::STrack* CACD::FindTrack(short track) const
{
    // Tracks are found by their disc number, not their position in m_Tracks.
    auto found = std::find_if(m_Tracks.begin(), m_Tracks.end(), [&](const STrack& t) { return t.number == track; });
    return found == m_Tracks.end() ? nullptr : &*found;
}

long CACD::GetTrackLength(short track) const
{
    const STrack* found = FindTrack(track);
    return found ? static_cast<long>(cdrom::FramesToMs(found->lengthFrames)) : 0;
}

short CACD::CopyTrack(short track, const wxString& file)
{
    if (m_strDevice.empty())
        return kNoDriveSelected;
    const STrack* found = FindTrack(track);
    if (!found)
        return kNoSuchTrack;
    return StartCopy(file, found->startFrame, found->lengthFrames);
}

short CACD::CopyTrackPart(short track, const wxString& file, long startMS, long lengthMS)
{
    if (m_strDevice.empty())
        return kNoDriveSelected;
    const STrack* found = FindTrack(track);
    if (!found || startMS < 0 || lengthMS <= 0)
        return kNoSuchTrack;
    // A span chosen across track boundaries runs on through the audio
    // tracks that follow without a gap.
    std::int32_t audioEnd = found->startFrame + found->lengthFrames;
    // Each listed track that starts exactly at the current end extends the span, in list order; a
    // track after a gap does not.
    for (const STrack& next : m_Tracks)
    {
        if (next.startFrame == audioEnd)
            audioEnd += next.lengthFrames;
    }
    // For example, with 1250 frames available, an offset of 1200 frames and a length of 300 frames
    // leave 50 frames; an offset at or past the end leaves none and gives kNoSuchTrack.
    const std::int32_t available = audioEnd - found->startFrame;
    const std::int32_t offset =
        static_cast<std::int32_t>(std::min<std::int64_t>(cdrom::MsToFrames(startMS), available));
    const std::int32_t frames =
        static_cast<std::int32_t>(std::min<std::int64_t>(cdrom::MsToFrames(lengthMS), available - offset));
    if (frames <= 0)
        return kNoSuchTrack;
    return StartCopy(file, found->startFrame + offset, frames);
}

short CACD::StartCopy(const wxString& file, std::int32_t firstFrame, std::int32_t frames)
{
    if (IsCopying())
        return kBusy;
    // Assigning a new thread to a joinable std::thread terminates the program, so a finished
    // earlier copy is joined first.
    Join();
    // The file must be creatable before the copy counts as started.
    const wxString partial = file + kPartialSuffix;
    {
        wxLogNull quiet;
        CRiffWriter probe;
        if (!probe.Create(partial))
        {
            const int error = probe.GetLastError();
            wxRemoveFile(partial);
            // If the partial file cannot be created, the copy is refused before any thread starts,
            // and a full disk is told apart from other errors.
            return IsDiskFullError(error) ? kDiskFull : kCannotCreate;
        }
    }
    // m_stop is reset before the thread starts, so a Stop from an earlier copy does not end this
    // one.
    m_stop = false;
    m_running = true;
    m_thread = std::thread(&CACD::CopyThread, this, m_strDevice, m_nCopyMode, file, firstFrame, frames);
    return kOK;
}

short CACD::Stop()
{
    // The thread checks this flag before each step; a stopped copy removes its partial file and
    // posts no error.
    m_stop = true;
    Join();
    return kOK;
}

void CACD::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CACD::Post(const wxEventType& type, int value, const wxString& text)
{
    // Without m_pEvents nothing is sent; with notifications off only progress is dropped, while
    // errors and completion still go out.
    if (!m_pEvents || (!m_bNotify && type != EVT_ACD_COPY_ERROR && type != EVT_ACD_TRACK_COPIED))
        return;
    auto* event = new wxThreadEvent(type, m_nId);
    event->SetInt(value);
    event->SetString(text);
    // wxQueueEvent takes ownership of the event and may be called from the copy thread.
    wxQueueEvent(m_pEvents, event);
}

cdrom::CCdAudioReader* CACD::OpenReader(const wxString& device, int copyMode)
{
    if (!m_pReader)
        m_pReader = std::make_unique<cdrom::CCdAudioReader>();
    // The reader is reopened only when the device or mode differ from the last open, so repeated
    // copies from one drive reuse it.
    if (!m_pReader->IsOpen() || device != m_strReaderDevice || copyMode != m_nReaderMode)
    {
        m_strReaderDevice = device;
        m_nReaderMode = copyMode;
        if (!m_pReader->OpenParanoia(device, ParanoiaFor(copyMode)))
            return nullptr;
    }
    return m_pReader.get();
}

void CACD::CopyThread(wxString device, int copyMode, wxString file, std::int32_t firstFrame, std::int32_t frames)
{
    wxLogNull quiet; // failures are reported through the error event
    const wxString partial = file + kPartialSuffix;
    // Closes and deletes the partial file, marks the copy as over and reports the error unless a
    // stop was asked for; returning its result ends the thread.
    auto fail = [&](CRiffWriter& writer, short code, const wxString& text)
    {
        writer.Close();
        wxRemoveFile(partial);
        m_running = false;
        if (!m_stop)
            Post(EVT_ACD_COPY_ERROR, code, text);
    };

    CRiffWriter writer;
    cdrom::CCdAudioReader* reader = OpenReader(device, copyMode);
    if (!reader)
        return fail(writer, kReadError, wxString::Format("Cannot open the drive %s", device));
    if (!writer.Create(partial))
        return fail(writer, IsDiskFullError(writer.GetLastError()) ? kDiskFull : kCannotCreate,
                    wxString::Format("Cannot create the file %s", partial));

    SWaveFormatEx format;
    format.wFormatTag = SWaveFormatEx::kTagPCM;
    format.nChannels = 2;
    format.nSamplesPerSec = cdrom::kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    // CD audio is 16-bit stereo PCM, 4 bytes per sample frame, so the byte rate is four times
    // kSampleRate.
    format.nAvgBytesPerSec = cdrom::kSampleRate * 4;
    const std::vector<std::uint8_t> fmt = format.ToBytes();
    writer.WriteChunk(CWaveReader::MakeId("fmt "), fmt.data(), SWaveFormatEx::kPCMChunkSize);
    writer.BeginChunk(CWaveReader::MakeId("data"));

    // The buffer holds one full step: kSectorsPerStep sectors of kSamplesPerSector stereo pairs,
    // two 16-bit values each.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kSectorsPerStep) * cdrom::kSamplesPerSector * 2);
    int lastPermille = -1;
    Post(EVT_ACD_COPY_PROGRESS, 0);
    for (std::int32_t done = 0; done < frames;)
    {
        // The flag is checked once per step, so Stop waits at most for one read and write of 25
        // sectors.
        if (m_stop)
        {
            writer.Close();
            wxRemoveFile(partial);
            m_running = false;
            return;
        }
        // The last step takes what is left: 60 frames go as 25, 25 and 10.
        const int step = std::min<std::int32_t>(kSectorsPerStep, frames - done);
        if (!reader->Read(firstFrame + done, step, samples.data()))
            return fail(writer, kReadError,
                        wxString::Format("Cannot read sector %d", static_cast<int>(firstFrame + done)));
        // Disc audio and WAV data are both little-endian.
        const std::size_t count = static_cast<std::size_t>(step) * cdrom::kSamplesPerSector * 2;
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = wxINT16_SWAP_ON_BE(samples[i]);
        if (!writer.Write(samples.data(), count * sizeof(std::int16_t)))
        {
            const int error = writer.GetLastError();
            return fail(writer, IsDiskFullError(error) ? kDiskFull : kWriteError,
                        IsDiskFullError(error) ? wxString("No space left on device")
                                               : wxString::Format("Cannot write the file %s", partial));
        }
        done += step;
        // Progress is in thousandths and is posted only when it changes: 1000 frames in steps of
        // 25 give 40 events after the initial 0.
        const int permille = static_cast<int>(std::int64_t(done) * 1000 / frames);
        if (permille != lastPermille)
        {
            Post(EVT_ACD_COPY_PROGRESS, permille);
            lastPermille = permille;
        }
    }
    // A failed close counts as a write failure and removes the partial file.
    if (!writer.Close())
    {
        const int error = writer.GetLastError();
        return fail(writer, IsDiskFullError(error) ? kDiskFull : kWriteError,
                    wxString::Format("Cannot write the file %s", partial));
    }
    // A stop that arrives after the last step still discards the file; the rename replaces an
    // existing file of the target name.
    if (m_stop || !wxRenameFile(partial, file, true))
    {
        wxRemoveFile(partial);
        m_running = false;
        if (!m_stop)
            Post(EVT_ACD_COPY_ERROR, kWriteError, wxString::Format("Cannot write the file %s", file));
        return;
    }
    // m_running is cleared on every path before any final event is queued.
    m_running = false;
    Post(EVT_ACD_TRACK_COPIED);
}
