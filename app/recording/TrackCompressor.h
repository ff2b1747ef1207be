#pragma once

// Turns the WAV file of a finished track into the recording's target format:
// left as WAV, written as WMA, converted to another WAV format, or encoded as
// MP3 by the encoder library or an external program; then writes the tags.
// The recorded WAV is replaced only when the compressed file exists; on any
// failure it stays and the user is told.
//
// Compressing is slow disc work: the caller runs it off the GUI thread.
// Message boxes are handed to the GUI thread; progress goes to the handler.

#include <wx/string.h>

#include <atomic>
#include <functional>

class CACMConverter;
class CCD;

// Target formats (FileFormat).
enum ERecordTargetFormat
{
    kTargetWAV = 0,
    kTargetWMA = 1,
    kTargetACM = 2,
    kTargetMP3 = 3,
};

// "ExternalCompressionType".
enum EExternalCompressionType
{
    kCompressLameLibrary = 1425,
    kCompressBladeLibrary = 1426,
    kCompressExternalProgram = 1427,
};

// What the recorder tells about the track.
struct SCompressionJob
{
    int fileFormat = kTargetWAV;
    bool writeInfos = false;
    bool abSpan = false;
    int wmaProfile = -1;
};

struct SCompressionResult
{
    // The track's file now: the compressed one, or the WAV that was kept.
    wxString file;
    // The file's path goes into the catalog track.
    bool storeInCatalog = false;
    // No further track is recorded (the WMA writer could not be opened).
    bool stopRun = false;
    // Cancel stopped the compression: nothing of the track stays (a
    // recording under its own name excepted).
    bool cancelled = false;
};

class CTrackCompressor
{
public:
    explicit CTrackCompressor(CACMConverter& converter) : m_Converter(converter) {}

    // Reads the encoder settings from the global values.
    void LoadSettings();
    // Called with the progress text (empty at the end).
    void SetProgressHandler(std::function<void(const wxString&)> handler) { m_Progress = std::move(handler); }

    // wav: the recorded track, under its own name; cd and trackIndex
    // (0-based) give the tags.
    SCompressionResult Compress(const SCompressionJob& job, const wxString& wav, const CCD* cd, int trackIndex)
    {
        return Compress(job, wav, wav, cd, trackIndex);
    }
    // work: the recorded track under a temporary name of the run's own;
    // name: the track's name, from which the compressed file's name comes.
    // The work file goes once it is compressed; when the compression fails
    // it is kept under name, or a numbered name when a file of that name
    // exists (nothing of the user's is replaced), and the message says so;
    // after Cancel the work file goes too. Every temporary file has a name
    // of the run's own.
    SCompressionResult Compress(const SCompressionJob& job, const wxString& work, const wxString& name, const CCD* cd,
                                int trackIndex);
    // Stops a running compression from any thread (within a second) and
    // every later one.
    void Cancel();
    bool IsCancelled() const { return m_bCancel; }
    // The file a track recorded under name ends up as when its compression
    // succeeds: the one a complete track may replace.
    wxString FinalName(const SCompressionJob& job, const wxString& name) const;

    // 0 on success (file is then the MP3 file), -1 on failure (the box was
    // shown) or Cancel. file: the name the MP3 file's name comes from.
    int EncodeWithEncoderDll(const wxString& work, wxString& file);
    // True when the MP3 file was written (file is then its name).
    bool EncodeWithExternalProgram(const wxString& work, wxString& file);
    void WriteMP3Tags(const wxString& file, const CCD* cd, int trackIndex);

    // The encoder settings.
    int m_nCompressionType = 0;                // as read for the external program (default 0)
    int m_nLibraryType = kCompressLameLibrary; // as read for the library (default 1425)
    wxString m_strExternalExe;
    wxString m_strBitrate = "128";
    int m_nPrivateBit = 0;
    int m_nChecksum = 0;
    int m_nCopyright = 0;
    int m_nOriginalBit = 0;
    // The encoder library's file; empty: the one the library type names.
    wxString m_strEncoderLibrary;

private:
    SCompressionResult CompressAs(const SCompressionJob& job, const wxString& work, const wxString& name, const CCD* cd,
                                  int trackIndex);
    SCompressionResult CompressWMA(const SCompressionJob& job, const wxString& work, const wxString& name,
                                   const CCD* cd, int trackIndex);
    SCompressionResult CompressACM(const wxString& work, const wxString& name);
    SCompressionResult CompressMP3(const SCompressionJob& job, const wxString& work, const wxString& name,
                                   const CCD* cd, int trackIndex);
    // The result of a failed step: the recording kept under name (see
    // KeepName). After Cancel nothing of the track stays.
    SCompressionResult Kept(const wxString& work, const wxString& name, bool storeInCatalog = false);
    // Where a failed step keeps the recording: name, or a numbered name
    // when a file of that name exists; work itself when it is name.
    static wxString KeepName(const wxString& work, const wxString& name);
    // The sentence a failure's message ends with.
    static wxString KeptNote(const wxString& work, const wxString& name);
    void ShowProgress(const wxString& text);
    // The MP3 file's name as the encoder library and an external program give it.
    static wxString LibraryMp3Name(const wxString& name);
    static wxString ProgramMp3Name(const wxString& name);

    CACMConverter& m_Converter;
    std::function<void(const wxString&)> m_Progress;
    std::atomic<bool> m_bCancel{false};
};
