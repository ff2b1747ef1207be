/*
 * Runs a digital extraction from a modal progress window. ShowModal queues Start, which sets up
 * the copy engine, makes sure the extraction drive holds the CD being recorded, lets CRecordingRun
 * prepare the names, then starts the first track. Each track passes through StartNextTrack, then
 * an optional SpinUp (a second engine reads briefly, then a one-shot timer waits), then StartCopy;
 * the engine's events then update the progress, hand the copy to compression and, through
 * FinishTrack and GoOn, start the next track. CloseAsCancel is the single exit for Cancel, for
 * failures and for the end of a complete run; m_bCancelled turns late events into no-ops.
 */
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
constexpr unsigned kCannotWriteTrack = 3;
constexpr unsigned kOtherDiscUsePlayers = 39802;
constexpr unsigned kOtherDisc = 39803;
constexpr unsigned kNoDriveUsePlayers = 39804;
// The throw-away read that spins the drive up.
constexpr long kSpinUpReadMS = 100;
} // namespace

// Both engines send the same event types to this window and are told apart by id: kControlId for
// the copy, kSpinUpId for the spin-up read. Closing the window goes through CloseAsCancel, so a
// running copy stops exactly as it does with Cancel.
CRecordDirectProgressDlg::CRecordDirectProgressDlg(CRecorder* recorder, wxWindow* parent)
    : CRecordProgressLayout(parent), m_pRecorder(recorder), m_SpinUpTimer(this), m_Run(*recorder, *this)
{
    Bind(EVT_ACD_COPY_PROGRESS, &CRecordDirectProgressDlg::OnCopyProgress, this);
    Bind(EVT_ACD_TRACK_COPIED, &CRecordDirectProgressDlg::OnTrackCopied, this);
    Bind(EVT_ACD_COPY_ERROR, &CRecordDirectProgressDlg::OnCopyError, this);
    Bind(wxEVT_TIMER, &CRecordDirectProgressDlg::OnSpinUpTimer, this);
    Bind(wxEVT_BUTTON, &CRecordDirectProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseAsCancel(); });
}

CRecordDirectProgressDlg::~CRecordDirectProgressDlg()
{
    // A quit ends the window without its Cancel: nothing of the running
    // track stays either way.
    m_Run.Stop();
    EndSpinUp();
    m_pControl.reset();
    DropWorkFile();
}

int CRecordDirectProgressDlg::ShowModal()
{
    // Start is queued rather than called, so it runs inside the modal loop; CloseAsCancel only
    // calls EndModal while IsModal holds, so a failure found before the loop began could not close
    // the window.
    CallAfter(&CRecordDirectProgressDlg::Start);
    return CRecordProgressLayout::ShowModal();
}

// The name format and free format are read from the global settings on every call; when no format
// is stored, naming by title applies. Path, prefix, the artist flag and the target format come
// from the recorder.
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

void CRecordDirectProgressDlg::Start()
{
    CRecorder& r = *m_pRecorder;
    ShowParameters(r.SamplingRate, r.MonoStereo, r.Bits);
    // CallAfter defers each compression text to the window's event loop instead of setting the
    // label inside the handler's caller.
    m_Run.Compressor().SetProgressHandler(
        [this](const wxString& text) { CallAfter([this, text] { SetText(kCompressionId, text); }); });
    bool ready = false;
    {
        wxBusyCursor wait;
        m_pControl = std::make_unique<CACD>(this, kControlId);
        // A non-zero Init result is a failure and is passed to the error box; ready stays false,
        // so the run closes below.
        if (const int initResult = m_pControl->Init())
            ErrorResBox(this, kCannotInitDriver, initResult);
        else
            ready = SelectDriveWithDisc();
    }
    // The question about files already there waits for no busy cursor.
    if (!ready ||
        !m_Run.Prepare([this](int track) { return TargetName(track); }, [this](int track) { return HasAudio(track); }))
    {
        CloseAsCancel();
        return;
    }
    bool started = false;
    {
        wxBusyCursor wait;
        m_pControl->SetCopyMode(static_cast<short>(r.CopyMode));
        // A track gets 100 bar steps for its copy (permille / 10 in OnCopyProgress), and 200 when
        // the target is compressed. Example: five MP3 tracks give a range of 1000, and the third
        // track's copy moves the bar from 400 to 500. An A-B span counts as a single track.
        const int perTrack = r.FileFormat != kTargetWAV ? 200 : 100;
        SetProgressRange(r.m_bABSpan ? perTrack : perTrack * r.m_nTracks);
        m_nProgressBase = 0;
        m_pControl->EnableNotifications(true);
        started = StartNextTrack();
    }
    if (!started)
        CloseAsCancel();
}

