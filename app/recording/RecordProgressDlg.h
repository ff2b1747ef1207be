#pragma once

// The run of a sound-card recording: for each track of the recorder's list
// (or the A-B span) it creates a WAV file, plays exactly the track's range
// of the CD and writes what the sound card's input delivers until the play
// ends; then the run's shared steps (CRecordingRun) convert the file to the
// target format off the GUI thread and put its path into the track of the
// main view's record.
//
// The capture device's thread only signals that data came; the data is
// taken in two buffers of 100000 bytes, in turn, and written to the file on
// the GUI thread in the order it came.

#include "RecordFileNames.h"
#include "RecordProgressLayout.h"
#include "RecordingRun.h"
#include "audio/AudioCapture.h"

#include <wx/timer.h>

#include <array>
#include <memory>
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
    // The name of a track (of the span for the A-B span) before the run
    // claims it.
    wxString TargetName(int track) const;
    bool HasAudio(int track) const;
    bool StartNextTrack();
    void StartNextOrEnd();
    void OnTimer(wxTimerEvent& event);
    void OnPlayEnded(wxCommandEvent& event);
    void OnCaptured(wxThreadEvent& event);
    void FinishTrack(const SCompressionResult& result);
    void GoOn();
    // Removes the work file of a track that was not recorded.
    void DropWorkFile();
    // Ends and removes the file of a track still being captured.
    void DropRunningTrack();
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
    std::unique_ptr<CRecordingRun> m_pRun;
    std::vector<bool> m_AudioTracks;

    int m_nSeconds = 0;
    // The system's error number of the last file that failed to close.
    int m_nCloseError = 0;
    // The track's name and the file the capture writes.
    wxString m_strFile;
    wxString m_strWork;
    bool m_bCapturing = false;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};
