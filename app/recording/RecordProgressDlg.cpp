/*
 * Drives one sound-card recording run in a modal window: Run opens the capture input, shows the
 * window and defers the first track to the window's event loop. Each track then runs through the
 * same cycle: StartNextTrack creates a WAV work file and plays the CD range, capture notices are
 * drained into that file on the GUI thread, and OnPlayEnded closes the file and hands it to the
 * run's compression. FinishTrack and GoOn then start the next list entry or end the window.
 * CloseAsCancel is the single way out: it stops the timer, cancels the run, drops a half-captured
 * file and ends the modal loop once.
 */
#include "RecordProgressDlg.h"

#include "CD.h"
#include "CDAudioEngine.h"
#include "MessageBoxes.h"
#include "RecordTiming.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "RiffWriter.h"
#include "VirtualCD.h"
#include "WaveFormat.h"
#include "WaveReader.h"

#include <wx/filefn.h>

#include <atomic>

namespace
{
// Resource message numbers for ErrorResBox; kNoSpaceOnDisk ends the whole run, while kCannotWrite
// only skips the current track.
constexpr unsigned kNoInputDevice = 43;
constexpr unsigned kInputNotOpened = 47651;
constexpr unsigned kCannotWrite = 3;
constexpr unsigned kNoSpaceOnDisk = 585;
// Frames the capture device hands over at a time; the GUI thread takes them
// out in buffers of kBufferSize bytes.
constexpr int kDeviceBlockFrames = 2048;

// Queued from the capture device's thread to this window; Run binds a second handler for it in
// front of OnCaptured.
wxDEFINE_EVENT(EVT_RECORD_CAPTURED, wxThreadEvent);
} // namespace

// Builds the header from the recorder's coded settings; for example, 44100, monoStereo 1 and bits
// 1 give 2 channels, 16 bits, nBlockAlign 4 and nAvgBytesPerSec 176400.
std::vector<std::uint8_t> CRecordProgressDlg::WaveFormatBytes(int samplingRate, int monoStereo, int bits)
{
    SWaveFormatEx format;
    format.wFormatTag = SWaveFormatEx::kTagPCM;
    format.nChannels = static_cast<std::uint16_t>(monoStereo + 1);
    format.nSamplesPerSec = static_cast<std::uint32_t>(samplingRate);
    format.wBitsPerSample = static_cast<std::uint16_t>(bits * 8 + 8);
    format.nBlockAlign = static_cast<std::uint16_t>(format.nChannels * (bits + 1));
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    format.cbSize = 0;
    return format.ToBytes();
}

// Timer id 1 matches the Bind below; both buffers are sized once here so DrainInput can read
// straight into them.
CRecordProgressDlg::CRecordProgressDlg(wxWindow* parent) : CRecordProgressLayout(parent), m_Timer(this, 1)
{
    Bind(wxEVT_TIMER, &CRecordProgressDlg::OnTimer, this, 1);
    Bind(EVT_MCI_NOTIFY, &CRecordProgressDlg::OnPlayEnded, this);
    Bind(EVT_RECORD_CAPTURED, &CRecordProgressDlg::OnCaptured, this);
    Bind(wxEVT_BUTTON, &CRecordProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseAsCancel(); });
    for (auto& buffer : m_Buffers)
        buffer.resize(kBufferSize);
}

// Order matters: the run stops first, DropRunningTrack then closes and removes a half-written
// file, and the run is freed before the input closes.
CRecordProgressDlg::~CRecordProgressDlg()
{
    // A quit ends the window without its Cancel: nothing of the running
    // track stays either way.
    if (m_pRun)
        m_pRun->Stop();
    m_Timer.Stop();
    DropRunningTrack();
    m_pRun.reset();
    m_Input.Close();
}

