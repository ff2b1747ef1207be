/*
 * Lays out the volume panel in dialog units, keeps its two vertical sliders in step with the
 * program's volume object, and hosts a CVolumeFader. A slider position is the level inverted
 * (position = 255 - level), so the top of a slider is loudest. A fade button starts the fader with
 * the duration and delay taken from the configuration. The fader then calls back through the
 * IVolumeFadeHost methods to move the sliders, run the two timers and set volumes, and each timer
 * event is handed back to it by id. While a fade runs, UpdateButtons disables the sliders and the
 * fade and settings buttons.
 */
#include "player/VolumeDlg.h"

#include "AppServices.h"
#include "Config.h"
#include "player/Volume.h"
#include "player/VolumeOptionsDlg.h"
#include "ui/Utf8Text.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace
{
const char* const kFullViewValue = "ShowFullVolumeDlg";
constexpr int kSilent = CVolumeFader::kSilent;
// Index 0 is CD and index 1 is line-in, matching m_pSliders and the fader's CDSlider and
// LineInSlider.
constexpr int kSources[2] = {1, 2}; // CD audio, line input
constexpr int kFadeButtons[] = {CVolumeDlg::IDC_CD_FADE_IN, CVolumeDlg::IDC_CD_FADE_OUT, CVolumeDlg::IDC_LINEIN_FADE_IN,
                                CVolumeDlg::IDC_LINEIN_FADE_OUT, CVolumeDlg::IDC_CROSS_FADE};

// Any id other than the four single-source buttons maps to the cross-fade, so only ids from
// kFadeButtons may reach this function.
int FadeTypeOf(int button)
{
    switch (button)
    {
    case CVolumeDlg::IDC_CD_FADE_IN:
        return CVolumeFader::FadeInCD;
    case CVolumeDlg::IDC_CD_FADE_OUT:
        return CVolumeFader::FadeOutCD;
    case CVolumeDlg::IDC_LINEIN_FADE_IN:
        return CVolumeFader::FadeInLineIn;
    case CVolumeDlg::IDC_LINEIN_FADE_OUT:
        return CVolumeFader::FadeOutLineIn;
    default:
        return CVolumeFader::CrossFade;
    }
}

// Returns null while no application services exist; callers then fall back to defaults or do
// nothing.
CConfig* AppConfig()
{
    IAppServices* services = GetAppServices();
    return services ? &services->GetConfig() : nullptr;
}
} // namespace

// Each timer gets its ETimer value as its id, which is how OnTimer tells the fader which timer
// fired.
CVolumeDlg::CVolumeDlg(wxWindow* parent)
    : wxPanel(parent, IDD), m_stepTimer(this, StepTimer), m_delayTimer(this, DelayTimer)
{
    CreateControls();
    Bind(wxEVT_SLIDER, &CVolumeDlg::OnSlider, this);
    for (int button : kFadeButtons)
        Bind(wxEVT_BUTTON, &CVolumeDlg::OnFade, this, button);
    Bind(wxEVT_BUTTON, &CVolumeDlg::OnSettings, this, IDC_SETTINGS);
    Bind(wxEVT_BUTTON, &CVolumeDlg::OnView, this, IDC_VIEW);
    // Bound without an id, so this one handler takes the events of both timers.
    Bind(wxEVT_TIMER, &CVolumeDlg::OnTimer, this);
    // CreateControls leaves the sliders at silent (255); the real volumes replace that here.
    ReadVolumes();
}

CVolumeDlg::~CVolumeDlg()
{
    // Stops both timers so that no further tick is delivered while the panel is being destroyed.
    m_stepTimer.Stop();
    m_delayTimer.Stop();
}

void CVolumeDlg::SaveView() const
{
    CConfig::WriteGlobalRegistryKeyInt(kFullViewValue, m_bFullView ? 1 : 0);
}

void CVolumeDlg::CreateControls()
{
    // Laid out in dialog units, 96 by 175.
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    new wxStaticText(this, wxID_ANY, "CD", at(8, 4), size(36, 8), wxALIGN_CENTRE_HORIZONTAL);
    new wxStaticText(this, wxID_ANY, "Line-In", at(52, 4), size(36, 8), wxALIGN_CENTRE_HORIZONTAL);
    const int sliderIds[2] = {IDC_CD_SLIDER, IDC_LINEIN_SLIDER};
    const int sliderX[2] = {12, 56};
    for (int i = 0; i < 2; ++i)
    {
        // The range is 0..255 and the start position is 255, which is silent until ReadVolumes
        // runs; ticks are drawn every 32 positions.
        m_pSliders[i] = new wxSlider(this, sliderIds[i], kSilent, 0, kSilent, at(sliderX[i], 14), size(28, 95),
                                     wxSL_VERTICAL | wxSL_AUTOTICKS);
        m_pSliders[i]->SetTickFreq(32);
    }
    new wxStaticLine(this, wxID_ANY, at(47, 4), size(1, 106), wxLI_VERTICAL);
    m_pViewButton = new wxButton(this, IDC_VIEW, "<", at(84, 98), size(10, 11), wxBU_EXACTFIT);
    new wxButton(this, IDC_CD_FADE_IN, "Einblenden", at(4, 114), size(42, 14));
    new wxButton(this, IDC_CD_FADE_OUT, "Ausblenden", at(4, 130), size(42, 14));
    new wxButton(this, IDC_LINEIN_FADE_IN, "Einblenden", at(50, 114), size(42, 14));
    new wxButton(this, IDC_LINEIN_FADE_OUT, "Ausblenden", at(50, 130), size(42, 14));
    new wxButton(this, IDC_CROSS_FADE, U("Überblenden"), at(4, 146), size(88, 13));
    new wxButton(this, IDC_SETTINGS, "Einstellungen...", at(4, 160), size(88, 13));
    // Kept so that SetFullView can restore the full height after the compact view.
    m_fullSize = size(96, 175);
    SetSize(m_fullSize);
}

