#include "RecordDirectProgressDlg.h"

#include "ACD.h"
#include "CD.h"
#include "Config.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "RecordTiming.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "VirtualCD.h"

#include <wx/filefn.h>
#include <wx/utils.h>

namespace
{
constexpr unsigned kCannotInitDriver = 480;
constexpr unsigned kCannotInitDrive = 483;
constexpr unsigned kCannotCopy = 486;
constexpr unsigned kDiskFull = 585;
// The throw-away read that spins the drive up.
constexpr long kSpinUpReadMS = 100;

wxDEFINE_EVENT(EVT_RECORD_COMPRESSED, wxThreadEvent);
} // namespace

CRecordDirectProgressDlg::CRecordDirectProgressDlg(CRecorder* recorder, wxWindow* parent)
    : CRecordProgressLayout(parent), m_pRecorder(recorder), m_SpinUpTimer(this),
      m_Compressor(recorder->m_ACMConverter)
{
    Bind(EVT_ACD_COPY_PROGRESS, &CRecordDirectProgressDlg::OnCopyProgress, this);
    Bind(EVT_ACD_TRACK_COPIED, &CRecordDirectProgressDlg::OnTrackCopied, this);
    Bind(EVT_ACD_COPY_ERROR, &CRecordDirectProgressDlg::OnCopyError, this);
    Bind(EVT_RECORD_COMPRESSED, &CRecordDirectProgressDlg::OnCompressed, this);
    Bind(wxEVT_TIMER, &CRecordDirectProgressDlg::OnSpinUpTimer, this);
    Bind(wxEVT_BUTTON, &CRecordDirectProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseAsCancel(); });
}

CRecordDirectProgressDlg::~CRecordDirectProgressDlg()
{
    m_pRecorder->m_ACMConverter.Cancel();
    if (m_Compression.joinable())
        m_Compression.join();
    EndSpinUp();
    m_pControl.reset();
}

int CRecordDirectProgressDlg::ShowModal()
{
    CallAfter(&CRecordDirectProgressDlg::Start);
    return CRecordProgressLayout::ShowModal();
}

SRecordNaming CRecordDirectProgressDlg::Naming() const
{
    SRecordNaming naming;
    naming.nameFormat = CConfig::ReadGlobalRegistryKeyInt("LastRecordFileFormat", kRecordNameByTitle);
    naming.freeFormat =
        CConfig::ReadGlobalRegistryKeyString("RecordNameFreeFormat", CRecordFileNames::kDefaultFreeFormat);
    naming.recordPath = m_pRecorder->RecordPath;
    naming.recordPrefix = m_pRecorder->RecordPrefix;
    naming.filesWithArtist = m_pRecorder->RecordFilesWithArtist != 0;
    naming.targetFormat = m_pRecorder->FileFormat;
    return naming;
}

int CRecordDirectProgressDlg::RunningTrack() const
{
    return m_nStarted > 0 ? m_pRecorder->m_Tracks[m_nStarted - 1] : 0;
}

void CRecordDirectProgressDlg::Start()
{
    CRecorder& r = *m_pRecorder;
    ShowParameters(r.SamplingRate, r.MonoStereo, r.Bits);
    m_Compressor.LoadSettings();
    m_Compressor.SetProgressHandler(
        [this](const wxString& text) { CallAfter([this, text] { SetText(kCompressionId, text); }); });
    bool started = false;
    {
        wxBusyCursor wait;
        m_pControl = std::make_unique<CACD>(this, kControlId);
        if (const int initResult = m_pControl->Init())
            ErrorResBox(this, kCannotInitDriver, initResult);
        else if (const int driveResult = m_pControl->SelectDrive(static_cast<short>(r.m_nDrive + 1)))
            ErrorResBox(this, kCannotInitDrive, driveResult);
        else
        {
            m_pControl->SetCopyMode(static_cast<short>(r.CopyMode));
            const int perTrack = r.FileFormat != kTargetWAV ? 200 : 100;
            SetProgressRange(r.m_bABSpan ? perTrack : perTrack * r.m_nTracks);
            m_nProgressBase = 0;
            m_nStarted = 0;
            m_pControl->EnableNotifications(true);
            started = StartNextTrack();
        }
    }
    if (!started)
        CloseAsCancel();
}