wxString CRecordDirectProgressDlg::TargetName(int track) const
{
    const CRecorder& r = *m_pRecorder;
    if (r.m_bABSpan)
        return CRecordFileNames::GetABSpanName(r.RecordPath, r.RecordPrefix);
    return CRecordFileNames::GetDirectName(Naming(), m_pRecorder->GetHost().GetCurrentCD(), track);
}

bool CRecordDirectProgressDlg::HasAudio(int track) const
{
    // A data track (of a mixed disc) has no audio length.
    return m_pControl->GetTrackLength(static_cast<short>(track)) > 0;
}

bool CRecordDirectProgressDlg::SelectDriveWithDisc()
{
    CRecorder& r = *m_pRecorder;
    CVirtualCD& disc = r.GetHost().GetVirtualCD();
    // The recorder counts drives from 0 and the engine from 1, hence the + 1 on every SelectDrive
    // and GetDriveDescription call.
    const short selected = m_pControl->SelectDrive(static_cast<short>(r.m_nDrive + 1));
    if (selected == CACD::kOK && CRecordingRun::IsSameDisc(m_pControl->GetToc(), disc))
        return true;
    // The names and tags come from the player's CD: another disc's audio
    // must never go under them. A drive that is gone (unplugged, taken out
    // of the drive list) or cannot be read is met the same way.
    const int playerDrive = disc.GetDeviceNumber();
    // When the player has no drive number, or its drive is this same drive, there is nothing to
    // offer: only an error, which depends on whether selecting failed or the disc differs.
    if (playerDrive < 0 || playerDrive == r.m_nDrive)
    {
        if (selected != CACD::kOK)
            ErrorResBox(this, kCannotInitDrive, static_cast<int>(selected));
        else
            ErrorResBox(this, kOtherDisc, DriveName(r.m_nDrive));
        return false;
    }
    // The question names both drives; any answer other than Yes ends the run.
    const unsigned question = selected == CACD::kOK ? kOtherDiscUsePlayers : kNoDriveUsePlayers;
    if (MessageResBox(question, wxYES_NO | wxICON_QUESTION, DriveName(r.m_nDrive), disc.GetDeviceName()) != wxID_YES)
        return false;
    if (const short result = m_pControl->SelectDrive(static_cast<short>(playerDrive + 1)); result != CACD::kOK)
    {
        ErrorResBox(this, kCannotInitDrive, static_cast<int>(result));
        return false;
    }
    // The player's drive is checked for the same disc again after it has been selected.
    if (!CRecordingRun::IsSameDisc(m_pControl->GetToc(), disc))
    {
        ErrorResBox(this, kOtherDisc, disc.GetDeviceName());
        return false;
    }
    // The player's drive is the extraction drive from now on (the spin-up
    // reads from it too), so the question does not come at every recording.
    r.m_nDrive = playerDrive;
    CConfig::WriteGlobalRegistryKeyInt("LastDAEDrive", playerDrive);
    return true;
}

wxString CRecordDirectProgressDlg::DriveName(int drive) const
{
    // The engine's description is tab-separated, and the part before the first tab is the device.
    // An empty result shows the 1-based number instead.
    const wxString device = m_pControl->GetDriveDescription(static_cast<short>(drive + 1)).BeforeFirst('\t');
    // A drive no longer in the list has only its number ("the drive 2").
    return device.empty() ? wxString::Format("%d", drive + 1) : device;
}

