/*
 * Builds the progress window that both ways of recording share, and gives access to its controls
 * only through their ids. The labels are plain static texts, found by id with FindWindow and
 * updated through SetText. The gauge is kept directly and only moves within its range.
 */
#include "RecordProgressLayout.h"

#include "MessageBoxes.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
constexpr unsigned kMono = 305;
constexpr unsigned kStereo = 306;
} // namespace

// Negative values show as 0:00, and 125 seconds gives "2:05"; minutes do not roll over into hours.
wxString FormatMinutesSeconds(long seconds)
{
    if (seconds < 0)
        seconds = 0;
    return wxString::Format("%ld:%02ld", seconds / 60, seconds % 60);
}

CRecordProgressLayout::CRecordProgressLayout(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Aufnahme läuft..."))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Aufnahme-Parameter");
    // Two columns: a fixed label, then an empty value text whose id the setters use.
    auto* parameters = new wxFlexGridSizer(2, wxSize(12, 4));
    const struct
    {
        const char* label;
        int id;
    } kParameterRows[] = {{"Sampling-Rate:", kSamplingRateId}, {"Kanäle:", kChannelsId},
                          {"Bits pro sample:", kBitsId}};
    for (const auto& row : kParameterRows)
    {
        parameters->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString::FromUTF8(row.label)));
        parameters->Add(new wxStaticText(box->GetStaticBox(), row.id, wxString()));
    }
    box->Add(parameters, 0, wxALL, 4);
    top->Add(box, 0, wxEXPAND | wxALL, 8);

    auto* rows = new wxFlexGridSizer(2, wxSize(12, 6));
    rows->AddGrowableCol(1);
    const struct
    {
        const char* label;
        int id;
    } kRows[] = {{"Aktuelles Lied:", kCurrentTrackId},
                 {"Dateiname:", kFileNameId},
                 {"Restzeit Lied:", kTrackRemainingId},
                 {"Restzeit Gesamt:", kTotalRemainingId}};
    for (const auto& row : kRows)
    {
        rows->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(row.label)));
        // A fixed width with middle ellipsis keeps long file paths from resizing the window.
        rows->Add(new wxStaticText(this, row.id, wxString(), wxDefaultPosition, wxSize(380, -1),
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE),
                  1, wxEXPAND);
    }
    top->Add(rows, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_pProgress = new wxGauge(this, kProgressId, 100, wxDefaultPosition, wxSize(-1, 18));
    top->Add(m_pProgress, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, kCompressionId, wxString(), wxDefaultPosition, wxSize(380, -1),
                              wxST_NO_AUTORESIZE),
             0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxButton(this, wxID_CANCEL, "Abbrechen"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}

wxStaticText* CRecordProgressLayout::Static(int id) const
{
    // Null when no child has the id or the child with that id is not a static text; every caller
    // checks for this.
    return dynamic_cast<wxStaticText*>(FindWindow(id));
}

wxString CRecordProgressLayout::GetText(int id) const
{
    wxStaticText* text = Static(id);
    return text ? text->GetLabel() : wxString();
}

void CRecordProgressLayout::SetText(int id, const wxString& text)
{
    wxStaticText* control = Static(id);
    // SetLabel is skipped when the text is unchanged, which matters because the timer sets the
    // same labels every second.
    if (control && control->GetLabel() != text)
        control->SetLabel(text);
}

void CRecordProgressLayout::ShowParameters(int samplingRate, int monoStereo, int bits)
{
    SetText(kSamplingRateId, wxString::Format("%d", samplingRate));
    // Any value other than 0 shows the stereo string.
    SetText(kChannelsId, get_string(monoStereo == 0 ? kMono : kStereo));
    SetText(kBitsId, bits ? "16" : "8");
}

int CRecordProgressLayout::GetProgressRange() const
{
    return m_pProgress->GetRange();
}

int CRecordProgressLayout::GetProgressPosition() const
{
    return m_pProgress->GetValue();
}

void CRecordProgressLayout::SetProgressRange(int range)
{
    // The range never drops below 1, and a new range puts the bar back to 0.
    m_pProgress->SetRange(std::max(range, 1));
    m_pProgress->SetValue(0);
}

void CRecordProgressLayout::SetProgressPosition(int position)
{
    // Values outside the range are clamped, so a count that runs over the range just shows a full
    // bar.
    m_pProgress->SetValue(std::clamp(position, 0, m_pProgress->GetRange()));
}
