#pragma once

// The "Aufnahme läuft..." window shared by both ways of recording: the
// recording's parameters, the current track and file, the remaining times,
// a progress bar, the compression's progress text and Cancel.

#include <wx/dialog.h>

class wxGauge;
class wxStaticText;

class CRecordProgressLayout : public wxDialog
{
public:
    enum EControlId
    {
        kSamplingRateId = 1055,
        kChannelsId = 1056,
        kBitsId = 1057,
        kCurrentTrackId = 1058,
        kTotalRemainingId = 1059,
        kTrackRemainingId = 1060,
        kProgressId = 1095,
        kFileNameId = 1240,
        kCompressionId = 1305,
    };

    explicit CRecordProgressLayout(wxWindow* parent);

    // What the window shows now (tests read it).
    wxString GetText(int id) const;
    int GetProgressRange() const;
    int GetProgressPosition() const;

protected:
    void SetText(int id, const wxString& text);
    // The parameters: rate in Hz, MonoStereo (0 mono), Bits (0: 8 bits).
    void ShowParameters(int samplingRate, int monoStereo, int bits);
    void SetProgressRange(int range);
    void SetProgressPosition(int position);

private:
    wxStaticText* Static(int id) const;

    wxGauge* m_pProgress = nullptr;
};

// Minutes and seconds as "%d:%02d".
wxString FormatMinutesSeconds(long seconds);
