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
constexpr unsigned kNoInputDevice = 43;
constexpr unsigned kInputNotOpened = 47651;
constexpr unsigned kCannotWrite = 3;
// Frames the capture device hands over at a time; the GUI thread takes them
// out in buffers of kBufferSize bytes.
constexpr int kDeviceBlockFrames = 2048;

wxDEFINE_EVENT(EVT_RECORD_CAPTURED, wxThreadEvent);
wxDEFINE_EVENT(EVT_RECORD_SOUNDCARD_COMPRESSED, wxThreadEvent);
} // namespace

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

CRecordProgressDlg::CRecordProgressDlg(wxWindow* parent) : CRecordProgressLayout(parent), m_Timer(this, 1)
{
    Bind(wxEVT_TIMER, &CRecordProgressDlg::OnTimer, this, 1);
    Bind(EVT_MCI_NOTIFY, &CRecordProgressDlg::OnPlayEnded, this);
    Bind(EVT_RECORD_CAPTURED, &CRecordProgressDlg::OnCaptured, this);
    Bind(EVT_RECORD_SOUNDCARD_COMPRESSED, &CRecordProgressDlg::OnCompressed, this);
    Bind(wxEVT_BUTTON, &CRecordProgressDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseAsCancel(); });
    for (auto& buffer : m_Buffers)
        buffer.resize(kBufferSize);
}

CRecordProgressDlg::~CRecordProgressDlg()
{
    if (m_pRecorder)
        m_pRecorder->m_ACMConverter.Cancel();
    if (m_Compression.joinable())
        m_Compression.join();
    m_Input.Close();
}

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
    Bind(EVT_RECORD_CAPTURED, [pending](wxThreadEvent& event) { pending->store(false); event.Skip(); });

    m_pCompressor = std::make_unique<CTrackCompressor>(recorder.m_ACMConverter);
    m_pCompressor->LoadSettings();
    m_pCompressor->SetProgressHandler(
        [this](const wxString& text) { CallAfter([this, text] { SetText(kCompressionId, text); }); });
    recorder.m_ACMConverter.SetSourceFormat(recorder.SamplingRate, recorder.MonoStereo, recorder.Bits);

    CallAfter(
        [this]
        {
            CRecorder& r = *m_pRecorder;
            m_nCurrent = -1;
            ShowParameters(r.SamplingRate, r.MonoStereo, r.Bits);
            if (r.m_bABSpan)
                SetProgressRange(static_cast<int>((r.GetHost().GetPosB() - r.GetHost().GetPosA()) / 1000));
            else if (r.RecordLength == -1)
            {
                long total = 0;
                for (int i = 0; i < r.m_nTracks; ++i)
                    total += TrackSeconds(i);
                SetProgressRange(static_cast<int>(total & 0xFFFF));
            }
            else
                SetProgressRange(r.m_nTracks * r.RecordLength);
            StartNextTrack();
        });
    ShowModal();
    m_Timer.Stop();
    m_Input.Close();
    return 1;
}

int CRecordProgressDlg::RunningTrack() const
{
    return m_nCurrent >= 0 && m_nCurrent < CRecorder::kMaxTracks ? m_pRecorder->m_Tracks[m_nCurrent] : 0;
}

long CRecordProgressDlg::TrackSeconds(int listIndex) const
{
    const int track = m_pRecorder->m_Tracks[listIndex];
    return static_cast<long>(m_pRecorder->GetHost().GetVirtualCD().GetTrackLengthMS(track - 1) / 1000);
}

bool CRecordProgressDlg::StartNextTrack()
{
    CRecorder& r = *m_pRecorder;
    IRecorderHost& host = r.GetHost();
    CVirtualCD& disc = host.GetVirtualCD();
    if (r.m_bABSpan)
        m_strFile = CRecordFileNames::GetABSpanName(r.RecordPath, r.RecordPrefix);
    else
    {
        ++m_nCurrent;
        if (RunningTrack() == 0)
            return false;
        m_strFile = CRecordFileNames::MakeUnique(
            CRecordFileNames::GetSoundCardName(r.RecordPath, r.RecordPrefix, host.GetCurrentCD(), RunningTrack()),
            m_UsedNames);
        m_UsedNames.insert(CRecordFileNames::UniqueKey(m_strFile));
    }
    SetText(kFileNameId, m_strFile);

    m_pFile = std::make_unique<CRiffWriter>();
    const std::vector<std::uint8_t> format = WaveFormatBytes(r.SamplingRate, r.MonoStereo, r.Bits);
    if (!m_pFile->Create(m_strFile) ||
        !m_pFile->WriteChunk(CWaveReader::MakeId("fmt "), format.data(), static_cast<std::uint32_t>(format.size())) ||
        !m_pFile->BeginChunk(CWaveReader::MakeId("data")))
    {
        m_pFile.reset();
        ErrorResBox(this, kCannotWrite, m_strFile);
        return false;
    }
    // What came in before this track is not part of it.
    DrainInput(false);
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
        const record_timing::SPlayRange range = record_timing::SoundCardRange(
            static_cast<long>(disc.GetTrackStartPositionMS(index)), static_cast<long>(disc.GetTrackLengthMS(index)),
            static_cast<long>(disc.GetTrackStartPositionMS(index + 1)), static_cast<long>(disc.GetTotalTimeMS()),
            r.RecordStart, r.RecordLength);
        from = range.fromMS;
        to = range.toMS;
        SetText(kCurrentTrackId, wxString::Format("%d", RunningTrack()));
    }
    if (!disc.Play(from, to, this, false))
    {
        // Nothing was played, so nothing was recorded: no file, no name.
        m_pFile->Close();
        m_pFile.reset();
        wxRemoveFile(m_strFile);
        ErrorBox("The CD could not be played; '%s' was not recorded.", m_strFile);
        CallAfter(&CRecordProgressDlg::GoOn);
        return true;
    }
    m_bCapturing = true;
    m_nSeconds = 0;
    m_Timer.Start(1000);
    return true;
}