// Returns 0 without showing the window when there is no capture device, the format is invalid or
// the input fails to open, and 1 after the modal loop ends for any reason, cancel included.
int CRecordProgressDlg::Run(CRecorder& recorder)
{
    m_pRecorder = &recorder;
    if (!audio::CAudioCapture::HasCaptureDevice())
    {
        ErrorResBox(nullptr, kNoInputDevice);
        return 0;
    }
    audio::SAudioFormat format;
    format.sampleRate = recorder.SamplingRate;
    format.channels = recorder.MonoStereo + 1;
    format.sampleType = recorder.Bits ? audio::SampleType::S16 : audio::SampleType::U8;
    // The device's thread only tells that data came; one notice at a time.
    auto pending = std::make_shared<std::atomic<bool>>(false);
    const bool opened = format.IsValid() && m_Input.Open(format, kDeviceBlockFrames,
                                                         [this, pending]
                                                         {
                                                             // exchange returns the old value, so only the first
                                                             // callback after a reset queues an event; later ones
                                                             // fold into it, because one drain empties everything
                                                             // that has come in.
                                                             if (!pending->exchange(true))
                                                             {
                                                                 auto* event = new wxThreadEvent(EVT_RECORD_CAPTURED);
                                                                 wxQueueEvent(this, event);
                                                             }
                                                         });
    if (!opened)
    {
        // The audio library's English text only as the detail of our message.
        if (format.IsValid())
            ErrorResBox(nullptr, kInputNotOpened, wxString::FromUTF8(m_Input.GetLastError()));
        else
            ErrorBox("Invalid wave format");
        return 0;
    }
    // Bound after OnCaptured, so wxWidgets calls it first: it clears the flag before the drain,
    // and Skip passes the event on to OnCaptured; data that arrives during the drain queues a
    // fresh notice.
    Bind(EVT_RECORD_CAPTURED, [pending](wxThreadEvent& event) { pending->store(false); event.Skip(); });

    m_pRun = std::make_unique<CRecordingRun>(recorder, *this);
    m_AudioTracks = CRecordingRun::AudioTracks(recorder.GetHost().GetVirtualCD());
    // The handler may be called off the GUI thread, so CallAfter moves the label update onto it.
    m_pRun->Compressor().SetProgressHandler(
        [this](const wxString& text) { CallAfter([this, text] { SetText(kCompressionId, text); }); });
    recorder.m_ACMConverter.SetSourceFormat(recorder.SamplingRate, recorder.MonoStereo, recorder.Bits);

    // Deferred until ShowModal's loop is running, so that a CloseAsCancel from Prepare or from the
    // first track finds IsModal true and really ends the window.
    CallAfter(
        [this]
        {
            CRecorder& r = *m_pRecorder;
            ShowParameters(r.SamplingRate, r.MonoStereo, r.Bits);
            // The range is in seconds: the A-B span from its positions in ms, whole tracks as the
            // sum of their lengths, and parts as tracks times RecordLength (5 tracks of 30 s give
            // 150).
            if (r.m_bABSpan)
                SetProgressRange(static_cast<int>((r.GetHost().GetPosB() - r.GetHost().GetPosA()) / 1000));
            else if (r.RecordLength == -1)
            {
                long total = 0;
                for (int i = 0; i < r.m_nTracks; ++i)
                    total += TrackSeconds(i);
                // The summed seconds are masked to their low 16 bits before they become the range.
                SetProgressRange(static_cast<int>(total & 0xFFFF));
            }
            else
                SetProgressRange(r.m_nTracks * r.RecordLength);
            if (!m_pRun->Prepare([this](int track) { return TargetName(track); },
                                 [this](int track) { return HasAudio(track); }))
            {
                CloseAsCancel();
                return;
            }
            StartNextOrEnd();
        });
    ShowModal();
    m_Timer.Stop();
    m_Input.Close();
    return 1;
}

int CRecordProgressDlg::RunningTrack() const
{
    return m_pRun->RunningTrack();
}

wxString CRecordProgressDlg::TargetName(int track) const
{
    const CRecorder& r = *m_pRecorder;
    if (r.m_bABSpan)
        return CRecordFileNames::GetABSpanName(r.RecordPath, r.RecordPrefix);
    return CRecordFileNames::GetSoundCardName(r.RecordPath, r.RecordPrefix, m_pRecorder->GetHost().GetCurrentCD(),
                                              track);
}

// Track numbers are 1-based, so track N reads entry N - 1 of the table.
bool CRecordProgressDlg::HasAudio(int track) const
{
    // A track the table of contents does not tell about is recorded.
    return track > static_cast<int>(m_AudioTracks.size()) || m_AudioTracks[static_cast<std::size_t>(track - 1)];
}

// listIndex is a position in the recorder's list; the 1-based track number found there becomes the
// 0-based index that CVirtualCD takes.
long CRecordProgressDlg::TrackSeconds(int listIndex) const
{
    const int track = m_pRecorder->m_Tracks[listIndex];
    return static_cast<long>(m_pRecorder->GetHost().GetVirtualCD().GetTrackLengthMS(track - 1) / 1000);
}

