/*
 * Tests the commands that open and close the signal display windows, switch plug-ins and toggle
 * always-on-top. Each command is driven as the menu would drive it: a wxEVT_MENU event goes
 * through a bare event handler, idle time is processed, and a wxEVT_UPDATE_UI event reads back the
 * check mark. The fixture sets up a test application, a configuration and a shown frame as the
 * main window. It gives the signal processor a silent input that only records whether it is open,
 * so the tests can compare the processor's reference count with the device's open state. The last
 * test sends the commands through a real main frame, with the bindings on the application object.
 */
#include "shell/SignalCommands.h"
#include "Config.h"
#include "PlugInManager.h"
#include "TempDir.h"
#include "player/EqualizerWnd.h"
#include "player/FrequenzAnalyserWnd.h"
#include "player/SignalCanvas.h"
#include "player/SignalProcessor.h"
#include "player/SignalWnd.h"
#include "shell/MainFrame.h"
#include "shell/options/OptionsSheet.h"
#include "ui/CommandIds.h"
#include "ui/tests/AppTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/stdpaths.h>

namespace MEL_FILE_LOCAL {

namespace
{
// An input that opens and counts, without data.
class CSilentInput : public ISignalInput
{
public:
    // open points at a flag owned by the test, which Open sets and Close clears; hasDevice set to
    // false lets a test act as a machine without a capture device.
    explicit CSilentInput(bool* open, bool hasDevice = true) : m_open(open), m_hasDevice(hasDevice) {}
    bool HasDevice() override { return m_hasDevice; }
    // The assignment yields true, so the flag is set and success is reported in one step.
    bool Open(int, int, std::function<void()>, wxString&) override { return *m_open = true; }
    void Close() override { *m_open = false; }
    // No frame is ever available, so the displays run on no data and no test depends on captured
    // samples.
    std::size_t Read(unsigned char*, std::size_t) override { return 0; }
    std::size_t GetAvailableFrames() const override { return 0; }

private:
    bool* m_open;
    bool m_hasDevice;
};

class SignalCommands : public testing::Test
{
protected:
    // The config and main window are put on the test application before the processor is created
    // and the commands are bound, because the windows opened later are expected to have m_frame as
    // their parent.
    SignalCommands()
    {
        m_app.config = &m_config;
        m_frame = new wxFrame(nullptr, wxID_ANY, "main");
        m_frame->Show();
        m_app.mainWindow = m_frame;
        m_commands.CreateSignalProcessor(std::make_unique<CSilentInput>(&m_deviceOpen));
        m_commands.BindTo(m_handler);
    }
    // The processor is deleted while the frame still exists. ProcessIdle then lets wxWidgets carry
    // out the frame's deferred destruction before the next test.
    ~SignalCommands() override
    {
        m_commands.DeleteSignalProcessor();
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Dereferences without a check, so it needs a processor created before it is called.
    CSignalProcessor& Processor() { return *m_commands.GetSignalProcessor(); }

    // The command as the menu gives it, and its check mark afterwards.
    bool Command(int id)
    {
        // The idle pass after the event lets deferred work, such as a window's close handling,
        // finish before the check mark is read.
        wxCommandEvent command(wxEVT_MENU, id);
        m_handler.ProcessEvent(command);
        wxTheApp->ProcessIdle();
        return Checked(id);
    }
    bool Checked(int id)
    {
        // The check counts only if a handler called Check on the event; otherwise GetSetChecked is
        // false, so an id nobody handles reads as unchecked.
        wxUpdateUIEvent update(id);
        update.SetEventType(wxEVT_UPDATE_UI);
        m_handler.ProcessEvent(update);
        return update.GetSetChecked() && update.GetChecked();
    }

    CShellTestApp m_app;
    CConfig m_config;
    CPlugInManager m_plugIns{"SOFTWARE\\Korvel\\Melvora 2001\\SignalTestPlugIns"};
    // Members are built in declaration order, so m_plugIns exists before its address is handed to
    // the commands here.
    CSignalCommands m_commands{&m_plugIns};
    wxEvtHandler m_handler;
    // Freed through Destroy in the destructor, not through delete, as wxWidgets requires for
    // top-level windows.
    wxFrame* m_frame = nullptr;
    // Written only by the silent input; true while the processor holds the device open.
    bool m_deviceOpen = false;
};
} // namespace

// For each display, the first command must show the window, parent it to the main frame, take one
// reference and open the device. The second command must close the window, null its pointer, drop
// the reference and close the device.
TEST_F(SignalCommands, EachDisplayOpensAndClosesWithItsCommandAndHoldsTheCaptureMeanwhile)
{
    struct SCase
    {
        int command;
        // A getter rather than a stored pointer, because the commands create the window and reset
        // the pointer after this table is built.
        std::function<wxWindow*()> window;
    };
    const SCase cases[] = {
        {ID_GRAPHIC_EQUALIZER, [this] { return static_cast<wxWindow*>(m_commands.m_pSignalWnd); }},
        {ID_CD_SIGNAL, [this] { return static_cast<wxWindow*>(Processor().m_Equalizer.GetWindow()); }},
        {ID_FREQUENCY_ANALYZER, [this] { return static_cast<wxWindow*>(m_commands.m_pFrequenzAnalyserWnd); }},
    };
    for (const SCase& c : cases)
    {
        EXPECT_TRUE(Command(c.command)) << c.command;
        ASSERT_NE(c.window(), nullptr) << c.command;
        EXPECT_TRUE(c.window()->IsShown());
        EXPECT_EQ(c.window()->GetParent(), m_frame);
        EXPECT_EQ(Processor().GetRefCount(), 1);
        EXPECT_TRUE(m_deviceOpen);

        EXPECT_FALSE(Command(c.command)) << c.command;
        EXPECT_EQ(c.window(), nullptr);
        EXPECT_EQ(Processor().GetRefCount(), 0);
        EXPECT_FALSE(m_deviceOpen);
    }
    // All three at once share one device.
    for (const SCase& c : cases)
        Command(c.command);
    // Three open windows give a count of 3 on one device, which is closed again only when the last
    // of the three is closed.
    EXPECT_EQ(Processor().GetRefCount(), 3);
    for (const SCase& c : cases)
        Command(c.command);
    EXPECT_FALSE(m_deviceOpen);
}

// If closing a window directly left its show flag set, the next command would toggle it off
// instead of opening it again.
TEST_F(SignalCommands, ClosingAWindowItselfClearsItsFlagSoTheCommandOpensItAgain)
{
    Command(ID_GRAPHIC_EQUALIZER);
    Command(ID_CD_SIGNAL);
    Command(ID_FREQUENCY_ANALYZER);
    m_commands.m_pSignalWnd->Close();
    Processor().m_Equalizer.GetWindow()->Close();
    m_commands.m_pFrequenzAnalyserWnd->Close();
    // The close handlers run only during idle processing, so the flags are checked after it.
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(m_commands.m_bShowEqualizerWnd);
    EXPECT_FALSE(Processor().m_Equalizer.IsOpen());
    EXPECT_FALSE(m_commands.m_bShowFrequenzAnalyserWnd);
    EXPECT_EQ(Processor().GetRefCount(), 0);
    for (int id : {int(ID_GRAPHIC_EQUALIZER), int(ID_CD_SIGNAL), int(ID_FREQUENCY_ANALYZER)})
        EXPECT_TRUE(Command(id)) << id;
}

TEST_F(SignalCommands, OpenWindowsComeBackAtTheNextStartWhereTheyWere)
{
    // Reset to 0 first, so that the later read of 1 cannot come from an earlier run.
    CConfig::WriteGlobalRegistryKeyInt("ShowCDSignalWnd", 0);
    Command(ID_GRAPHIC_EQUALIZER);
    Command(ID_FREQUENCY_ANALYZER);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowCDSignalWnd", 0), 0);
    Command(ID_CD_SIGNAL);
    // Noted at once, in case the program ends abnormally.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowCDSignalWnd", 0), 1);
    // This window is closed again before saving, so SaveOpenWindows must record it as closed while
    // the other two stay open.
    Command(ID_CD_SIGNAL);
    m_commands.m_pSignalWnd->Move(230, 140);
    m_commands.SaveOpenWindows();
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowEqualizerWnd", 0), 1);
    // The default of 1 here makes the check prove that a 0 was actually written.
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowCDSignalWnd", 1), 0);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("ShowFrequenzAnalyserWnd", 0), 1);

    // Deleting the processor also closes the windows and clears their show flags, as the next
    // check shows.
    m_commands.DeleteSignalProcessor(); // the program ends
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(m_commands.m_bShowEqualizerWnd);
    m_commands.CreateSignalProcessor(std::make_unique<CSilentInput>(&m_deviceOpen));
    // Only the windows stored as open come back: the equalizer flag was saved as 0, so the
    // processor's equalizer window stays closed.
    m_commands.ReopenWindows();
    ASSERT_NE(m_commands.m_pSignalWnd, nullptr);
    EXPECT_NE(m_commands.m_pFrequenzAnalyserWnd, nullptr);
    EXPECT_FALSE(Processor().m_Equalizer.IsOpen());
    EXPECT_EQ(m_commands.m_pSignalWnd->GetPosition(), wxPoint(230, 140));
    EXPECT_EQ(m_commands.m_pSignalWnd->GetClientSize(), wxSize(75, 115));
}

// With no device, the first command shows one message box, answered with OK, and later commands
// show none. Windows still open, but no reference is taken on open or close.
TEST_F(SignalCommands, WithoutAnInputDeviceTheWindowsOpenEmptyAndTakeNoReference)
{
    bool open = false;
    // Builds a processor over an input whose HasDevice returns false.
    m_commands.CreateSignalProcessor(std::make_unique<CSilentInput>(&open, false));
    wxTEST_DIALOG(Command(ID_GRAPHIC_EQUALIZER), CExpectBox(wxID_OK));
    EXPECT_TRUE(Command(ID_CD_SIGNAL)); // reported once only
    EXPECT_NE(m_commands.m_pSignalWnd, nullptr);
    EXPECT_EQ(Processor().GetRefCount(), 0);
    Command(ID_GRAPHIC_EQUALIZER);
    Command(ID_CD_SIGNAL);
    EXPECT_EQ(Processor().GetRefCount(), 0);
}

// The lines checkbox must change the oscilloscope's drawing at once and store the choice under
// CDSignalShowLines.
TEST_F(SignalCommands, TheOscilloscopesLinesSettingIsKept)
{
    Command(ID_CD_SIGNAL);
    CEqualizerWnd* window = Processor().m_Equalizer.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->ShowsLines());
    wxCheckBox* lines = window->GetDialog()->GetLinesCheck();
    lines->SetValue(true);
    // SetValue emits no event, so the click is built and sent to the checkbox by hand, after the
    // value is set as a real click would leave it.
    wxCommandEvent click(wxEVT_CHECKBOX, lines->GetId());
    click.SetEventObject(lines);
    lines->ProcessWindowEvent(click);
    EXPECT_TRUE(window->ShowsLines());
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("CDSignalShowLines", 0), 1);
    // A narrow panel keeps a margin: the area is 276 pixels, not 330.
    EXPECT_EQ(window->GetDrawingArea()->GetSize().x, 276);
}