void CVolumeDlg::ReadVolumes()
{
    for (int i = 0; i < 2; ++i)
    {
        int level = 0;
        GetAppVolume().GetVolume(kSources[i], &level);
        // A level of 200 puts the slider at 55; a failed read leaves the level at 0, which puts
        // the slider at 255.
        m_pSliders[i]->SetValue(kSilent - level);
    }
}

void CVolumeDlg::SetFullView(bool full)
{
    m_bFullView = full;
    m_pViewButton->SetLabel(full ? "<" : ">");
    wxWindow* frame = wxGetTopLevelParent(this);
    // Without a separate top-level frame nothing is resized, but the label and the flag still
    // change.
    if (!frame || frame == this)
        return;
    int height = 0;
    // The full client size is converted to an outer window size, because SetSize below takes an
    // outer size.
    if (full)
        height = frame->ClientToWindowSize(m_fullSize).y;
    else
    {
        // Down to the top of the first fade buttons: the sliders only.
        wxWindow* firstButton = FindWindow(IDC_CD_FADE_IN);
        // The height is measured on screen from the frame's outer top, so the title bar is
        // included and the result is an outer height like that of the full view.
        height = firstButton->GetScreenPosition().y - frame->GetScreenPosition().y;
    }
    // The compact view hides what lies below the sliders.
    for (int button : kFadeButtons)
        FindWindow(button)->Show(full);
    FindWindow(IDC_SETTINGS)->Show(full);
    // The frame takes that size and no other.
    const wxSize size(frame->GetSize().x, height);
    // Setting the minimum and maximum to the same size stops the user resizing the frame despite
    // its resize border.
    frame->SetSizeHints(size, size);
    frame->SetSize(size);
}

void CVolumeDlg::OnSlider(wxCommandEvent& event)
{
    // Only the two sliders send wxEVT_SLIDER here, so any id other than the CD slider's is taken
    // as line-in.
    const int slider = event.GetId() == IDC_CD_SLIDER ? 0 : 1;
    // A slider position of 55 sets a level of 200.
    GetAppVolume().SetVolume(kSources[slider], kSilent - m_pSliders[slider]->GetValue());
    event.Skip();
}

void CVolumeDlg::OnFade(wxCommandEvent& event)
{
    const CConfig* config = AppConfig();
    // Without a configuration, the fade runs for 5 seconds with a 2-second delay.
    const int speed = config ? config->m_VolumeFadeSpeed : 5;
    const int wait = config ? config->m_VolumeFadeWait : 2;
    // Start ignores the request if a fade is already running.
    m_fader.Start(FadeTypeOf(event.GetId()), speed, wait);
}

void CVolumeDlg::OnSettings(wxCommandEvent&)
{
    CConfig* config = AppConfig();
    if (!config)
        return;
    // The dialog stores both values as global settings on OK; the configuration's copies are
    // updated below so that the next fade uses them.
    CVolumeOptionsDlg dialog(this);
    dialog.m_nDuration = config->m_VolumeFadeSpeed;
    dialog.m_nDelay = config->m_VolumeFadeWait;
    if (dialog.ShowModal() != wxID_OK)
        return;
    config->m_VolumeFadeSpeed = dialog.m_nDuration;
    config->m_VolumeFadeWait = dialog.m_nDelay;
}

void CVolumeDlg::OnView(wxCommandEvent&)
{
    SetFullView(!m_bFullView);
}

void CVolumeDlg::OnTimer(wxTimerEvent& event)
{
    // The id is StepTimer or DelayTimer, as set in the constructor.
    m_fader.OnTimer(event.GetId());
}

int CVolumeDlg::GetSliderPos(int slider) const
{
    return m_pSliders[slider]->GetValue();
}

void CVolumeDlg::SetSliderPos(int slider, int position)
{
    m_pSliders[slider]->SetValue(position);
}

void CVolumeDlg::StartTimer(int timer, int milliseconds)
{
    // Both timers repeat until StopTimer is called; the fader stops the delay timer on its first
    // tick.
    wxTimer& which = timer == StepTimer ? m_stepTimer : m_delayTimer;
    // A delay of 0 fires at the next turn of the event loop.
    which.Start(std::max(milliseconds, 1));
}

void CVolumeDlg::StopTimer(int timer)
{
    (timer == StepTimer ? m_stepTimer : m_delayTimer).Stop();
}

void CVolumeDlg::SetVolume(int source, int level)
{
    GetAppVolume().SetVolume(source, level);
}

void CVolumeDlg::UpdateButtons()
{
    // The fader calls this after Start and after every tick, so the controls come back as soon as
    // IsBusy turns false.
    const bool idle = !m_fader.IsBusy();
    for (int button : kFadeButtons)
        FindWindow(button)->Enable(idle);
    FindWindow(IDC_SETTINGS)->Enable(idle);
    for (wxSlider* slider : m_pSliders)
        slider->Enable(idle);
}