bool CRecordDirectProgressDlg::StartNextTrack()
{
    CRecorder& r = *m_pRecorder;
    IRecorderHost& host = r.GetHost();
    CVirtualCD& disc = host.GetVirtualCD();
    const int perTrack = r.FileFormat != kTargetWAV ? 200 : 100;
    if (r.m_bABSpan)
    {
        // An A-B span writes one file, named from the prefix and claimed by the run. An empty work
        // name means no work file could be had for it.
        m_strFile = m_Run.ClaimName(TargetName(0));
        m_strWork = m_Run.WorkFileFor(m_strFile);
        if (m_strWork.empty())
        {
            ErrorResBox(this, kCannotWriteTrack, m_strFile);
            return false;
        }
        const long a = host.GetPosA();
        // Finds the track holding position A (a negative A counts as 0) and the offset into that
        // track; the length is B − A. Example: A = 200000 in track index 2, which starts at
        // 180000, gives track 3, offset 20000, and with B = 260000 a length of 60000.
        const int t = disc.GetTrackFromPosition(static_cast<std::uint32_t>(std::max(a, 0L)));
        const long offset = a - static_cast<long>(disc.GetTrackStartPositionMS(t));
        m_Pending = {t + 1, offset, host.GetPosB() - a};
        m_nTrackLengthMS = m_Pending.lengthMS;
        SetText(kCurrentTrackId, "A <-> B");
        // Any non-zero spin-up setting spins the drive up before the span.
        if (r.SpinUpDrive != 0)
        {
            SpinUp(t + 1, offset);
            return true;
        }
        return StartCopy();
    }

    // Tracks without audio (the data track of a mixed disc) are passed over.
    if (!m_Run.NextTrack([this](int t) { return HasAudio(t); }))
        return false;
    const int track = m_Run.RunningTrack();
    // The bar starts where the earlier tracks of the list end; Position is the running track's
    // place in the list, not its number.
    m_nProgressBase = perTrack * m_Run.Position();
    const SRecordNaming naming = Naming();
    const CCD& cd = host.GetCurrentCD();
    m_strFile = m_Run.ClaimName(TargetName(track));
    m_strWork = m_Run.WorkFileFor(m_strFile);
    if (m_strWork.empty())
    {
        ErrorResBox(this, kCannotWriteTrack, m_strFile);
        return false;
    }
    // With the free format the label shows the number padded as ExpandFreeFormat pads it (for
    // example "07"); otherwise it shows the plain number.
    SetText(kCurrentTrackId, naming.nameFormat == kRecordNameFreeFormat
                                 ? CRecordFileNames::ExpandFreeFormat("[Liednummer]", cd, track)
                                 : wxString::Format("%d", track));

    // SpinUpDrive 2 spins up before every track; 1 spins up only before the first track of the
    // run.
    const bool spinUp = r.SpinUpDrive == 2 || (r.SpinUpDrive == 1 && m_Run.Position() == 0);
    // A RecordLength of 0 or less copies the whole track (length 0 in m_Pending). Otherwise
    // RecordLength seconds are copied from the start DirectPartStartMS picks; for example 30 gives
    // 30000 ms.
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
                             ? m_pControl->CopyTrackPart(static_cast<short>(m_Pending.track), m_strWork,
                                                         m_Pending.startMS, m_Pending.lengthMS)
                             : m_pControl->CopyTrack(static_cast<short>(m_Pending.track), m_strWork);
    // A copy that failed to start leaves no work file behind.
    if (result != CACD::kOK)
        DropWorkFile();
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
    // The file name is shown only once the copy has really started.
    SetText(kFileNameId, m_strFile);
    return true;
}

void CRecordDirectProgressDlg::SpinUp(int track, long startMS)
{
    // A short read on an engine of its own; the copy follows after the
    // wait, on a timer, so the window never blocks. Failures are silent.
    m_pSpinUp = std::make_unique<CACD>(this, kSpinUpId);
    // The temporary file takes the throw-away read; EndSpinUp deletes it.
    m_strSpinUpFile = CMisc::GetTempFilename();
    // If any step of the spin-up fails, the wait is skipped and the copy starts at once; the run
    // closes only if that fails too. A spin-up that started reports back through OnTrackCopied or
    // OnCopyError with kSpinUpId, and that report starts the timer.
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
    // The timer is stopped first so that no OnSpinUpTimer follows a teardown. Each step checks its
    // own state, so calls from the destructor, CloseAsCancel, the timer or a failed spin-up are
    // all harmless.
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
    // A Cancel during the wait has already ended the engine, so no copy starts.
    if (m_bCancelled)
        return;
    if (!StartCopy())
        CloseAsCancel();
}

