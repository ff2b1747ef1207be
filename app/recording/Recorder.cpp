/*
 * Holds one recording job's settings and track list, and carries it from the record command to the
 * run. RunRecordCommand refuses the command when there is no disc or when a window holds the
 * signal capture. Otherwise it stores the panel, runs the settings wizard and, after Finish,
 * records with the host's recording flag set. Settings move between members and the "Record"
 * registry key through two tables of member pointers placed around the two text values, so loading
 * and saving walk the same order. The track list is a fixed array ended by a 0, filled by
 * BuildTrackList from the wizard's choice.
 */
#include "Recorder.h"

#include "AppServices.h"
#include "Config.h"
#include "MessageBoxes.h"
#include "RecordDirectProgressDlg.h"
#include "RecordProgressDlg.h"
#include "RecordSheet.h"
#include "RecorderHost.h"
#include "VirtualCD.h"
#include "registry/Registry.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace
{
constexpr unsigned kNoCD = 457;
constexpr unsigned kSignalActive = 358;
const char* const kLastDAEDrive = "LastDAEDrive";

wxString RecordKeyPath()
{
    return wxString(CConfig::kProductKey) + "\\Record";
}

wxString DefaultRecordPath()
{
    IAppServices* services = GetAppServices();
    return services ? services->GetConfig().m_DefaultRecordPath : wxString();
}

// One integer setting: its value name under the key, the CRecorder member it maps to, and the
// value used when the key lacks it.
struct SIntValue
{
    const char* name;
    int CRecorder::*member;
    int def;
};

// In the order they are written.
const SIntValue kIntValues[] = {
    {"RecordType", &CRecorder::RecordType, CRecorder::kRecordDigital},
    {"SamplingRate", &CRecorder::SamplingRate, 11025},
    {"MonoStereo", &CRecorder::MonoStereo, 0},
    {"Bits", &CRecorder::Bits, 0},
    {"FileFormat", &CRecorder::FileFormat, 0},
    {"MP3Bitrate", &CRecorder::MP3Bitrate, 128},
};
// The integers read and written after RecordPath and RecordPrefix.
const SIntValue kIntValuesAfterTexts[] = {
    {"RecordLength", &CRecorder::RecordLength, -1},
    {"RecordStart", &CRecorder::RecordStart, -1},
    {"FilenamesTrackNumber", &CRecorder::FilenamesTrackNumber, 0},
    {"RecordFilesWithArtist", &CRecorder::RecordFilesWithArtist, 1},
    {"WriteInfos", &CRecorder::WriteInfos, 0},
    {"WMASelectedFormat", &CRecorder::WMASelectedFormat, -1},
    {"CopyMode", &CRecorder::CopyMode, 0},
    {"SpinUpDrive", &CRecorder::SpinUpDrive, 0},
    {"SpinUpWaitTimeSec", &CRecorder::SpinUpWaitTimeSec, 0},
};
} // namespace

CRecorder::CRecorder(IRecorderHost& host) : m_Host(host)
{
    // A remembered drive wins. With none (the default -1, or any negative value) the drive comes
    // from the player's virtual CD.
    m_nDrive = CConfig::ReadGlobalRegistryKeyInt(kLastDAEDrive, -1);
    if (m_nDrive < 0)
        m_nDrive = host.GetVirtualCD().GetDeviceNumber();
}

void CRecorder::LoadSettings()
{
    reg::CRegistryKey key;
    key.Create(RecordKeyPath());
    // Each value is stored through its member pointer, and a missing value takes the table's
    // default; SamplingRate, for example, falls back to 11025.
    for (const SIntValue& value : kIntValues)
        this->*value.member = static_cast<int>(CConfig::RegQueryInt(key, value.name, value.def));
    RecordPath = CConfig::RegQueryString(key, "RecordPath", DefaultRecordPath());
    RecordPrefix = CConfig::RegQueryString(key, "RecordPrefix", "");
    for (const SIntValue& value : kIntValuesAfterTexts)
        this->*value.member = static_cast<int>(CConfig::RegQueryInt(key, value.name, value.def));
}

void CRecorder::SaveSettings() const
{
    reg::CRegistryKey key;
    // Without the key, nothing at all is saved.
    if (!key.Create(RecordKeyPath()))
        return;
    // Negative settings such as RecordStart -1 are stored as their unsigned 32-bit pattern, -1 as
    // 0xFFFFFFFF.
    for (const SIntValue& value : kIntValues)
        key.SetDWord(value.name, static_cast<std::uint32_t>(this->*value.member));
    key.SetString("RecordPath", RecordPath);
    key.SetString("RecordPrefix", RecordPrefix);
    for (const SIntValue& value : kIntValuesAfterTexts)
        key.SetDWord(value.name, static_cast<std::uint32_t>(this->*value.member));
}