bool CRecordDirectProgressDlg::StartNextTrack()
{
    CRecorder& r = *m_pRecorder;
    IRecorderHost& host = r.GetHost();
    CVirtualCD& disc = host.GetVirtualCD();
    const int perTrack = r.FileFormat != kTargetWAV ? 200 : 100;
    if (r.m_bABSpan)
    {
        m_strFile = CRecordFileNames::GetABSpanName(r.RecordPath, r.RecordPrefix);
        const long a = host.GetPosA();
        const int t = disc.GetTrackFromPosition(static_cast<std::uint32_t>(std::max(a, 0L)));
        const long offset = a - static_cast<long>(disc.GetTrackStartPositionMS(t));
        m_Pending = {t + 1, offset, host.GetPosB() - a};
        m_nTrackLengthMS = m_Pending.lengthMS;
        SetText(kCurrentTrackId, "A <-> B");
        if (r.SpinUpDrive != 0)
        {
            SpinUp(t + 1, offset);
            return true;
        }
        return StartCopy();
    }

    const int track = m_nStarted < CRecorder::kMaxTracks ? r.m_Tracks[m_nStarted] : 0;
    if (track == 0)
        return false;
    if (m_nStarted > 0)
        m_nProgressBase += perTrack;
    const SRecordNaming naming = Naming();
    const CCD& cd = host.GetCurrentCD();
    // Two tracks of one run never share a file.
    m_strFile = CRecordFileNames::MakeUnique(CRecordFileNames::GetDirectName(naming, cd, track), m_UsedNames);
    m_UsedNames.insert(CRecordFileNames::UniqueKey(m_strFile));
    SetText(kCurrentTrackId, naming.nameFormat == kRecordNameFreeFormat
                                 ? CRecordFileNames::ExpandFreeFormat("[Liednummer]", cd, track)
                                 : wxString::Format("%d", track));

    const bool spinUp = r.SpinUpDrive == 2 || (r.SpinUpDrive == 1 && m_nStarted == 0);
    if (r.RecordLength <= 0)
    {
        m_Pending = {track, 0, 0};
        m_nTrackLengthMS = m_pControl->GetTrackLength(static_cast<short>(track));
    }
    else
    {
        const long start =
            record_timing::DirectPartStartMS(m_pControl->GetTrackLength(static_cast<short>(track)), r.RecordStart,
                                             r.RecordLength);
        m_Pending = {track, start, r.RecordLength * 1000L};
        m_nTrackLengthMS = m_Pending.lengthMS;
    }
    ++m_nStarted;
    if (spinUp)
    {
        SpinUp(track, m_Pending.startMS);
        return true;
    }
    return StartCopy();
}

bool CRecordDirectProgressDlg::StartCopy()
{
    const short result = m_Pending.lengthMS > 0
                             ? m_pControl->CopyTrackPart(static_cast<short>(m_Pending.track), m_strFile,
                                                         m_Pending.startMS, m_Pending.lengthMS)
                             : m_pControl->CopyTrack(static_cast<short>(m_Pending.track), m_strFile);
    if (result == CACD::kDiskFull)
    {
        ErrorResBox(this, kDiskFull);
        return false;
    }
    if (result != CACD::kOK)
    {
        ErrorResBox(this, kCannotCopy, wxString::Format("%d", static_cast<int>(result)));
        return false;
    }
    SetText(kFileNameId, m_strFile);
    return true;
}

void CRecordDirectProgressDlg::SpinUp(int track, long startMS)
{
    // A short read on an engine of its own; the copy follows after the
    // wait, on a timer, so the window never blocks. Failures are silent.
    m_pSpinUp = std::make_unique<CACD>(this, kSpinUpId);
    m_strSpinUpFile = CMisc::GetTempFilename();
    if (m_pSpinUp->Init() != CACD::kOK ||
        m_pSpinUp->SelectDrive(static_cast<short>(m_pRecorder->m_nDrive + 1)) != CACD::kOK ||
        m_pSpinUp->CopyTrackPart(static_cast<short>(track), m_strSpinUpFile, startMS, kSpinUpReadMS) != CACD::kOK)
    {
        EndSpinUp();
        if (!StartCopy())
            CloseAsCancel();
    }
}

void CRecordDirectProgressDlg::EndSpinUp()
{
    m_SpinUpTimer.Stop();
    if (m_pSpinUp)
    {
        m_pSpinUp->Stop();
        m_pSpinUp.reset();
    }
    if (!m_strSpinUpFile.empty() && wxFileExists(m_strSpinUpFile))
        wxRemoveFile(m_strSpinUpFile);
    m_strSpinUpFile.clear();
}

void CRecordDirectProgressDlg::OnSpinUpTimer(wxTimerEvent&)
{
    EndSpinUp();
    if (m_bCancelled)
        return;
    if (!StartCopy())
        CloseAsCancel();
}