void CRecordDirectProgressDlg::OnCopyProgress(wxThreadEvent& event)
{
    // Progress from the spin-up read is ignored; so is any progress after Cancel.
    if (event.GetId() != kControlId || m_bCancelled)
        return;
    CRecorder& r = *m_pRecorder;
    // The engine reports in per mille, clamped here to 0 to 1000.
    const int permille = std::clamp(event.GetInt(), 0, 1000);
    SetProgressPosition(m_nProgressBase + permille / 10);
    if (r.m_bABSpan)
    {
        const long span = r.GetHost().GetPosB() - r.GetHost().GetPosA();
        // Remaining time of the span. Example: a span of 60000 ms at permille 250 leaves 60000 −
        // 15000 = 45000 ms, shown as 45 seconds.
        SetText(kTotalRemainingId, FormatMinutesSeconds((span - span * permille / 1000) / 1000));
        return;
    }
    std::vector<long> later;
    CVirtualCD& disc = r.GetHost().GetVirtualCD();
    // The later tracks are the list entries after the running one, up to kMaxTracks or the first 0
    // entry; entries hold 1-based track numbers, hence the − 1 for the length lookup.
    for (int i = m_Run.Position() + 1; i < CRecorder::kMaxTracks && r.m_Tracks[i] != 0; ++i)
        later.push_back(static_cast<long>(disc.GetTrackLengthMS(r.m_Tracks[i] - 1)));
    const record_timing::SRemaining remaining =
        record_timing::DirectRemaining(m_nTrackLengthMS, permille, later, r.RecordLength);
    // Shown as m:ss; for example 125000 ms gives "2:05".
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
    // The work file is handed to the run's compression; FinishTrack gets the result when it is
    // done.
    m_Run.Compress(m_strWork, m_strFile, [this](const SCompressionResult& result) { FinishTrack(result); });
}

void CRecordDirectProgressDlg::FinishTrack(const SCompressionResult& result)
{
    SetText(kCompressionId, wxString());
    // From here on m_strFile names the final file the compression produced.
    m_strFile = result.file;
    if (!m_Run.Finish(result))
    {
        CloseAsCancel();
        return;
    }
    GoOn();
}

void CRecordDirectProgressDlg::DropWorkFile()
{
    // A work file that is the track's own file is never removed.
    if (!m_strWork.empty() && m_strWork != m_strFile && wxFileExists(m_strWork))
        wxRemoveFile(m_strWork);
}

void CRecordDirectProgressDlg::GoOn()
{
    // An A-B span has only one copy, so the run ends after it; a list ends when StartNextTrack
    // finds no further track or fails.
    if (m_bCancelled || m_pRecorder->m_bABSpan || !StartNextTrack())
        CloseAsCancel();
}

void CRecordDirectProgressDlg::OnCopyError(wxThreadEvent& event)
{
    // A failed spin-up read counts the same as a finished one.
    if (event.GetId() == kSpinUpId)
    {
        // A failed spin-up read changes nothing: copy after the wait.
        m_SpinUpTimer.StartOnce(std::max(1, m_pRecorder->SpinUpWaitTimeSec * 1000));
        return;
    }
    if (m_bCancelled)
        return;
    DropWorkFile();
    // On a full disk the whole run stops and the user sees the disk-full message; any other error
    // only loses this track.
    if (event.GetInt() == CACD::kDiskFull)
    {
        // Every further track would fail the same way.
        ErrorResBox(this, kDiskFull);
        CloseAsCancel();
        return;
    }
    // The user hears which track has no file.
    const wxString text = m_pRecorder->m_bABSpan
                              ? event.GetString()
                              : wxString::Format("track %d: %s", m_Run.RunningTrack(), event.GetString());
    // The message shows the engine's text and its error code.
    ErrorBox("Direct audio extraction\n\nError: %s (%d)", text, event.GetInt());
    // The track ends without a file; the run goes on with the next one.
    GoOn();
}

void CRecordDirectProgressDlg::OnCancel(wxCommandEvent&)
{
    CloseAsCancel();
}

void CRecordDirectProgressDlg::CloseAsCancel()
{
    // The flag is set first, so any engine, timer or compression event that arrives later is
    // ignored.
    m_bCancelled = true;
    m_Run.Cancel();
    // A compression still running ends the run when it has stopped.
    if (m_Run.IsCompressing())
        return;
    EndSpinUp();
    // The copy engine is stopped before it is destroyed, and before its unfinished work file is
    // removed.
    if (m_pControl)
    {
        m_pControl->Stop();
        m_pControl.reset();
    }
    DropWorkFile();
    // CloseAsCancel can be reached more than once (a Cancel and then a close, or a failure during
    // a cancel), but EndModal is called only once and only while the window is modal.
    if (!m_bEnded && IsModal())
    {
        m_bEnded = true;
        EndModal(wxID_CANCEL);
    }
}