bool CRecorder::ParseTrackText(const wxString& text, int trackCount, std::vector<int>* tracks, bool limitCount)
{
    std::vector<int> numbers;
    // wxTOKEN_STRTOK merges runs of delimiters, so "1,,3" and "1; 3" both give 1 and 3. An empty
    // text gives an empty list, which passes as valid.
    wxStringTokenizer pieces(text, ",; ", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens())
    {
        long number = 0;
        // One bad piece rejects the whole text. With 12 tracks, "3 13" fails at 13, and "0" or
        // "3x" fail as well.
        if (!pieces.GetNextToken().ToLong(&number) || number < 1 || number > trackCount)
            return false;
        numbers.push_back(static_cast<int>(number));
    }
    // The count limit is checked only after every piece has parsed. With limitCount false, a
    // longer list passes here and SetTracks cuts it later.
    if (limitCount && numbers.size() > static_cast<std::size_t>(kMaxTracks))
        return false;
    // tracks may be null when the text only needs to be validated; on failure it is left
    // untouched.
    if (tracks)
        *tracks = std::move(numbers);
    return true;
}

void CRecorder::SetTracks(const std::vector<int>& tracks)
{
    // Zeroing first clears any longer earlier list. The array has one slot more than kMaxTracks,
    // so the entry after the last track is always 0, the end mark that NextTrack and Prepare stop
    // at.
    m_Tracks.fill(0);
    // Entries beyond kMaxTracks are dropped: 200 given tracks keep the first 198.
    m_nTracks = static_cast<int>(std::min<std::size_t>(tracks.size(), kMaxTracks));
    std::copy_n(tracks.begin(), m_nTracks, m_Tracks.begin());
}

std::vector<int> CRecorder::GetTracks() const
{
    return std::vector<int>(m_Tracks.begin(), m_Tracks.begin() + m_nTracks);
}

void CRecorder::BuildTrackList(int what, const wxString& trackText)
{
    // The A-B span, and any value of what other than the three choices, leaves the list empty.
    m_bABSpan = what == kABSpan;
    std::vector<int> tracks;
    if (what == kWholeCD)
    {
        // For the whole CD, every number from 1 to the disc's track count is taken, so a 12-track
        // disc gives 1 to 12; data tracks are filtered out later through hasAudio.
        const int count = m_Host.GetVirtualCD().GetNumberOfTracks();
        for (int n = 1; n <= count; ++n)
            tracks.push_back(n);
    }
    else if (what == kSingleTracks)
    {
        // The page refused bad numbers; whatever is a number is taken.
        wxStringTokenizer pieces(trackText, ",; ", wxTOKEN_STRTOK);
        while (pieces.HasMoreTokens())
        {
            long number = 0;
            // There is no range check here, and a piece that does not parse is skipped: "2;x;5"
            // gives 2 and 5.
            if (pieces.GetNextToken().ToLong(&number))
                tracks.push_back(static_cast<int>(number));
        }
    }
    SetTracks(tracks);
}

int CRecorder::Record()
{
    // The player keeps running for the A-B span; every other run stops it first.
    if (!m_bABSpan)
        m_Host.StopCD();
    // Only kRecordDigital extracts from the disc, and that path reports 1 whatever the dialog did.
    // Any other type records through the sound card.
    if (RecordType == kRecordDigital)
    {
        CRecordDirectProgressDlg dialog(this, m_Host.GetRecorderWindow());
        dialog.ShowModal();
        return 1;
    }
    return RecordThroughSoundCard();
}


SCompressionJob CRecorder::CompressionJob() const
{
    SCompressionJob job;
    job.fileFormat = FileFormat;
    job.writeInfos = WriteInfos != 0;
    job.abSpan = m_bABSpan;
    job.wmaProfile = WMASelectedFormat;
    return job;
}

int CRecorder::RunSettingsSheet()
{
    // Settings are reloaded from the registry first, so the wizard starts from the last saved
    // values rather than from unsaved edits.
    LoadSettings();
    CRecordSheet sheet(m_Host.GetRecorderWindow(), *this);
    sheet.FillFromRecorder();
    int result = sheet.RunWizard() ? 1 : 0;
    // The sheet's values are copied back even after Cancel; only saving to the registry depends on
    // Finish.
    sheet.CopyToRecorder();
    // A non-empty folder gets a trailing slash so that file names can be appended directly:
    // "/music" becomes "/music/".
    if (!RecordPath.empty() && !RecordPath.EndsWith("/"))
        RecordPath += "/";
    if (result == 1)
        SaveSettings();
    // The track list is rebuilt whatever the wizard's outcome.
    BuildTrackList(sheet.GetWhat(), sheet.GetTrackText());
    return result;
}

int CRecorder::RecordThroughSoundCard()
{
    CRecordProgressDlg dialog(m_Host.GetRecorderWindow());
    const int result = dialog.Run(*this);
    // The player is stopped after the sound-card run, whatever its result.
    m_Host.StopCD();
    return result;
}

void CRecorder::RunRecordCommand(IRecorderHost& host)
{
    // One recorder per command; it lives only for this call.
    CRecorder recorder(host);
    if (!host.IsCDPresent())
    {
        MessageResBox(kNoCD, wxOK | wxICON_INFORMATION);
        return;
    }
    if (host.GetSignalCaptureCount() > 0)
    {
        MessageResBox(kSignalActive, wxOK | wxICON_INFORMATION);
        return;
    }
    // The panel's edits go into the record before the wizard. ShowCDData later puts the record,
    // with any new file paths, back into the panel, even after Cancel.
    host.StoreCDData();
    if (recorder.RunSettingsSheet() == 1)
    {
        // The flag brackets the run so that the view's timers rest while it lasts.
        host.SetRecording(true);
        recorder.Record();
        host.SetRecording(false);
    }
    host.ShowCDData();
}