// Returns false when the list has no further track with audio or the file cannot be made; it
// returns true when the track has started, and also when play failed, because GoOn is then already
// queued.
bool CRecordProgressDlg::StartNextTrack()
{
    CRecorder& r = *m_pRecorder;
    IRecorderHost& host = r.GetHost();
    CVirtualCD& disc = host.GetVirtualCD();
    // Tracks without audio (the data track of a mixed disc) are passed over.
    if (!r.m_bABSpan && !m_pRun->NextTrack([this](int track) { return HasAudio(track); }))
        return false;
    // m_strFile is the claimed final name shown to the user, and m_strWork is the file the capture
    // actually writes, which Compress later turns into m_strFile.
    m_strFile = m_pRun->ClaimName(TargetName(RunningTrack()));
    SetText(kFileNameId, m_strFile);

    m_pFile = std::make_unique<CRiffWriter>();
    m_strWork = m_pRun->WorkFileFor(m_strFile);
    const std::vector<std::uint8_t> format = WaveFormatBytes(r.SamplingRate, r.MonoStereo, r.Bits);
    // The fmt chunk is written whole, then the data chunk is opened for the samples; a failure at
    // any step frees the writer and removes the work file.
    if (m_strWork.empty() || !m_pFile->Create(m_strWork) ||
        !m_pFile->WriteChunk(CWaveReader::MakeId("fmt "), format.data(), static_cast<std::uint32_t>(format.size())) ||
        !m_pFile->BeginChunk(CWaveReader::MakeId("data")))
    {
        m_pFile.reset();
        DropWorkFile();
        ErrorResBox(this, kCannotWrite, m_strFile);
        return false;
    }
    // What came in before this track is not part of it.
    DrainInput(false);
    // Both buffers are free after the drain, so the alternation restarts at the first one.
    m_nNextHeader = 0;

    long from = 0;
    long to = 0;
    if (r.m_bABSpan)
    {
        from = host.GetPosA();
        to = host.GetPosB();
        SetText(kCurrentTrackId, "A <-> B");
    }
    else
    {
        const int index = RunningTrack() - 1;
        // The disc ends where its last track does; its total time counts
        // from the first track's start, not from the disc's.
        const long discEnd = static_cast<long>(disc.GetTrackStartPositionMS(disc.GetNumberOfTracks()));
        // For example, a start of 60000 and a length of 200000, a next start of 260000,
        // recordStart -1 and recordLength 30 play 145000 to 175000, the 30 s around the track's
        // middle.
        const record_timing::SPlayRange range = record_timing::SoundCardRange(
            static_cast<long>(disc.GetTrackStartPositionMS(index)), static_cast<long>(disc.GetTrackLengthMS(index)),
            static_cast<long>(disc.GetTrackStartPositionMS(index + 1)), discEnd, r.RecordStart, r.RecordLength);
        from = range.fromMS;
        to = range.toMS;
        SetText(kCurrentTrackId, wxString::Format("%d", RunningTrack()));
    }
    if (!disc.Play(from, to, this, false))
    {
        // Nothing was played, so nothing was recorded: no file, no name.
        m_pFile->Close();
        m_pFile.reset();
        wxRemoveFile(m_strWork);
        ErrorBox("The CD could not be played; '%s' was not recorded.", m_strFile);
        // Queued rather than called, so that the next track starts after this call has returned
        // through StartNextOrEnd.
        CallAfter(&CRecordProgressDlg::GoOn);
        return true;
    }
    // From here OnCaptured writes to the file, and OnPlayEnded and DropRunningTrack act on this
    // track.
    m_bCapturing = true;
    m_nSeconds = 0;
    m_Timer.Start(1000);
    return true;
}

void CRecordProgressDlg::DrainInput(bool write)
{
    const std::size_t frameBytes = m_Input.GetFormat().BytesPerFrame();
    // A frame size of 0 means the input has no usable format, and nothing is read.
    if (frameBytes == 0)
        return;
    for (;;)
    {
        std::vector<std::uint8_t>& buffer = m_Buffers[m_nNextHeader];
        // Reads at most a buffer's worth of whole frames (25000 frames at 4 bytes each) and loops
        // until the input has nothing left.
        const std::size_t frames = m_Input.Read(buffer.data(), kBufferSize / frameBytes);
        if (frames == 0)
            return;
        if (write && m_pFile)
            m_pFile->Write(buffer.data(), frames * frameBytes);
        // The two buffers take turns.
        m_nNextHeader = 1 - m_nNextHeader;
    }
}

void CRecordProgressDlg::OnCaptured(wxThreadEvent&)
{
    // Outside a track the input is still emptied, but what it gave is discarded so that it does
    // not pile up.
    DrainInput(m_bCapturing);
}

bool CRecordProgressDlg::CloseFile()
{
    // Returns false when no file is open; m_nCloseError is taken even when the close succeeds.
    if (!m_pFile)
        return false;
    const bool ok = m_pFile->Close();
    m_nCloseError = m_pFile->GetLastError();
    m_pFile.reset();
    return ok;
}

