#pragma once

// The run of a digital extraction: copies each track of the recorder's list
// (or the A-B span) from the disc through the extraction engine, shows its
// progress and remaining times, has each finished copy compressed to the
// target format on a worker thread and puts the final file's path into the
// track of the main view's record. The window stays responsive throughout;
// Cancel stops the copy, keeps the tracks already done and leaves no
// partial file.

#include "RecordFileNames.h"
#include "RecordProgressLayout.h"
#include "TrackCompressor.h"

#include <wx/timer.h>

#include <memory>
#include <set>
#include <thread>

class CACD;
class CRecorder;
class wxThreadEvent;

class CRecordDirectProgressDlg : public CRecordProgressLayout
{
public:
    // The engines' ids: the copy, and the throw-away read that spins the drive up.
    static constexpr int kControlId = 1;
    static constexpr int kSpinUpId = 3;

    CRecordDirectProgressDlg(CRecorder* recorder, wxWindow* parent);
    ~CRecordDirectProgressDlg() override;

    // Starts the run once the window is up.
    int ShowModal() override;

    // Ends the run as Cancel does (also the end of a complete run).
    void CloseAsCancel();

private:
    void Start();
    // True when a copy (or the spin-up before it) was started.
    bool StartNextTrack();
    bool StartCopy();
    void SpinUp(int track, long startMS);
    void EndSpinUp();
    void OnSpinUpTimer(wxTimerEvent& event);
    void OnCopyProgress(wxThreadEvent& event);
    void OnTrackCopied(wxThreadEvent& event);
    void OnCopyError(wxThreadEvent& event);
    void OnCompressed(wxThreadEvent& event);
    void FinishTrack(const SCompressionResult& result);
    void GoOn();
    void OnCancel(wxCommandEvent& event);
    int RunningTrack() const;
    SRecordNaming Naming() const;

    CRecorder* m_pRecorder;
    std::unique_ptr<CACD> m_pControl;
    std::unique_ptr<CACD> m_pSpinUp;
    wxString m_strSpinUpFile;
    wxTimer m_SpinUpTimer;
    CTrackCompressor m_Compressor;
    std::thread m_Compression;

    int m_nProgressBase = 0;
    long m_nTrackLengthMS = 0;
    wxString m_strFile;
    int m_nStarted = 0;
    // The copy the spin-up waits for.
    struct SPendingCopy
    {
        int track = 0;
        long startMS = 0;
        long lengthMS = 0; // 0: the whole track
    } m_Pending;
    std::set<wxString> m_UsedNames;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};
