#pragma once

// One recording job: the settings of the "Record" key, the list of tracks
// to record, and the run, either digital extraction from the disc or a
// recording of the sound card's input while the CD plays. The main view's
// record command makes one on its stack (RunRecordCommand); every recorded
// track's file path goes into the view's current record.

#include "ACMConverter.h"
#include "TrackCompressor.h"

#include <wx/string.h>

#include <array>
#include <vector>

class IRecorderHost;

class CRecorder
{
public:
    // At most this many tracks, the list ends with a 0 after them.
    static constexpr int kMaxTracks = 198;
    // Record types (RecordType): anything but 0 records through the sound card.
    static constexpr int kRecordDigital = 0;
    static constexpr int kRecordSoundCard = 1;
    // What the wizard's second page chose.
    enum EWhat
    {
        kWholeCD = 0,
        kSingleTracks = 1,
        kABSpan = 2,
    };

    explicit CRecorder(IRecorderHost& host);

    void LoadSettings();
    void SaveSettings() const;
    // Runs the recording wizard on the settings; 1 when it ended with Finish.
    int RunSettingsSheet();
    // Runs the job; 1 after a run, 0 when the sound card cannot be opened.
    int Record();
    // What a recorded track's file is made into, from the run's settings.
    SCompressionJob CompressionJob() const;

    // The main view's record command: refusals, wizard, run, panel.
    static void RunRecordCommand(IRecorderHost& host);

    // The track numbers of a text of numbers separated by ",; " (empty
    // pieces skipped); false when a piece is not a number from 1 to
    // trackCount or (with limitCount) there are more than kMaxTracks of them.
    static bool ParseTrackText(const wxString& text, int trackCount, std::vector<int>* tracks = nullptr,
                               bool limitCount = true);
    // Fills the track list for what the wizard chose.
    void BuildTrackList(int what, const wxString& trackText);
    // Sets the track list (at most kMaxTracks; the rest is not taken).
    void SetTracks(const std::vector<int>& tracks);
    std::vector<int> GetTracks() const;

    IRecorderHost& GetHost() { return m_Host; }

    // Settings, as the "Record" key holds them.
    int RecordFilesWithArtist = 1;
    int WMASelectedFormat = -1;
    int WriteInfos = 0;
    int SpinUpWaitTimeSec = 0;
    int SpinUpDrive = 0; // 0 never, 1 before the first track, 2 before each
    int m_nDrive = 0;    // 0-based index into the drive list
    int CopyMode = 0;
    CACMConverter m_ACMConverter;
    int RecordType = kRecordDigital;
    int MonoStereo = 0;
    int Bits = 0;
    int SamplingRate = 11025;
    std::array<int, kMaxTracks + 1> m_Tracks{};
    int m_nTracks = 0;
    bool m_bABSpan = false;
    int FileFormat = 0;
    int MP3Bitrate = 128;
    int FilenamesTrackNumber = 0;
    wxString RecordPath;
    wxString RecordPrefix;
    int RecordStart = -1;  // seconds; -1 centred on the track's middle
    int RecordLength = -1; // seconds; -1 whole tracks

private:
    int RecordThroughSoundCard();

    IRecorderHost& m_Host;
};
