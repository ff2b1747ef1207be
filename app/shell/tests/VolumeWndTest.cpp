/*
 * Tests the volume window: opening and closing it through ToggleVolumeWnd, sliders writing and
 * rereading the mixer, fades locking controls, the compact view, the fade settings dialog, and the
 * main frame storing whether the window was open. The fixture installs an in-memory mixer as the
 * application's volume and creates a parent frame. ToggleVolumeWnd flips the fixture's m_bShow
 * flag and m_pWnd pointer together, and the window's own close clears them too. Sliders are
 * inverted: a level is shown as 255 minus it.
 */
#include "player/VolumeWnd.h"
#include "Config.h"
#include "mixer/MemoryMixer.h"
#include "player/Volume.h"
#include "player/VolumeDlg.h"
#include "player/VolumeOptionsDlg.h"
#include "shell/MainFrame.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Polls up to 20000 times with a yield and a 1 ms sleep, so timers and events run meanwhile. The
// final check decides the result, so a condition met on the last pass still counts.
template <typename Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 20000 && !condition(); ++i)
    {
        wxYield();
        wxMilliSleep(1);
    }
    return condition();
}

// Sets both fields of the options dialog and presses OK as its button would.
class CAnswerVolumeOptions : public wxExpectModalBase<CVolumeOptionsDlg, CAnswerVolumeOptions>
{
public:
    CAnswerVolumeOptions(wxString* shown, const char* duration, const char* delay)
        : m_shown(shown), m_duration(duration), m_delay(delay)
    {
    }

protected:
    int OnInvoked(CVolumeOptionsDlg* dialog) const override
    {
        // Under wxTEST_DIALOG the dialog is not shown, so its fields are filled from its data here
        // before being read.
        dialog->TransferDataToWindow();
        auto* duration = wxStaticCast(dialog->FindWindow(CVolumeOptionsDlg::IDC_DURATION), wxTextCtrl);
        auto* delay = wxStaticCast(dialog->FindWindow(CVolumeOptionsDlg::IDC_DELAY), wxTextCtrl);
        *m_shown = duration->GetValue() + "/" + delay->GetValue();
        duration->SetValue(m_duration);
        delay->SetValue(m_delay);
        // If validation refuses the input, its message box is caught by the test's next
        // expectation and Cancel is returned, so nothing is taken.
        return dialog->Validate() && dialog->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString* m_shown;
    const char* m_duration;
    const char* m_delay;
};

// The volume window over a parent frame, on a mixer in memory with CD audio
// at 200 and line input at 55.
class VolumeWnd : public testing::Test
{
protected:
    VolumeWnd()
    {
        m_app.config = &m_config;
        // CVolume owns the mixer after the move; m_pMixer stays usable until SetAppVolume(nullptr)
        // in the destructor.
        auto mixer = std::make_unique<mixer::CMemoryMixer>();
        m_pMixer = mixer.get();
        m_pMixer->SetVolume(mixer::SourceCDAudio, 200);
        m_pMixer->SetVolume(mixer::SourceLineIn, 55);
        SetAppVolume(std::make_unique<CVolume>(std::move(mixer)));
        // Each test starts in the full view, since the compact choice is stored globally.
        CConfig::WriteGlobalRegistryKeyInt("ShowFullVolumeDlg", 1);
        m_parent = new wxFrame(nullptr, wxID_ANY, "Melvora", wxPoint(0, 0), wxSize(600, 400));
        m_parent->Show();
    }

    ~VolumeWnd() override
    {
        // A window still open is closed through the toggle, so flag and pointer are cleared before
        // the parent goes.
        if (m_bShow)
            ToggleVolumeWnd(m_bShow, m_pWnd, m_parent);
        m_parent->Destroy();
        // Runs the deferred destruction of the windows before the mixer is removed.
        wxTheApp->ProcessIdle();
        SetAppVolume(nullptr);
    }

    CVolumeDlg& Open()
    {
        ToggleVolumeWnd(m_bShow, m_pWnd, m_parent);
        EXPECT_EQ(m_bShow, 1);
        // Later calls dereference m_pWnd, so a missing window aborts the test here instead.
        if (!m_pWnd)
            throw std::runtime_error("no volume window");
        return *m_pWnd->GetDlg();
    }

    wxSlider* Slider(int id) const { return wxStaticCast(m_pWnd->FindWindow(id), wxSlider); }
    wxWindow* Control(int id) const { return m_pWnd->FindWindow(id); }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        // The event carries its control as source, as a real click would.
        click.SetEventObject(Control(id));
        Control(id)->GetEventHandler()->ProcessEvent(click);
    }
    int Level(int source)
    {
        // Stays -1 if GetVolume does not set it.
        int level = -1;
        m_pMixer->GetVolume(source, level);
        return level;
    }