// The analyser starts with a sensitivity of 4. Clearing the mode checkbox turns m_bSpectrum off
// and zeroes the bars. The slider's value reaches FrequenzerLevel when the command closes the
// window.
TEST_F(SignalCommands, TheAnalysersModeBoxClearsTheBarsAndTheSliderIsKept)
{
    Command(ID_FREQUENCY_ANALYZER);
    CFrequenzAnalyserWnd* window = m_commands.m_pFrequenzAnalyserWnd;
    ASSERT_NE(window, nullptr);
    CFrequenzAnalyser& analyser = Processor().m_FrequencyAnalyser;
    EXPECT_EQ(analyser.m_nSensitivity, 4);
    // Filled with 100 first, so that the zero checked afterwards proves the levels were cleared.
    analyser.m_DisplayLevels.fill(100);
    window->GetModeCheck()->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, CFrequenzAnalyserWnd::kModeCheckId);
    click.SetEventObject(window->GetModeCheck());
    window->GetModeCheck()->ProcessWindowEvent(click);
    EXPECT_FALSE(analyser.m_bSpectrum);
    EXPECT_EQ(analyser.m_DisplayLevels[0], 0);
    window->GetSlider()->SetValue(9);
    // Only the slider's value is set, with no event sent; the value must be taken when the window
    // is closed by its command.
    Command(ID_FREQUENCY_ANALYZER);
    EXPECT_EQ(CConfig::ReadGlobalRegistryKeyInt("FrequenzerLevel", 0), 9);
}

