#pragma once

// The run of a digital extraction: copies each track of the recorder's list
// (or the A-B span) from the disc through the extraction engine and shows
// its progress and remaining times; the run's shared steps (naming,
// compression, the record, Cancel) are CRecordingRun's. The window stays
// responsive throughout; Cancel stops the copy, keeps the tracks already
// done and leaves no partial file. Before the first copy the disc in the
// extraction drive must be the CD being recorded.

#include "RecordFileNames.h"
#include "RecordProgressLayout.h"
#include "RecordingRun.h"

#include <wx/timer.h>

#include <memory>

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
    // Selects the extraction drive; true when it holds the CD being
    // recorded, or the user took the player's drive, which does.
    bool SelectDriveWithDisc();
    // The drive's device, or its number for one no longer listed.
    wxString DriveName(int drive) const;
    // True when a copy (or the spin-up before it) was started.
    bool StartNextTrack();
    bool StartCopy();
    void SpinUp(int track, long startMS);
    void EndSpinUp();
    void OnSpinUpTimer(wxTimerEvent& event);
    void OnCopyProgress(wxThreadEvent& event);
    void OnTrackCopied(wxThreadEvent& event);
    void OnCopyError(wxThreadEvent& event);
    void FinishTrack(const SCompressionResult& result);
    void GoOn();
    // Removes the work file of a track that was not copied.
    void DropWorkFile();
    void OnCancel(wxCommandEvent& event);
    SRecordNaming Naming() const;
    // The name of a track (of the span for the A-B span) before the run
    // claims it.
    wxString TargetName(int track) const;
    bool HasAudio(int track) const;

    CRecorder* m_pRecorder;
    std::unique_ptr<CACD> m_pControl;
    std::unique_ptr<CACD> m_pSpinUp;
    wxString m_strSpinUpFile;
    wxTimer m_SpinUpTimer;
    CRecordingRun m_Run;

    int m_nProgressBase = 0;
    long m_nTrackLengthMS = 0;
    // The track's name (after compression: the final file) and the file
    // the copy writes.
    wxString m_strFile;
    wxString m_strWork;
    // The copy the spin-up waits for.
    struct SPendingCopy
    {
        int track = 0;
        long startMS = 0;
        long lengthMS = 0; // 0: the whole track
    } m_Pending;
    bool m_bCancelled = false;
    bool m_bEnded = false;
};
