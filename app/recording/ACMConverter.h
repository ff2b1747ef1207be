#pragma once

// Converts a recorded PCM WAV file into a WAV file of another format: PCM of
// another rate, size or channel count, A-law, mu-law or IMA ADPCM. The target
// format is one of a fixed set, chosen once and kept in the settings as the
// bytes of its format record. The output keeps the source's "DISP" and "plst"
// chunks and has "fmt ", "fact" and "data" chunks after them.
//
// Converting is slow disc work: the caller runs Convert off the GUI thread;
// progress goes to the handler and Cancel stops it from any thread.

#include "WaveFormat.h"

#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class wxWindow;

class CACMConverter
{
public:
    // Bytes of source data converted per step.
    static constexpr std::size_t kSourceChunkSize = 100000;

    CACMConverter();
    virtual ~CACMConverter() = default;
    CACMConverter(const CACMConverter&) = delete;
    CACMConverter& operator=(const CACMConverter&) = delete;

    // The recording's format: channels = monoStereo + 1, bits = bits x 8 + 8.
    void SetSourceFormat(int samplesPerSec, int monoStereo, int bits);
    // Called with the percentage and the progress text while converting (on
    // the converting thread), and with -1 and an empty text at the end.
    void SetProgressHandler(std::function<void(int percent, const wxString& text)> handler);

    // Reads the named binary value of the "Record" key into the target
    // buffer; a missing or larger value leaves it zero.
    void LoadTargetFormat(const wxString& valueName);
    void SaveTargetFormat(const wxString& valueName) const;
    // The chooser of the fixed target formats; true when one was chosen.
    bool ChooseFormat(wxWindow* parent);
    // The format's kind, "\r\n" and its details; empty without a known format.
    wxString GetFormatDescription() const;

    // The formats a recording can be converted into.
    static std::vector<SWaveFormatEx> GetTargetFormats();
    // Puts a format into the target buffer (its extra bytes included).
    void SetTargetFormat(const SWaveFormatEx& format);
    SWaveFormatEx GetTargetFormat() const { return SWaveFormatEx::FromBytes(m_TargetFormat); }
    int GetFormatBufferSize() const { return m_cbFormat; }

    // True when the whole source was converted and written and no cancel came.
    // The source is never changed; on failure the destination is incomplete
    // or missing.
    bool Convert(const wxString& source, const wxString& destination);
    void Cancel() { m_bCancel = true; }

    std::atomic<bool> m_bCancel{false};

private:
    struct SConversion;
    bool ConvertFile(const wxString& source, const wxString& destination);
    bool ReadWaveInfo(SConversion& c, const wxString& source);
    bool EncodeData(SConversion& c, const wxString& encoded);
    bool WriteDestination(SConversion& c, const wxString& encoded, const wxString& destination);
    void ReportProgress(int percent);

    int m_nSamplesPerSec = 44100;
    int m_nMonoStereo = 1;
    int m_nBits = 1;
    int m_cbFormat;
    std::vector<std::uint8_t> m_TargetFormat;
    std::function<void(int, const wxString&)> m_Progress;
};
