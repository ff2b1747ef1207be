#include "RecordingRun.h"

#include "CD.h"
#include "MessageBoxes.h"
#include "RecordFileNames.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "VirtualCD.h"
#include "cdrom/CdDrive.h"
#include "cdrom/CdToc.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>
#include <utility>

namespace
{
constexpr unsigned kCannotWrite = 3;
} // namespace

CRecordingRun::CRecordingRun(CRecorder& recorder, wxEvtHandler& owner)
    : m_Recorder(recorder), m_Owner(owner), m_Compressor(recorder.m_ACMConverter)
{
    m_Compressor.LoadSettings();
}

CRecordingRun::~CRecordingRun()
{
    Stop();
}

bool CRecordingRun::NextTrack(const std::function<bool(int)>& hasAudio)
{
    while (!m_bCancelled && ++m_nCurrent < CRecorder::kMaxTracks)
    {
        const int track = RunningTrack();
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
    return m_nCurrent >= 0 && m_nCurrent < CRecorder::kMaxTracks ? m_Recorder.m_Tracks[m_nCurrent] : 0;
}

wxString CRecordingRun::ClaimName(const wxString& name)
{
    // Two tracks of one run never share a file.
    const wxString claimed = CRecordFileNames::MakeUnique(CRecordFileNames::FitToFolder(name), m_UsedNames);
    m_UsedNames.insert(CRecordFileNames::UniqueKey(claimed));
    return claimed;
}

wxString CRecordingRun::WorkFileFor(const wxString& name)
{
    return CRecordFileNames::MakeTempFile(name);
}

void CRecordingRun::Compress(const wxString& work, const wxString& name,
                             std::function<void(const SCompressionResult&)> done)
{
    if (m_Recorder.FileFormat == kTargetWAV)
    {
        done(PlaceRecording(work, name));
        return;
    }
    const SCompressionJob job = m_Recorder.CompressionJob();
    const int trackIndex = m_Recorder.m_bABSpan ? -1 : RunningTrack() - 1;
    auto cd = std::make_shared<CCD>(m_Recorder.GetHost().GetCurrentCD());
    m_Compression = std::thread(
        [this, job, work, name, cd, trackIndex, done = std::move(done)]
        {
            m_Result = m_Compressor.Compress(job, work, name, cd.get(), trackIndex);
            m_Owner.CallAfter(
                [this, done]
                {
                    if (m_Compression.joinable())
                        m_Compression.join();
                    if (std::optional<SCompressionResult> result = std::exchange(m_Result, std::nullopt))
                        done(*result);
                });
        });
}

SCompressionResult CRecordingRun::PlaceRecording(const wxString& work, const wxString& name)
{
    if (work == name || wxRenameFile(work, name, true))
        return {name, true, false, false};
    wxRemoveFile(work);
    ErrorResBox(m_Recorder.GetHost().GetRecorderWindow(), kCannotWrite, name);
    return {wxString(), false, false, false};
}

bool CRecordingRun::Finish(const SCompressionResult& result)
{
    // A track finished as Cancel came is kept, so the record names it.
    if (result.storeInCatalog && !result.cancelled && !m_Recorder.m_bABSpan)
    {
        if (CTrack* track = m_Recorder.GetHost().GetCurrentCD().GetTrack(RunningTrack() - 1))
            track->m_szNameRecDatei = result.file;
    }
    return !result.stopRun && !result.cancelled && !m_bCancelled;
}

void CRecordingRun::Cancel()
{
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
    if (cdrom::CCdDrive(disc.GetDeviceName()).ReadToc(toc))
    {
        for (const cdrom::SCdTrack& track : toc.tracks)
            audio.push_back(track.audio);
    }
    return audio;
}