// Ticks once a second; the count stops at the track's length, so a play that runs long shows 0:00
// left.
void CRecordProgressDlg::OnTimer(wxTimerEvent&)
{
    CRecorder& r = *m_pRecorder;
    // The run's position is the index in the recorder's list and serves as TrackSeconds'
    // listIndex.
    const int current = m_pRun->Position();
    if (r.m_bABSpan)
    {
        ++m_nSeconds;
        SetProgressPosition(m_nSeconds);
        return;
    }
    long trackRemaining = 0;
    long totalRemaining = 0;
    long position = 0;
    if (r.RecordLength == -1)
    {
        const long length = TrackSeconds(current);
        if (m_nSeconds < length)
            ++m_nSeconds;
        trackRemaining = length - m_nSeconds;
        for (int i = current; i < r.m_nTracks; ++i)
            totalRemaining += TrackSeconds(i);
        totalRemaining -= m_nSeconds;
        for (int i = 0; i < current; ++i)
            position += TrackSeconds(i);
        position += m_nSeconds;
    }
    else
    {
        if (m_nSeconds < r.RecordLength)
            ++m_nSeconds;
        trackRemaining = r.RecordLength - m_nSeconds;
        // For example, RecordLength 30, 5 tracks, position 1 and 10 s counted give 20 s left in
        // the track, 110 s left in total and a position of 40.
        totalRemaining = static_cast<long>(r.RecordLength) * (r.m_nTracks - current) - m_nSeconds;
        position = static_cast<long>(r.RecordLength) * current + m_nSeconds;
    }
    SetText(kTotalRemainingId, FormatMinutesSeconds(totalRemaining));
    SetText(kTrackRemainingId, FormatMinutesSeconds(trackRemaining));
    SetProgressPosition(static_cast<int>(position));
}

void CRecordProgressDlg::OnPlayEnded(wxCommandEvent&)
{
    // End notices that come when no track is being captured, such as after a cancel, are ignored.
    if (!m_bCapturing)
        return;
    m_Timer.Stop();
    // The last data is written before the file closes, so the file holds everything captured up to
    // the end of play.
    DrainInput(true);
    m_bCapturing = false;
    if (!CloseFile())
    {
        DropWorkFile();
        if (IsDiskFullError(m_nCloseError))
        {
            // Every further track would fail the same way.
            ErrorResBox(this, kNoSpaceOnDisk);
            CloseAsCancel();
            return;
        }
        ErrorResBox(this, kCannotWrite, m_strFile);
        GoOn();
        return;
    }
    // Every target format is made after a sound-card recording too, as after
    // digital extraction.
    m_pRun->Compress(m_strWork, m_strFile, [this](const SCompressionResult& result) { FinishTrack(result); });
}

void CRecordProgressDlg::FinishTrack(const SCompressionResult& result)
{
    SetText(kCompressionId, wxString());
    // The compression's result names the file that was really made, which replaces the capture's
    // name.
    m_strFile = result.file;
    if (!m_pRun->Finish(result))
    {
        CloseAsCancel();
        return;
    }
    GoOn();
}

void CRecordProgressDlg::GoOn()
{
    CRecorder& r = *m_pRecorder;
    const int next = m_pRun->Position() + 1;
    // The A-B span is a single recording; a list entry of 0 or less, or the end of the list array,
    // marks the end of the tracks.
    if (m_pRun->IsCancelled() || r.m_bABSpan || next >= CRecorder::kMaxTracks || r.m_Tracks[next] <= 0)
    {
        CloseAsCancel();
        return;
    }
    StartNextOrEnd();
}

void CRecordProgressDlg::StartNextOrEnd()
{
    // A list that ends in tracks without audio ends the run; a file that
    // cannot be made keeps the window open until Cancel.
    if (!StartNextTrack() && m_pRun->RunningTrack() == 0)
        CloseAsCancel();
}

void CRecordProgressDlg::DropWorkFile()
{
    // The work file is kept when it is the final file itself.
    if (!m_strWork.empty() && m_strWork != m_strFile && wxFileExists(m_strWork))
        wxRemoveFile(m_strWork);
}

void CRecordProgressDlg::DropRunningTrack()
{
    if (!m_bCapturing)
        return;
    // An interrupted track leaves no file, as with digital extraction.
    m_bCapturing = false;
    CloseFile();
    // The close result is ignored, because the file is removed either way.
    wxRemoveFile(m_strWork);
}

void CRecordProgressDlg::OnCancel(wxCommandEvent&)
{
    CloseAsCancel();
}

void CRecordProgressDlg::CloseAsCancel()
{
    // Timer first, so that no tick runs against a run that is being torn down.
    m_bCancelled = true;
    m_Timer.Stop();
    if (m_pRun)
    {
        m_pRun->Cancel();
        // While a compression runs, the window stays open and the track's file is not dropped
        // here.
        if (m_pRun->IsCompressing())
            return; // the compression's end closes the window
    }
    DropRunningTrack();
    // m_bEnded keeps a second call, from Cancel, close or a later step, from calling EndModal
    // again.
    if (!m_bEnded && IsModal())
    {
        m_bEnded = true;
        EndModal(wxID_CANCEL);
    }
}
