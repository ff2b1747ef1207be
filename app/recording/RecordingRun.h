#pragma once

// The steps of a recording run that digital extraction and the sound-card
// recording share, so that both progress windows drive the same logic: which
// track of the list comes next, the file each track is written to, the
// compression of a finished track off the GUI thread, the track's entry in
// the record, and Cancel, which stops all of it.
//
// A track is recorded under a temporary name of the run's own beside its
// target; a WAV target is renamed to its name when complete, and the
// compression makes any other target from it. A file that is there before
// the run is replaced only when the user said so; otherwise the track takes
// a numbered name.

#include "TrackCompressor.h"

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

class CRecorder;
class CVirtualCD;

namespace cdrom
{
struct SCdToc;
}

class CRecordingRun
{
public:
    // owner: the progress window; the compression's end reaches it.
    CRecordingRun(CRecorder& recorder, wxEvtHandler& owner);
    ~CRecordingRun();
    CRecordingRun(const CRecordingRun&) = delete;
    CRecordingRun& operator=(const CRecordingRun&) = delete;

    // Moves on to the next track of the list that hasAudio accepts (all
    // when it is empty); false when the list is done or the run cancelled.
    bool NextTrack(const std::function<bool(int track)>& hasAudio = {});
    // The running track's number; 0 before the first and after the last.
    int RunningTrack() const;
    // Its position in the list; -1 before the first.
    int Position() const { return m_nCurrent; }

    // Before the first track: removes the work files that ended runs left
    // in the target folder and, when files of the names the run writes are
    // there already, asks once whether to replace them or to keep them and
    // number the new names. nameOf gives a track's name (the span's for
    // the A-B span); false when the user chose Cancel: nothing is recorded.
    bool Prepare(const std::function<wxString(int track)>& nameOf, const std::function<bool(int track)>& hasAudio = {});
    // name made unique in the run and short enough for its folder; a name
    // whose file is there and is not to be replaced is numbered.
    wxString ClaimName(const wxString& name);
    // The file a track named name is recorded into: a new temporary file
    // beside it; empty when none could be made.
    static wxString WorkFileFor(const wxString& name);

    // Compresses the recorded work file into the target format of name on
    // a worker thread; done gets the result on the GUI thread. A WAV target
    // needs no worker: the work file takes its name, and done comes at once.
    void Compress(const wxString& work, const wxString& name, std::function<void(const SCompressionResult&)> done);
    bool IsCompressing() const { return m_Compression.joinable(); }
    // Puts the result's file into the running track of the record (never
    // for the A-B span, a failed or a cancelled compression; a compression
    // that was done as Cancel came counts as done); true when the run may
    // go on with the next track.
    bool Finish(const SCompressionResult& result);

    // Stops the compression (within a second) and every later step.
    void Cancel();
    // Cancel, and waits until the compression has stopped (a quit that
    // ends the window at once).
    void Stop();
    bool IsCancelled() const { return m_bCancelled; }

    // True when toc is the disc the player shows (same tracks, same places).
    static bool IsSameDisc(const cdrom::SCdToc& toc, CVirtualCD& disc);
    // Whether each track of the player's disc (index = number - 1) holds
    // audio; empty when its table of contents cannot be read.
    static std::vector<bool> AudioTracks(CVirtualCD& disc);

    CTrackCompressor& Compressor() { return m_Compressor; }

private:
    // A WAV target: the complete recording takes the track's name.
    SCompressionResult PlaceRecording(const wxString& work, const wxString& name);

    CRecorder& m_Recorder;
    wxEvtHandler& m_Owner;
    CTrackCompressor m_Compressor;
    std::thread m_Compression;
    // The compression's result until the window takes it; written by the
    // compression's thread before it ends, read after it was joined.
    std::optional<SCompressionResult> m_Result;
    std::set<wxString> m_UsedNames;
    // The files there before the run that the user chose to replace.
    std::set<wxString> m_Replaceable;
    int m_nCurrent = -1;
    bool m_bCancelled = false;
};