void CRecordDirectProgressDlg::OnCopyProgress(wxThreadEvent& event)
{
    if (event.GetId() != kControlId || m_bCancelled)
        return;
    CRecorder& r = *m_pRecorder;
    const int permille = std::clamp(event.GetInt(), 0, 1000);
    SetProgressPosition(m_nProgressBase + permille / 10);
    if (r.m_bABSpan)
    {
        const long span = r.GetHost().GetPosB() - r.GetHost().GetPosA();
        SetText(kTotalRemainingId, FormatMinutesSeconds((span - span * permille / 1000) / 1000));
        return;
    }
    std::vector<long> later;
    CVirtualCD& disc = r.GetHost().GetVirtualCD();
    for (int i = m_nStarted; i < CRecorder::kMaxTracks && r.m_Tracks[i] != 0; ++i)
        later.push_back(static_cast<long>(disc.GetTrackLengthMS(r.m_Tracks[i] - 1)));
    const record_timing::SRemaining remaining =
        record_timing::DirectRemaining(m_nTrackLengthMS, permille, later, r.RecordLength);
    SetText(kTrackRemainingId, wxString::Format("%ld:%02ld", remaining.trackMS / 60000, remaining.trackMS / 1000 % 60));
    SetText(kTotalRemainingId, FormatMinutesSeconds(remaining.totalSeconds));
}

void CRecordDirectProgressDlg::OnTrackCopied(wxThreadEvent& event)
{
    if (event.GetId() == kSpinUpId)
    {
        // The drive turns: wait as long as asked, then copy.
        m_SpinUpTimer.StartOnce(std::max(1, m_pRecorder->SpinUpWaitTimeSec * 1000));
        return;
    }
    if (m_bCancelled)
        return;
    CRecorder& r = *m_pRecorder;
    if (r.FileFormat == kTargetWAV)
    {
        FinishTrack({m_strFile, true, false});
        return;
    }
    const SCompressionJob job = r.CompressionJob();
    const int trackIndex = r.m_bABSpan ? -1 : RunningTrack() - 1;
    auto cd = std::make_shared<CCD>(r.GetHost().GetCurrentCD());
    const wxString file = m_strFile;
    m_Compression = std::thread(
        [this, job, file, cd, trackIndex]
        {
            auto* done = new wxThreadEvent(EVT_RECORD_COMPRESSED);
            done->SetPayload(m_Compressor.Compress(job, file, cd.get(), trackIndex));
            wxQueueEvent(this, done);
        });
}

void CRecordDirectProgressDlg::OnCompressed(wxThreadEvent& event)
{
    if (m_Compression.joinable())
        m_Compression.join();
    SetText(kCompressionId, wxString());
    FinishTrack(event.GetPayload<SCompressionResult>());
}

void CRecordDirectProgressDlg::FinishTrack(const SCompressionResult& result)
{
    CRecorder& r = *m_pRecorder;
    m_strFile = result.file;
    if (result.storeInCatalog && !r.m_bABSpan)
    {
        if (CTrack* track = r.GetHost().GetCurrentCD().GetTrack(RunningTrack() - 1))
            track->m_szNameRecDatei = result.file;
    }
    if (result.stopRun)
    {
        CloseAsCancel();
        return;
    }
    GoOn();
}

void CRecordDirectProgressDlg::GoOn()
{
    if (m_bCancelled || m_pRecorder->m_bABSpan || !StartNextTrack())
        CloseAsCancel();
}

void CRecordDirectProgressDlg::OnCopyError(wxThreadEvent& event)
{
    if (event.GetId() == kSpinUpId)
    {
        // A failed spin-up read changes nothing: copy after the wait.
        m_SpinUpTimer.StartOnce(std::max(1, m_pRecorder->SpinUpWaitTimeSec * 1000));
        return;
    }
    if (m_bCancelled)
        return;
    if (event.GetInt() == CACD::kDiskFull)
    {
        // Every further track would fail the same way.
        ErrorResBox(this, kDiskFull);
        CloseAsCancel();
        return;
    }
    ErrorBox("Direct audio extraction\n\nError: %s (%d)", event.GetString(), event.GetInt());
    // The track ends without a file; the run goes on with the next one.
    GoOn();
}

void CRecordDirectProgressDlg::OnCancel(wxCommandEvent&)
{
    CloseAsCancel();
}

void CRecordDirectProgressDlg::CloseAsCancel()
{
    m_bCancelled = true;
    m_pRecorder->m_ACMConverter.Cancel();
    // A compression still running ends the run when it is done.
    if (m_Compression.joinable())
        return;
    EndSpinUp();
    if (m_pControl)
    {
        m_pControl->Stop();
        m_pControl.reset();
    }
    if (!m_bEnded && IsModal())
    {
        m_bEnded = true;
        EndModal(wxID_CANCEL);
    }
}