// Each plug-in switched on holds a capture reference of its own.
TEST_F(SignalCommands, TwoPlugInsKeepTheCaptureRunningUntilBothAreOff)
{
    // One sample library is copied under two names, so that the manager loads two plug-ins.
    CTempDir folder;
    const wxString sample =
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/plug-ins/levelbars.so";
    ASSERT_TRUE(wxCopyFile(sample, folder.File("a.so")));
    ASSERT_TRUE(wxCopyFile(sample, folder.File("b.so")));
    ASSERT_TRUE(m_plugIns.ReadPlugIns(folder.Path()));
    ASSERT_EQ(m_plugIns.GetPlugInCount(), 2);

    // The plug-ins' command ids run consecutively from kFirstCommand, one per plug-in in load
    // order.
    const int first = CPlugInManager::kFirstCommand;
    EXPECT_TRUE(Command(first));
    EXPECT_TRUE(Command(first + 1));
    EXPECT_EQ(m_commands.GetPlugInReferences(), 2);
    EXPECT_EQ(Processor().GetRefCount(), 2);
    // Switching the first plug-in off leaves the device open, because the second still holds its
    // reference.
    EXPECT_FALSE(Command(first));
    EXPECT_TRUE(m_deviceOpen);
    EXPECT_FALSE(Command(first + 1));
    EXPECT_FALSE(m_deviceOpen);
    EXPECT_EQ(Processor().GetRefCount(), 0);

    // Active at the last exit: on again, with its reference.
    Command(first + 1);
    // The plug-ins are closed behind the commands' back; SyncPlugInReferences must then drop the
    // reference the active one held, which closes the device.
    m_plugIns.CloseAllPlugIns();
    m_commands.SyncPlugInReferences();
    EXPECT_FALSE(m_deviceOpen);
    ASSERT_TRUE(m_plugIns.ReadPlugIns(folder.Path()));
    // Re-reading and activating brings back only the plug-in that was on, with its reference, so
    // the count is 1.
    m_commands.ActivatePlugIns();
    EXPECT_TRUE(Checked(first + 1));
    EXPECT_FALSE(Checked(first));
    EXPECT_EQ(Processor().GetRefCount(), 1);
    Command(first + 1);
    m_plugIns.CloseAllPlugIns();
}

