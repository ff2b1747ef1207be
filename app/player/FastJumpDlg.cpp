/*
 * A modeless dialog for jumping within a CVirtualCD. The track slider picks a 1-based track and
 * re-ranges the position slider to that track's length in whole seconds; the position slider picks
 * seconds into the track. Every scroll step updates the labels and sets m_bMoving. Only the
 * release plays from the track start plus the chosen seconds, and it clears the flag. Follow moves
 * both sliders to the playback place while following is checked and no slider is held. Destroying
 * the window saves the check box and calls the owner's callback.
 */
#include "player/FastJumpDlg.h"

#include "Config.h"
#include "Misc.h"
#include "VirtualCD.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace
{
constexpr int kTickSeconds = 60;
}

CFastJumpDlg::~CFastJumpDlg()
{
    // The follow choice is saved only if Create got as far as making the check box.
    if (m_pFollow)
        CConfig::WriteGlobalRegistryKeyInt(kFollowSetting, m_pFollow->GetValue() ? 1 : 0);
    if (m_OnClosed)
        m_OnClosed();
}

bool CFastJumpDlg::Create(wxWindow* parent, CVirtualCD& cd, std::function<void()> onClosed)
{
    if (!wxDialog::Create(parent, wxID_ANY, "Schnelles Springen"))
        return false;
    m_pCD = &cd;
    m_OnClosed = std::move(onClosed);
    m_bMoving = false;
    // At least one track, so an empty CD still gives the slider a valid range.
    const int tracks = std::max(1, cd.GetNumberOfTracks());

    auto* grid = new wxFlexGridSizer(4, 6, 6);
    grid->AddGrowableCol(2);
    auto addRow = [&](const char* label, int lowId, const wxString& low, wxSlider* slider, int highId,
                      const wxString& high) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(this, lowId, low), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(slider, 1, wxEXPAND);
        grid->Add(new wxStaticText(this, highId, high), 0, wxALIGN_CENTER_VERTICAL);
    };
    // The slider is created with a range of at least two values and then set to the real count,
    // which for a single track is 1 to 1.
    m_pTrackSlider = new wxSlider(this, kTrackSlider, 1, 1, std::max(2, tracks), wxDefaultPosition, wxSize(280, -1));
    m_pTrackSlider->SetRange(1, tracks);
    // Holds 0 to 1 until SetTrackRange gives it the first track's length.
    m_pPositionSlider = new wxSlider(this, kPositionSlider, 0, 0, 1, wxDefaultPosition, wxSize(280, -1),
                                     wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    addRow("Lied:", kLowestTrack, "1", m_pTrackSlider, kTrackCount, wxString::Format("%d", tracks));
    addRow("Position:", kLowestPosition, "00:00", m_pPositionSlider, kTrackLength, wxString());
    auto* now = new wxBoxSizer(wxHORIZONTAL);
    now->Add(new wxStaticText(this, kTrackNumber, "1", wxDefaultPosition, wxSize(40, -1)));
    now->Add(new wxStaticText(this, kPositionText, "00:00", wxDefaultPosition, wxSize(60, -1)), 0, wxLEFT, 8);
    m_pFollow = new wxCheckBox(this, kFollow, wxString::FromUTF8("Position mitführen"));
    m_pFollow->SetValue(CConfig::ReadGlobalRegistryKeyInt(kFollowSetting, 0) != 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(now, 0, wxLEFT | wxRIGHT, 10);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_pFollow, 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")));
    top->Add(bottom, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    SetTrackRange(1);

    for (int id : {int(kTrackSlider), int(kPositionSlider)})
    {
        // Intermediate scroll events only update the labels and mark the slider as held.
        for (auto type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK})
            Bind(type, [this, id](wxScrollEvent&) { OnSliderMoved(id == kTrackSlider, false); }, id);
        // The release plays from the chosen place.
        Bind(wxEVT_SCROLL_CHANGED, [this, id](wxScrollEvent&) { OnSliderMoved(id == kTrackSlider, true); }, id);
    }
    // Modeless: closing destroys the window.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    // Closing from the frame also destroys, so the destructor always saves the setting and calls
    // onClosed.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    return true;
}

bool CFastJumpDlg::IsFollowing() const
{
    return m_pFollow && m_pFollow->GetValue();
}

void CFastJumpDlg::SetTrackRange(int track)
{
    // The slider's track is 1-based and the CD's is 0-based. A length of 205700 ms gives a range
    // of 0 to 205 and the label Long2Time(205000).
    const long seconds = static_cast<long>(m_pCD->GetTrackLengthMS(track - 1) / 1000);
    // A slider needs two values; a track shorter than a second still gets one.
    m_pPositionSlider->SetRange(0, static_cast<int>(std::max(1L, seconds)));
    m_pPositionSlider->SetTickFreq(kTickSeconds);
    FindWindow(kTrackNumber)->SetLabel(wxString::Format("%d", track));
    FindWindow(kTrackLength)->SetLabel(CMisc::Long2Time(seconds * 1000));
}

void CFastJumpDlg::ShowPosition()
{
    FindWindow(kPositionText)->SetLabel(CMisc::Long2Time(m_pPositionSlider->GetValue() * 1000L));
}

void CFastJumpDlg::OnSliderMoved(bool trackSlider, bool ended)
{
    // The track slider's value is read in both cases, because the play position below needs the
    // track.
    const int track = m_pTrackSlider->GetValue();
    if (trackSlider)
        SetTrackRange(track);
    else
        ShowPosition();
    m_bMoving = true;
    if (!ended)
        return;
    // For example, a track starting at 400000 ms with the position slider at 30 plays from 430000
    // ms.
    const long from = static_cast<long>(m_pCD->GetTrackStartPositionMS(track - 1)) +
                      m_pPositionSlider->GetValue() * 1000L;
    m_pCD->Play(from, 0, nullptr, false);
    m_bMoving = false;
}

void CFastJumpDlg::Follow(int track, long seconds)
{
    // While the user holds a slider, the playback must not move it away.
    if (!IsFollowing() || m_bMoving)
        return;
    // The incoming track is 0-based; the slider's is 1-based.
    m_pTrackSlider->SetValue(track + 1);
    SetTrackRange(track + 1);
    m_pPositionSlider->SetValue(static_cast<int>(seconds));
    ShowPosition();
}