    CShellTestApp m_app;
    CConfig m_config;
    mixer::CMemoryMixer* m_pMixer;
    wxFrame* m_parent;
    int m_bShow = 0;
    CVolumeWnd* m_pWnd = nullptr;
};
} // namespace

TEST_F(VolumeWnd, TheToggleOpensAndClosesAndTheCloseBoxClearsTheFlag)
{
    Open();
    EXPECT_EQ(m_pWnd->GetTitle(), "Volume");
    EXPECT_EQ(m_pWnd->GetParent(), m_parent);
    // Top is loudest: the slider shows 255 - level.
    EXPECT_EQ(Slider(CVolumeDlg::IDC_CD_SLIDER)->GetValue(), 55);
    EXPECT_EQ(Slider(CVolumeDlg::IDC_LINEIN_SLIDER)->GetValue(), 200);
    ToggleVolumeWnd(m_bShow, m_pWnd, m_parent);
    EXPECT_EQ(m_bShow, 0);
    EXPECT_EQ(m_pWnd, nullptr);
    // Lets the closed window be destroyed before it is opened again.
    wxTheApp->ProcessIdle();

    Open();
    // Closed through the window itself rather than the toggle.
    m_pWnd->Close();
    EXPECT_EQ(m_bShow, 0);
    EXPECT_EQ(m_pWnd, nullptr);
    wxTheApp->ProcessIdle();
    // So the next toggle opens it again.
    Open();
    EXPECT_NE(m_pWnd, nullptr);
}

TEST_F(VolumeWnd, SlidersSetTheVolumesAndActivationReadsThemAgain)
{
    Open();
    wxSlider* cd = Slider(CVolumeDlg::IDC_CD_SLIDER);
    cd->SetValue(5);
    wxCommandEvent moved(wxEVT_SLIDER, CVolumeDlg::IDC_CD_SLIDER);
    moved.SetEventObject(cd);
    cd->GetEventHandler()->ProcessEvent(moved);
    // Slider 5 means level 255 - 5 = 250; the other source is untouched.
    EXPECT_EQ(Level(mixer::SourceCDAudio), 250);
    EXPECT_EQ(Level(mixer::SourceLineIn), 55);

    // Changed elsewhere, shown once the window is activated.
    m_pMixer->SetVolume(mixer::SourceLineIn, 255);
    // With CD audio removed from the mixer, its level can no longer be read.
    m_pMixer->RemoveSource(mixer::SourceCDAudio);
    wxActivateEvent activate(wxEVT_ACTIVATE, true, m_pWnd->GetId());
    activate.SetEventObject(m_pWnd);
    m_pWnd->GetEventHandler()->ProcessEvent(activate);
    // Activation rereads the mixer: line input at 255 shows 0.
    EXPECT_EQ(Slider(CVolumeDlg::IDC_LINEIN_SLIDER)->GetValue(), 0);
    // A source that cannot be read shows silent.
    EXPECT_EQ(cd->GetValue(), 255);
}

TEST_F(VolumeWnd, AFadeLocksItsControlsUntilItEndsAtTheOldVolume)
{
    m_config.m_VolumeFadeSpeed = 1;
    // A wait of 0 lets the old level return as soon as the fade has reached silence.
    m_config.m_VolumeFadeWait = 0;
    CVolumeDlg& dialog = Open();
    Click(CVolumeDlg::IDC_CD_FADE_OUT);
    ASSERT_TRUE(dialog.IsFading());
    for (int id : {CVolumeDlg::IDC_CD_FADE_IN, CVolumeDlg::IDC_CD_FADE_OUT, CVolumeDlg::IDC_LINEIN_FADE_IN,
                   CVolumeDlg::IDC_LINEIN_FADE_OUT, CVolumeDlg::IDC_CROSS_FADE, CVolumeDlg::IDC_SETTINGS,
                   CVolumeDlg::IDC_CD_SLIDER, CVolumeDlg::IDC_LINEIN_SLIDER})
        EXPECT_FALSE(Control(id)->IsEnabled()) << id;
    // Only the view switch stays usable while fading.
    EXPECT_TRUE(Control(CVolumeDlg::IDC_VIEW)->IsEnabled());

    // Silent at the end of the fade, then back after the delay.
    EXPECT_TRUE(WaitFor([this] { return Level(mixer::SourceCDAudio) == 0; }));
    EXPECT_TRUE(WaitFor([&dialog] { return !dialog.IsFading(); }));
    // CD audio is back at its old 200, and line input was never touched.
    EXPECT_EQ(Level(mixer::SourceCDAudio), 200);
    EXPECT_EQ(Level(mixer::SourceLineIn), 55);
    EXPECT_TRUE(Control(CVolumeDlg::IDC_CROSS_FADE)->IsEnabled());
    EXPECT_TRUE(Control(CVolumeDlg::IDC_CD_SLIDER)->IsEnabled());
}