// With no view, the command leaves m_AlwaysOnTop at 0 while m_SmallCDPlayer is 0. Once it is 1,
// each command flips the setting between 1 and 0.
TEST_F(SignalCommands, AlwaysOnTopWithoutAViewOnlyChangesTheSettingWhileTheMiniPlayerIsOn)
{
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_EQ(m_config.m_AlwaysOnTop, 0);
    m_config.m_SmallCDPlayer = 1;
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_EQ(m_config.m_AlwaysOnTop, 1);
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_EQ(m_config.m_AlwaysOnTop, 0);
}

namespace
{
// Cancels the options sheet, keeping the page it opened on.
class CExpectOptionsPage : public wxExpectModalBase<COptionsSheet, CExpectOptionsPage>
{
public:
    explicit CExpectOptionsPage(int* page) : m_page(page) {}

protected:
    // Records the page the sheet opened on and answers with wxID_CANCEL, so the sheet closes
    // without applying anything.
    int OnInvoked(COptionsSheet* sheet) const override
    {
        *m_page = sheet->GetBookCtrl()->GetSelection();
        return wxID_CANCEL;
    }

private:
    int* m_page;
};
} // namespace

// The menu's commands reach the application past the main window's
// "not available yet" fallback.
TEST(SignalCommandsInTheProgram, MainWindowCommandsReachTheApplicationsToggles)
{
    // Uses a real CMainFrame with the commands bound to the application object. Menu events the
    // frame does not handle pass on to the application, where the commands must catch them.
    CShellTestApp app;
    CConfig config;
    app.config = &config;
    CPlugInManager plugIns{"SOFTWARE\\Korvel\\Melvora 2001\\SignalTestPlugIns"};
    auto* manager = new wxDocManager;
    SMainFrameHost host;
    host.config = &config;
    host.plugIns = &plugIns;
    auto* frame = new CMainFrame(manager, "Melvora 2001", host);
    app.mainWindow = frame;
    frame->Show();
    bool deviceOpen = false;
    {
        CSignalCommands commands(&plugIns);
        commands.CreateSignalProcessor(std::make_unique<CSilentInput>(&deviceOpen));
        commands.BindTo(*wxTheApp);

        wxCommandEvent meter(wxEVT_MENU, ID_GRAPHIC_EQUALIZER);
        // Sent to the frame rather than to the commands, so the event travels the frame's normal
        // propagation path to the application.
        frame->ProcessWindowEvent(meter);
        EXPECT_NE(commands.m_pSignalWnd, nullptr);
        EXPECT_TRUE(deviceOpen);
        frame->ProcessWindowEvent(meter);
        EXPECT_EQ(commands.m_pSignalWnd, nullptr);

        int page = -1;
        wxCommandEvent customize(wxEVT_MENU, ID_PLUGINS_CUSTOMIZE);
        // ID_PLUGINS_CUSTOMIZE must open the options sheet with the plug-ins page selected.
        wxTEST_DIALOG(frame->ProcessWindowEvent(customize), CExpectOptionsPage(&page));
        EXPECT_EQ(page, COptionsSheet::kPlugInsPage);

        // Unbound before the commands object leaves scope, so the application keeps no handlers
        // into a destroyed object.
        commands.UnbindFrom(*wxTheApp);
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
    // Deleted only after the idle pass has destroyed the frame that was built with it.
    delete manager;
}

}  // namespace MEL_FILE_LOCAL
