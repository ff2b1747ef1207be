/*
 * Implements the per-track steps that the progress windows share. A window calls Prepare once. For
 * each track it then calls NextTrack, ClaimName, WorkFileFor and Compress, and hands the result it
 * gets back to Finish; Cancel or Stop end the run. Claimed names collect in m_UsedNames, and the
 * files the user allowed to be replaced collect in m_Replaceable, so later claims follow the
 * answer Prepare got. Compression runs on a std::thread whose result waits in m_Result until the
 * owner's event loop, reached through CallAfter, joins the thread and delivers it.
 */
#include "RecordingRun.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "RecordFileNames.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "VirtualCD.h"
#include "cdrom/CdDrive.h"
#include "cdrom/CdToc.h"
#include "files/AtomicFile.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>
#include <utility>

namespace
{
constexpr unsigned kCannotWrite = 3;
constexpr unsigned kTargetsExist = 39810;

// Any entry of that name counts, a link that leads nowhere included.
bool IsTaken(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}
} // namespace

CRecordingRun::CRecordingRun(CRecorder& recorder, wxEvtHandler& owner)
    : m_Recorder(recorder), m_Owner(owner), m_Compressor(recorder.m_ACMConverter)
{
    // The compressor reads its encoder settings once, when the run is made.
    m_Compressor.LoadSettings();
}

CRecordingRun::~CRecordingRun()
{
    // Stop cancels, joins a running compression and applies a result still waiting, so no worker
    // thread outlives the run.
    Stop();
}

bool CRecordingRun::NextTrack(const std::function<bool(int)>& hasAudio)
{
    // m_nCurrent is pre-incremented, so the first call moves from -1 to 0. A cancelled run returns
    // false without advancing.
    while (!m_bCancelled && ++m_nCurrent < CRecorder::kMaxTracks)
    {
        const int track = RunningTrack();
        // A 0 entry is the list's end mark. With tracks 2 and 5, the third call reaches index 2,
        // finds 0 and returns false.
        if (track <= 0)
            return false;
        // A data track has nothing to record.
        if (!hasAudio || hasAudio(track))
            return true;
    }
    return false;
}

int CRecordingRun::RunningTrack() const
{
    // Outside 0 to kMaxTracks-1 there is no running track. This covers both the -1 start and the
    // index kMaxTracks that the loop may reach.
    return m_nCurrent >= 0 && m_nCurrent < CRecorder::kMaxTracks ? m_Recorder.m_Tracks[m_nCurrent] : 0;
}

bool CRecordingRun::Prepare(const std::function<wxString(int)>& nameOf, const std::function<bool(int)>& hasAudio)
{
    // Work files left by ended runs are cleared from the folder before any new one is made.
    if (!m_Recorder.RecordPath.empty())
        files::RemoveStaleTempFilesBeside(m_Recorder.RecordPath);
    // The names the run will claim, in its order.
    std::vector<int> tracks;
    // The A-B span claims a single name, which nameOf gives for track 0.
    if (m_Recorder.m_bABSpan)
        tracks.push_back(0);
    // The same audio filter as NextTrack, so only tracks that will be recorded are checked.
    for (int i = 0; !m_Recorder.m_bABSpan && i < CRecorder::kMaxTracks && m_Recorder.m_Tracks[i] > 0; ++i)
    {
        if (!hasAudio || hasAudio(m_Recorder.m_Tracks[i]))
            tracks.push_back(m_Recorder.m_Tracks[i]);
    }
    const SCompressionJob job = m_Recorder.CompressionJob();
    std::set<wxString> used;
    std::vector<wxString> existing;
    for (int track : tracks)
    {
        // Each name is made unique within the run, the way ClaimName does it. The file checked for
        // is the name after compression, not the claimed one.
        const wxString claimed = CRecordFileNames::MakeUnique(CRecordFileNames::FitToFolder(nameOf(track)), used);
        used.insert(CRecordFileNames::UniqueKey(claimed));
        const wxString final = m_Compressor.FinalName(job, claimed);
        if (IsTaken(final))
            existing.push_back(final);
    }
    if (existing.empty())
        return true;
    // The question names the first clash's folder and file, and how many clashes there are.
    const wxFileName first(existing.front());
    // Return keeps the earlier files: replacing them takes a choice.
    switch (MessageResBox(kTargetsExist, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, first.GetPath(),
                          static_cast<int>(existing.size()), first.GetFullName()))
    {
    // Yes: these exact final names may be overwritten, and ClaimName will accept them even though
    // they exist.
    case wxID_YES:
        m_Replaceable.insert(existing.begin(), existing.end());
        return true;
    // No: recording goes on, and ClaimName numbers each name that clashes.
    case wxID_NO:
        return true;
    // Cancel, or the box closed any other way, ends the run before anything is recorded.
    default:
        return false;
    }
}

wxString CRecordingRun::ClaimName(const wxString& name)
{
    // Two tracks of one run never share a file, and a file that was there
    // before stays unless the user chose to replace it.
    const wxString fitted = CRecordFileNames::FitToFolder(name);
    const SCompressionJob job = m_Recorder.CompressionJob();
    // The loop tests the final name after compression. With the encoder library, for example, a
    // claimed "Song.wav" is tested as "Song.mp3". Each taken, non-replaceable name is marked used,
    // so MakeUnique returns the next numbered one.
    wxString claimed = CRecordFileNames::MakeUnique(fitted, m_UsedNames);
    for (wxString final = m_Compressor.FinalName(job, claimed); IsTaken(final) && !m_Replaceable.count(final);
         final = m_Compressor.FinalName(job, claimed))
    {
        m_UsedNames.insert(CRecordFileNames::UniqueKey(claimed));
        claimed = CRecordFileNames::MakeUnique(fitted, m_UsedNames);
    }
    // The returned name is marked used as well, so no later track of the run can take it.
    m_UsedNames.insert(CRecordFileNames::UniqueKey(claimed));
    return claimed;
}