TEST_F(VolumeWnd, TheCompactViewShowsTheSlidersOnlyAndIsKeptForTheNextOpening)
{
    CVolumeDlg& dialog = Open();
    // The full height is kept to compare with after switching back.
    const int fullHeight = m_pWnd->GetSize().y;
    Click(CVolumeDlg::IDC_VIEW);
    // The toolkit's answer to the resize comes through the event loop.
    wxYield();
    EXPECT_FALSE(dialog.IsFullView());
    EXPECT_EQ(Control(CVolumeDlg::IDC_VIEW)->GetLabel(), ">");
    const wxWindow* firstButton = Control(CVolumeDlg::IDC_CD_FADE_IN);
    // The compact height ends exactly where the first fade button starts, so the buttons are cut
    // off and hidden.
    EXPECT_EQ(m_pWnd->GetSize().y, firstButton->GetScreenPosition().y - m_pWnd->GetScreenPosition().y);
    EXPECT_LT(m_pWnd->GetSize().y, fullHeight);
    EXPECT_FALSE(firstButton->IsShown());

    ToggleVolumeWnd(m_bShow, m_pWnd, m_parent);
    // Closing stored the compact choice; with the read's default of 1, a 0 proves it was written.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowFullVolumeDlg", 1), 0);
    wxTheApp->ProcessIdle();
    CVolumeDlg& again = Open();
    EXPECT_FALSE(again.IsFullView());
    Click(CVolumeDlg::IDC_VIEW);
    EXPECT_TRUE(again.IsFullView());
    wxYield();
    EXPECT_EQ(Control(CVolumeDlg::IDC_VIEW)->GetLabel(), "<");
    EXPECT_TRUE(Control(CVolumeDlg::IDC_SETTINGS)->IsShown());
    // Switching back restores the full height.
    EXPECT_EQ(m_pWnd->GetSize().y, fullHeight);
}

TEST_F(VolumeWnd, TheSettingsTakeTheFadeTimesAndStoreThem)
{
    m_config.m_VolumeFadeSpeed = 7;
    m_config.m_VolumeFadeWait = 3;
    Open();
    wxString shown;
    wxTEST_DIALOG(Click(CVolumeDlg::IDC_SETTINGS), CAnswerVolumeOptions(&shown, "12", "0"));
    // The dialog first showed the configured 7 and 3.
    EXPECT_EQ(shown, "7/3");
    EXPECT_EQ(m_config.m_VolumeFadeSpeed, 12);
    EXPECT_EQ(m_config.m_VolumeFadeWait, 0);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("VolumeFadeSpeed", 0), 12);
    // With a default of -1, a stored 0 can be told apart from a missing key.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("VolumeFadeWait", -1), 0);

    // Out of range: refused with a message, nothing taken.
    wxString message;
    // The expectations are met in order: the options dialog first, then the message box its
    // validation raises.
    wxTEST_DIALOG(Click(CVolumeDlg::IDC_SETTINGS), CAnswerVolumeOptions(&shown, "0", "5"),
                  CExpectBox(wxID_OK, &message));
    EXPECT_EQ(message, "Please enter an integer between 1 and 99.");
    EXPECT_EQ(m_config.m_VolumeFadeSpeed, 12);
    // Both the configuration and the registry keep the previous values.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("VolumeFadeWait", -1), 0);
}

TEST(VolumeWndState, TheMainWindowKeepsWhetherTheVolumeWindowWasOpen)
{
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    wxDocManager manager;
    int open = 1;
    SMainFrameHost host;
    host.config = &config;
    // The frame reads the flag through this pointer when preparing to close, so changing it
    // between the calls changes what is stored.
    host.showVolumeWnd = &open;
    auto* frame = new CMainFrame(&manager, "Melvora 2001", host);
    ASSERT_TRUE(frame->PrepareClose());
    // Each read's default is the opposite of the expected value, so the result proves the key was
    // written.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowVolumeWnd", 0), 1);
    open = 0;
    ASSERT_TRUE(frame->PrepareClose());
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowVolumeWnd", 1), 0);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace MEL_FILE_LOCAL
