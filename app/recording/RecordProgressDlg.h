#pragma once

// The run of a sound-card recording: for each track of the recorder's list
// (or the A-B span) it creates a WAV file, plays exactly the track's range
// of the CD and writes what the sound card's input delivers until the play
// ends; then the file is converted to the target format on a worker thread
// and its path goes into the track of the main view's record.
//
// The capture device's thread only signals that data came; the data is
// taken in two buffers of 100000 bytes, in turn, and written to the file on
// the GUI thread in the order it came.

#include "RecordFileNames.h"
#include "RecordProgressLayout.h"
#include "TrackCompressor.h"
#include "audio/AudioCapture.h"

#include <wx/timer.h>

#include <array>
#include <memory>
#include <set>
#include <thread>
#include <vector>

class CRecorder;
class CRiffWriter;

class CRecordProgressDlg : public CRecordProgressLayout
{
public:
    static constexpr std::size_t kBufferSize = 100000;

    explicit CRecordProgressDlg(wxWindow* parent);
    ~CRecordProgressDlg() override;

    // The sound-card branch of the recorder's run: opens the input, runs
    // the window, closes the input. 0 when the input cannot be opened.
    int Run(CRecorder& recorder);

    // The wave format of the recording: PCM, channels MonoStereo + 1,
    // SamplingRate, Bits x 8 + 8 bits.
    static std::vector<std::uint8_t> WaveFormatBytes(int samplingRate, int monoStereo, int bits);

    // Ends the run as Cancel does: the running track's file is closed as
    // it is and not named in the catalog.
    void CloseAsCancel();

private:
    bool StartNextTrack();
    void OnTimer(wxTimerEvent& event);
    void OnPlayEnded(wxCommandEvent& event);
    void OnCaptured(wxThreadEvent& event);
    void OnCompressed(wxThreadEvent& event);
    void FinishTrack(const SCompressionResult& result);
    void GoOn();
    // Takes what the input delivered into the next buffer and writes it.
    void DrainInput(bool write);
    bool CloseFile();
    void OnCancel(wxCommandEvent& event);
    int RunningTrack() const;
    long TrackSeconds(int listIndex) const;

    CRecorder* m_pRecorder = nullptr;
    audio::CAudioCapture m_Input;
    std::array<std::vector<std::uint8_t>, 2> m_Buffers;
    int m_nNextHeader = 0;
    std::unique_ptr<CRiffWriter> m_pFile;
    wxTimer m_Timer;
    std::unique_ptr<CTrackCompressor> m_pCompressor;
    std::thread m_Compression;

    int m_nCurrent = -1;
    int m_nSeconds = 0;
    wxString m_strFile;
    std::set<wxString> m_UsedNames;
    bool m_bCapturing = false;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};