wxString CRecordingRun::WorkFileFor(const wxString& name)
{
    return files::CreateOwnTempFileBeside(name, files::TempAccess::AsNewFile);
}

void CRecordingRun::Compress(const wxString& work, const wxString& name,
                             std::function<void(const SCompressionResult&)> done)
{
    // A WAV target needs no encoder. The work file is renamed on the calling thread, and done runs
    // before Compress returns.
    if (m_Recorder.FileFormat == kTargetWAV)
    {
        done(PlaceRecording(work, name));
        return;
    }
    const SCompressionJob job = m_Recorder.CompressionJob();
    // The record's track index is the running track's number minus one; the A-B span has no track
    // and passes -1.
    const int trackIndex = m_Recorder.m_bABSpan ? -1 : RunningTrack() - 1;
    // The worker gets a copy of the current record, so it never reads the view's record while the
    // GUI may change it.
    auto cd = std::make_shared<CCD>(m_Recorder.GetHost().GetCurrentCD());
    // Compress must not be called while IsCompressing is true: assigning to a joinable std::thread
    // calls std::terminate.
    m_Compression = std::thread(
        [this, job, work, name, cd, trackIndex, done = std::move(done)]
        {
            // m_Result is written on the worker before CallAfter queues the hand-over. It is read
            // on the GUI thread only after join, which orders the two accesses.
            m_Result = m_Compressor.Compress(job, work, name, cd.get(), trackIndex);
            m_Owner.CallAfter(
                [this, done]
                {
                    // The joinable check allows for Stop having joined first. std::exchange
                    // empties m_Result, so a result is delivered once, either here or in Stop.
                    if (m_Compression.joinable())
                        m_Compression.join();
                    if (std::optional<SCompressionResult> result = std::exchange(m_Result, std::nullopt))
                        done(*result);
                });
        });
}

SCompressionResult CRecordingRun::PlaceRecording(const wxString& work, const wxString& name)
{
    // A work file already under the target's name needs no rename; otherwise the rename may
    // overwrite the target.
    if (work == name || wxRenameFile(work, name, true))
        return {name, true, false, false};
    // A failed rename deletes the recording and reports the name. The result asks neither to store
    // nor to stop, so Finish leaves the record alone and the run goes on.
    wxRemoveFile(work);
    ErrorResBox(m_Recorder.GetHost().GetRecorderWindow(), kCannotWrite, name);
    return {wxString(), false, false, false};
}

bool CRecordingRun::Finish(const SCompressionResult& result)
{
    // A track finished as Cancel came is kept, so the record names it.
    if (result.storeInCatalog && !result.cancelled && !m_Recorder.m_bABSpan)
    {
        // The record's index is the running track's number minus one. When GetTrack yields null,
        // the record stays unchanged.
        if (CTrack* track = m_Recorder.GetHost().GetCurrentCD().GetTrack(RunningTrack() - 1))
            track->m_szNameRecDatei = result.file;
    }
    // The run goes on only when the result neither stops it nor was cancelled, and no Cancel came
    // in the meantime.
    return !result.stopRun && !result.cancelled && !m_bCancelled;
}

void CRecordingRun::Cancel()
{
    // The flag stops NextTrack and Prepare's successors; the compressor's own cancel stops a
    // compression in progress.
    m_bCancelled = true;
    m_Compressor.Cancel();
}

void CRecordingRun::Stop()
{
    Cancel();
    // The compression removes its files as it stops; its result, still
    // queued for the window, changes nothing any more.
    if (m_Compression.joinable())
        m_Compression.join();
    // A track done as the quit came is in the record all the same.
    if (std::optional<SCompressionResult> result = std::exchange(m_Result, std::nullopt))
        Finish(*result);
}

// Two discs match only when the track counts are equal and each track's start and length, with the
// table's frames converted to milliseconds, are equal. One differing track makes them different
// discs.
bool CRecordingRun::IsSameDisc(const cdrom::SCdToc& toc, CVirtualCD& disc)
{
    const int count = disc.GetNumberOfTracks();
    if (count != static_cast<int>(toc.tracks.size()))
        return false;
    for (int i = 0; i < count; ++i)
    {
        const cdrom::SCdTrack& track = toc.tracks[static_cast<std::size_t>(i)];
        if (disc.GetTrackStartPositionMS(i) != static_cast<std::uint32_t>(cdrom::FramesToMs(track.startFrame)) ||
            disc.GetTrackLengthMS(i) != static_cast<std::uint32_t>(cdrom::FramesToMs(track.lengthFrames)))
            return false;
    }
    return true;
}

std::vector<bool> CRecordingRun::AudioTracks(CVirtualCD& disc)
{
    std::vector<bool> audio;
    cdrom::SCdToc toc;
    // The drive is opened by the player's device name just for this one read.
    if (cdrom::CCdDrive(disc.GetDeviceName()).ReadToc(toc))
    {
        for (const cdrom::SCdTrack& track : toc.tracks)
            audio.push_back(track.audio);
    }
    return audio;
}