void CRecordProgressDlg::DrainInput(bool write)
{
    const std::size_t frameBytes = m_Input.GetFormat().BytesPerFrame();
    if (frameBytes == 0)
        return;
    for (;;)
    {
        std::vector<std::uint8_t>& buffer = m_Buffers[m_nNextHeader];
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
    DrainInput(m_bCapturing);
}

bool CRecordProgressDlg::CloseFile()
{
    if (!m_pFile)
        return false;
    const bool ok = m_pFile->Close();
    m_pFile.reset();
    return ok;
}

void CRecordProgressDlg::OnTimer(wxTimerEvent&)
{
    CRecorder& r = *m_pRecorder;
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
        const long length = TrackSeconds(m_nCurrent);
        if (m_nSeconds < length)
            ++m_nSeconds;
        trackRemaining = length - m_nSeconds;
        for (int i = m_nCurrent; i < r.m_nTracks; ++i)
            totalRemaining += TrackSeconds(i);
        totalRemaining -= m_nSeconds;
        for (int i = 0; i < m_nCurrent; ++i)
            position += TrackSeconds(i);
        position += m_nSeconds;
    }
    else
    {
        if (m_nSeconds < r.RecordLength)
            ++m_nSeconds;
        trackRemaining = r.RecordLength - m_nSeconds;
        totalRemaining = static_cast<long>(r.RecordLength) * (r.m_nTracks - m_nCurrent) - m_nSeconds;
        position = static_cast<long>(r.RecordLength) * m_nCurrent + m_nSeconds;
    }
    SetText(kTotalRemainingId, FormatMinutesSeconds(totalRemaining));
    SetText(kTrackRemainingId, FormatMinutesSeconds(trackRemaining));
    SetProgressPosition(static_cast<int>(position));
}

void CRecordProgressDlg::OnPlayEnded(wxCommandEvent&)
{
    if (!m_bCapturing)
        return;
    m_Timer.Stop();
    DrainInput(true);
    m_bCapturing = false;
    const bool written = CloseFile();
    CRecorder& r = *m_pRecorder;
    if (!written)
    {
        ErrorResBox(this, kCannotWrite, m_strFile);
        GoOn();
        return;
    }
    if (r.FileFormat == kTargetWAV)
    {
        FinishTrack({m_strFile, true, false});
        return;
    }
    // Every target format is made after a sound-card recording too, as after
    // digital extraction.
    const SCompressionJob job = r.CompressionJob();
    const int trackIndex = r.m_bABSpan ? -1 : RunningTrack() - 1;
    auto cd = std::make_shared<CCD>(r.GetHost().GetCurrentCD());
    const wxString file = m_strFile;
    m_Compression = std::thread(
        [this, job, file, cd, trackIndex]
        {
            auto* done = new wxThreadEvent(EVT_RECORD_SOUNDCARD_COMPRESSED);
            done->SetPayload(m_pCompressor->Compress(job, file, cd.get(), trackIndex));
            wxQueueEvent(this, done);
        });
}

void CRecordProgressDlg::OnCompressed(wxThreadEvent& event)
{
    if (m_Compression.joinable())
        m_Compression.join();
    SetText(kCompressionId, wxString());
    FinishTrack(event.GetPayload<SCompressionResult>());
}

void CRecordProgressDlg::FinishTrack(const SCompressionResult& result)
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

void CRecordProgressDlg::GoOn()
{
    CRecorder& r = *m_pRecorder;
    const int next = m_nCurrent + 1;
    if (m_bCancelled || r.m_bABSpan || next >= CRecorder::kMaxTracks || r.m_Tracks[next] <= 0)
    {
        CloseAsCancel();
        return;
    }
    StartNextTrack();
}

void CRecordProgressDlg::OnCancel(wxCommandEvent&)
{
    CloseAsCancel();
}

void CRecordProgressDlg::CloseAsCancel()
{
    m_bCancelled = true;
    m_Timer.Stop();
    if (m_pRecorder)
        m_pRecorder->m_ACMConverter.Cancel();
    if (m_Compression.joinable())
        return; // the compression's end closes the window
    if (m_bCapturing)
    {
        // An interrupted track leaves no file, as with digital extraction.
        m_bCapturing = false;
        CloseFile();
        wxRemoveFile(m_strFile);
    }
    if (!m_bEnded && IsModal())
    {
        m_bEnded = true;
        EndModal(wxID_CANCEL);
    }
}
