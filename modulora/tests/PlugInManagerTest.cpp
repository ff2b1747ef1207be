/*
 * Runs CPlugInManager against a temporary folder that the fixture fills with the sample plug-in, a
 * recorder test library and files that must be refused. The recorder's counters and saved bytes,
 * read with RecorderValue and RecorderBytes, show which module calls arrived. wxTEST_DIALOG
 * answers the boxes and dialogs the host shows, and a settings key of the tests' own holds what is
 * switched on. The cases cover loading and refusing libraries, the information record, switching,
 * feeding from another thread, failing modules, the menu, toolbar images, remembering across runs
 * and the 100-module limit.
 */
#include "PlugInManager.h"
#include "SoundVisualizer.h"

#include "ExpectMessageBox.h"
#include "PlugInTestSupport.h"
#include "registry/Registry.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cstring>
#include <thread>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// A key of the tests' own, emptied in SetUp, so the tests neither read nor change what the program
// remembers and each starts with nothing switched on.
const wxString kTestKey = "SOFTWARE\\Korvel\\Melvora 2001 tests\\Plug-ins";

// Indexes of the modules in the folder below (libraries in name order).
constexpr int kLevelBars = 0;
// levelbars.so gives index 0; recorder.so gives its three loadable modules at 1 to 3.
constexpr int kRecorder = 1;
constexpr int kFullScreen = 2;
constexpr int kFailing = 3;

// frames stereo pairs: the default of 1000 gives the 2000-byte length the tests pass.
std::vector<unsigned char> Block(unsigned char left, unsigned char right, int frames = 1000)
{
    std::vector<unsigned char> block;
    for (int i = 0; i < frames; ++i)
    {
        block.push_back(left);
        block.push_back(right);
    }
    return block;
}

// A plug-in folder with the sample plug-in, the recorder, a library without
// entry point, one of another interface version, a damaged file and a file
// that is no library at all.
class PlugInHost : public testing::Test
{
protected:
    void SetUp() override
    {
        reg::DeleteKey(kTestKey);
        ASSERT_TRUE(CopyInto(m_folder, MODULORA_SAMPLE_PLUGIN, "levelbars.so"));
        ASSERT_TRUE(CopyInto(m_folder, FixtureLibrary("recorder"), "recorder.so"));
        ASSERT_TRUE(CopyInto(m_folder, FixtureLibrary("no_entry"), "no_entry.so"));
        ASSERT_TRUE(CopyInto(m_folder, FixtureLibrary("wrong_version"), "wrong_version.so"));
        // A 16-byte file the loader is expected to refuse with a message.
        ASSERT_TRUE(WriteTestFile(m_folder.File("damaged.so"), std::string("\x7f"
                                                                           "ELF\x02\x01\x01 torn off",
                                                                           16)));
        // Expected to be passed over without any message.
        ASSERT_TRUE(WriteTestFile(m_folder.File("readme.txt"), "not a plug-in"));
    }

    // Reads the folder, answering the box that lists the skipped libraries.
    void ReadFolder(CPlugInManager& host)
    {
        // wxTEST_DIALOG fails the test unless that box is shown during the read; its text lands in
        // m_box.
        wxTEST_DIALOG(EXPECT_TRUE(host.ReadPlugIns(m_folder.Path())), CExpectMessageBox(&m_box));
    }

    wxString Recorder() const { return m_folder.File("recorder.so"); }

    CPlugInTestServices m_services;
    CTempDir m_folder;
    wxString m_box;
};

TEST_F(PlugInHost, ListsTheGoodModulesAndNamesEveryFileItSkips)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);

    // Two libraries load: one module from levelbars.so and three from recorder.so; the other files
    // add none.
    ASSERT_EQ(host.GetPlugInCount(), 4);
    const char* names[] = {"Level bars", "Recorder & Co", "Full screen", "Failing"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(host.GetPlugIn(i)->strName, names[i]);
        EXPECT_FALSE(host.GetPlugIn(i)->bActive);
    }
    EXPECT_EQ(host.GetPlugIn(kRecorder)->strLibrary, "recorder.so");
    EXPECT_TRUE(host.GetPlugIn(kFullScreen)->bFullScreen);
    EXPECT_FALSE(host.GetPlugIn(kRecorder)->bFullScreen);
    // Indexes past the list or below zero give null, not an error.
    EXPECT_EQ(host.GetPlugIn(4), nullptr);
    EXPECT_EQ(host.GetPlugIn(-1), nullptr);

    // One message per problem, each naming its file; one box shows them all.
    struct
    {
        const char* file;
        const char* says;
    } problems[] = {
        {"damaged.so", "could not be loaded"},
        {"no_entry.so", "entry point is missing"},
        {"recorder.so", "'Broken'"},
        {"wrong_version.so", "version 2; this program needs version 1"},
    };
    // Four problems in file-name order, each with its own message. recorder.so is named because
    // its module 'Broken' is refused while its other three load.
    ASSERT_EQ(host.GetMessages().size(), std::size(problems));
    for (std::size_t i = 0; i < std::size(problems); ++i)
    {
        EXPECT_TRUE(host.GetMessages()[i].Contains(problems[i].file)) << host.GetMessages()[i];
        EXPECT_TRUE(host.GetMessages()[i].Contains(problems[i].says)) << host.GetMessages()[i];
        EXPECT_TRUE(m_box.Contains(host.GetMessages()[i]));
    }
    EXPECT_FALSE(m_box.Contains("readme.txt"));
}

TEST_F(PlugInHost, FolderWithoutPlugInsOrMissingGivesEmptyListsWithoutMessage)
{
    CTempDir empty;
    CPlugInManager host(kTestKey);
    // The folder with problems is read first, so reading the empty one must also clear that read's
    // list and messages.
    ReadFolder(host);
    wxString message;
    wxTEST_DIALOG(EXPECT_TRUE(host.ReadPlugIns(empty.Path())), CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty()) << "box shown: " << message;
    EXPECT_EQ(host.GetPlugInCount(), 0);
    EXPECT_TRUE(host.GetMessages().empty());
    // A missing folder reads as a failure and leaves the list empty.
    EXPECT_FALSE(host.ReadPlugIns(empty.File("missing")));
    EXPECT_EQ(host.GetPlugInCount(), 0);
}

TEST_F(PlugInHost, GivesTheInformationRecordAtItsOffsets)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    wxFrame frame(nullptr, wxID_ANY, "options");
    wxChoice libraries(&frame, wxID_ANY);
    wxChoice modules(&frame, wxID_ANY);

    host.FillLibrariesInComboBox(&libraries);
    // Only libraries that loaded are offered, in name order.
    ASSERT_EQ(libraries.GetCount(), 2u);
    EXPECT_EQ(libraries.GetString(0), "levelbars.so");
    EXPECT_EQ(libraries.GetString(1), "recorder.so");
    // The library item's client data selects which modules fill the second list.
    host.FillModulesInComboBox(&modules, libraries.GetClientData(1));
    ASSERT_EQ(modules.GetCount(), 3u);
    EXPECT_EQ(modules.GetString(0), "Recorder & Co");

    // The record is checked through its raw bytes, so the test pins down these field offsets,
    // which are 50 bytes apart from 152 on.
    SPlugInInformation information = host.GetPlugInInformation(modules.GetClientData(0));
    char bytes[sizeof information];
    std::memcpy(bytes, &information, sizeof information);
    EXPECT_STREQ(bytes + 8, "2.5");
    // Cut before the two-byte character that would not fit the 50-byte field.
    EXPECT_STREQ(bytes + 152, "Copyright 2001 by the recorder's makers, all rig");
    EXPECT_STREQ(bytes + 202, "https://example.org/recorder");
    EXPECT_STREQ(bytes + 252, "Records every call.");
    EXPECT_EQ(information.nFlags, unsigned(SPlugInInformation::kHasSettings));
    EXPECT_EQ(host.GetPlugInInformation(modules.GetClientData(1)).nFlags, unsigned(SPlugInInformation::kFullScreen));

    // Item data that names nothing: an empty record, no settings dialog.
    SPlugInInformation none = host.GetPlugInInformation(reinterpret_cast<void*>(77));
    EXPECT_STREQ(none.szVersion, "");
    EXPECT_EQ(none.nSize, sizeof(SPlugInInformation));
    EXPECT_FALSE(host.ChangeOptions(nullptr));
    // Item data that names no library empties the list.
    host.FillModulesInComboBox(&modules, reinterpret_cast<void*>(9));
    EXPECT_EQ(modules.GetCount(), 0u);

    // Item data here is a module index plus one; null and values past the list change nothing.
    EXPECT_TRUE(host.ChangeOptions(reinterpret_cast<void*>(kRecorder + 1)));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_configures"), 1);
    EXPECT_FALSE(host.ChangeOptions(reinterpret_cast<void*>(kFullScreen + 1))); // has no settings
}

TEST_F(PlugInHost, SwitchesVisualizersOnAndOffAndFeedsOnlyThoseThatRun)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    CSoundVisualizer visualizer; // reaches the process's host, as the capture's does
    // The host just built is the one the process's lookup returns.
    ASSERT_EQ(CPlugInManager::GetHost(), &host);
    std::vector<unsigned char> block = Block(200, 60);

    // With no module running, feeding reports false.
    EXPECT_FALSE(visualizer.AccessWaveData(block.data(), 2000)); // nothing runs yet
    EXPECT_TRUE(visualizer.SetActive(kRecorder, 1));
    EXPECT_TRUE(visualizer.IsActive(kRecorder));
    EXPECT_FALSE(visualizer.IsActive(kFullScreen));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_starts"), 1);
    EXPECT_TRUE(visualizer.SetActive(kRecorder, 1)); // already on: not started twice
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_starts"), 1);

    EXPECT_TRUE(visualizer.AccessWaveData(block.data(), 2000));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 1);
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_last_length"), 2000);
    // The bytes arrive unchanged: the first frame is left 200, right 60.
    EXPECT_EQ(RecorderBytes(Recorder())[0], 200);
    EXPECT_EQ(RecorderBytes(Recorder())[1], 60);

    EXPECT_FALSE(host.FullScreenPlugInActive());
    // The full-screen state follows whether a full-screen module runs.
    EXPECT_TRUE(visualizer.SetActive(kFullScreen, 1));
    EXPECT_TRUE(host.FullScreenPlugInActive());
    EXPECT_TRUE(visualizer.SetActive(kFullScreen, 0));
    EXPECT_FALSE(host.FullScreenPlugInActive());

    EXPECT_TRUE(visualizer.SetActive(kRecorder, 0));
    EXPECT_FALSE(visualizer.IsActive(kRecorder));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_stops"), 1);
    // Once the recorder is off, nothing runs again: the feed answers false and its call count
    // stays 1.
    EXPECT_FALSE(visualizer.AccessWaveData(block.data(), 2000));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 1);

    // 99 is inside the 0 to 99 range but names no module.
    EXPECT_FALSE(visualizer.SetActive(99, 1)); // no such plug-in
    EXPECT_FALSE(visualizer.IsActive(99));
}

TEST_F(PlugInHost, WaveDataFromAnotherThreadReachesThePlugInOnTheGuiThreadNewestFirst)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    ASSERT_TRUE(host.SetActive(kRecorder, true));

    std::thread player(
        []
        {
            for (unsigned char level : {10, 20, 30})
            {
                std::vector<unsigned char> block = Block(level, level, 500);
                CSoundVisualizer feed; // made and dropped per block, as playback does
                // It answers true because the recorder runs, though no call has reached the module
                // yet.
                EXPECT_TRUE(feed.AccessWaveData(block.data(), static_cast<int>(block.size())));
            }
        });
    player.join();
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 0); // not on the player's thread

    wxTheApp->ProcessPendingEvents();
    // Three blocks queued before the GUI thread ran give one call with the newest: 500 frames of
    // level 30, which is 1000 bytes.
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 1);
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_last_length"), 1000);
    EXPECT_EQ(RecorderBytes(Recorder())[0], 30);
}

TEST_F(PlugInHost, AFailingPlugInIsSwitchedOffWithAMessageAndCalledNoMore)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    std::vector<unsigned char> block = Block(128, 128);
    ASSERT_TRUE(host.SetActive(kFailing, true));
    ASSERT_TRUE(host.SetActive(kRecorder, true));

    // One feed: Failing fails and is stopped, and the recorder is still fed in the same call.
    host.AccessWaveData(block.data(), 2000);
    EXPECT_EQ(RecorderValue(Recorder(), "failing_stops"), 1);       // asked to close its windows
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 1); // the others go on
    ASSERT_FALSE(host.GetMessages().empty());
    EXPECT_TRUE(host.GetMessages().back().Contains("'Failing' in 'recorder.so'")) << host.GetMessages().back();

    wxString box;
    // The box comes later, from the event queue, not from inside the feed.
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), CExpectMessageBox(&box));
    EXPECT_EQ(box, host.GetMessages().back());

    // The flag still follows the toggles, so every "on" has its "off".
    EXPECT_TRUE(host.IsActive(kFailing));
    // Switching a failed module off answers false and calls no stop; switching it on again answers
    // false too.
    EXPECT_FALSE(host.SetActive(kFailing, false));
    EXPECT_FALSE(host.IsActive(kFailing));
    EXPECT_FALSE(host.SetActive(kFailing, true));
    // It is still fed no more: the stop count stays at the one from the failure.
    host.AccessWaveData(block.data(), 2000);
    EXPECT_EQ(RecorderValue(Recorder(), "failing_stops"), 1);
}

TEST_F(PlugInHost, AFailedPlugInStaysSwitchedOnOverARereadingAndIsTriedAgain)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    std::vector<unsigned char> block = Block(128, 128);
    ASSERT_TRUE(host.SetActive(kFailing, true));
    host.AccessWaveData(block.data(), 2000);
    wxTEST_DIALOG(wxTheApp->ProcessPendingEvents(), CExpectMessageBox(&m_box));
    ASSERT_TRUE(host.IsActive(kFailing));

    // The options page reads the folder again: the caller's "on" still holds,
    // so its next toggle is the "off" that matches it.
    ReadFolder(host);
    EXPECT_TRUE(host.IsActive(kFailing));
    // The reread library runs the module again, so this switch-off succeeds. The counters start
    // over with the reload, so the 1 is this stop.
    EXPECT_TRUE(host.SetActive(kFailing, false)); // running again, stopped cleanly
    EXPECT_EQ(RecorderValue(Recorder(), "failing_stops"), 1);
    EXPECT_FALSE(host.IsActive(kFailing));
}

TEST_F(PlugInHost, MenuHoldsOneCheckableEntryPerPlugInAfterASeparator)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    ASSERT_TRUE(host.SetActive(kRecorder, true));
    wxMenu menu;
    // An entry already in the menu, which every rebuild keeps.
    menu.Append(wxID_PREFERENCES, "&Anpassen...");

    host.AddPlugInsToMenu(&menu);
    host.AddPlugInsToMenu(&menu); // rebuilt each time the menu opens: no doubles
    // 6 = the existing entry, a separator and one entry per module.
    ASSERT_EQ(menu.GetMenuItemCount(), 6u);
    EXPECT_TRUE(menu.FindItemByPosition(1)->IsSeparator());
    for (int i = 0; i < 4; ++i)
    {
        wxMenuItem* item = menu.FindItemByPosition(2 + i);
        // Each module's command id is 5200 plus its index.
        EXPECT_EQ(item->GetId(), 5200 + i);
        EXPECT_TRUE(item->IsCheckable());
        // Checkmarks follow the switched-on flags.
        EXPECT_EQ(item->IsChecked(), i == kRecorder);
    }
    EXPECT_EQ(menu.FindItemByPosition(2 + kRecorder)->GetItemLabelText(), "Recorder & Co");

    CTempDir empty;
    host.ReadPlugIns(empty.Path());
    host.AddPlugInsToMenu(&menu);
    // With no modules the separator goes too, leaving only the first entry.
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
}

TEST_F(PlugInHost, HandsOutTheToolbarImagesOfThePlugInsThatHaveOne)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    EXPECT_TRUE(host.GetPlugIn(kRecorder)->bHasBitmap);
    EXPECT_FALSE(host.GetPlugIn(kFullScreen)->bHasBitmap);
    EXPECT_FALSE(host.GetPlugInBitmap(kFullScreen).IsOk());
    // An index past the list gives an invalid bitmap rather than an error.
    EXPECT_FALSE(host.GetPlugInBitmap(17).IsOk());
    // The sample's 16 x 16 image from its ToolbarBitmap.
    EXPECT_EQ(host.GetPlugInBitmap(kLevelBars).GetSize(), wxSize(16, 16));

    // The red channel at (0, 0), green at (1, 0) and blue at (0, 1) are full, and (1, 1) is
    // transparent.
    wxImage image = host.GetPlugInBitmap(kRecorder).ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(2, 2));
    EXPECT_EQ(image.GetRed(0, 0), 255);
    EXPECT_EQ(image.GetGreen(1, 0), 255);
    EXPECT_EQ(image.GetBlue(0, 1), 255);
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(1, 1), 0);
}

TEST_F(PlugInHost, ActivePlugInsAreRememberedAcrossRunsAndKeptOverARereading)
{
    {
        CPlugInManager lastRun(kTestKey);
        ReadFolder(lastRun);
        ASSERT_TRUE(lastRun.SetActive(kRecorder, true));
        // Closing unloads everything: the list empties and no full-screen module counts as
        // running.
        lastRun.CloseAllPlugIns();
        EXPECT_EQ(lastRun.GetPlugInCount(), 0);
        EXPECT_FALSE(lastRun.FullScreenPlugInActive());
    }
    // Closed and unloaded: the recorder's counters are gone with it.
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_stops"), 0);

    CPlugInManager host(kTestKey);
    ReadFolder(host);
    // The flag comes back from the key written at the last close.
    EXPECT_TRUE(host.GetPlugIn(kRecorder)->bActive);
    EXPECT_FALSE(host.GetPlugIn(kFullScreen)->bActive);
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_starts"), 0); // flagged, not started

    // Start-up clears the flag and switches the plug-in on.
    ASSERT_TRUE(host.SetActive(kRecorder, false));
    ASSERT_TRUE(host.SetActive(kRecorder, true));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_starts"), 1);

    // Reading the folder again (options page) keeps it running.
    ReadFolder(host);
    EXPECT_TRUE(host.IsActive(kRecorder));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_starts"), 1); // started again in the reloaded library
    std::vector<unsigned char> block = Block(1, 2);
    // The reloaded, restarted recorder takes data; its counters started over.
    EXPECT_TRUE(host.AccessWaveData(block.data(), 2000));
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_wave_calls"), 1);
}

// What is switched on is written only from a host that has read its
// folder: closing twice (a close refused after the first), or a host that
// never read, would otherwise write an empty list over the user's. Writing
// it leaves the modules running (a session that goes on).
TEST_F(PlugInHost, OnlyAHostThatHasReadItsPlugInsRemembersThem)
{
    CPlugInManager unread(kTestKey);
    // Remembering and closing a host that never read its folder must leave the key untouched.
    unread.RememberActive();
    unread.CloseAllPlugIns();
    reg::CRegistryKey key;
    // Either the key is missing or it has no Active value.
    EXPECT_FALSE(key.Open(kTestKey) && key.HasValue("Active")) << "an unread host wrote its empty list";

    CPlugInManager host(kTestKey);
    ReadFolder(host);
    ASSERT_TRUE(host.SetActive(kRecorder, true));
    host.RememberActive();
    EXPECT_TRUE(host.IsActive(kRecorder)) << "remembering stopped the module";
    EXPECT_EQ(RecorderValue(Recorder(), "recorder_stops"), 0);
    host.CloseAllPlugIns();
    // The second close must not overwrite the list the first one wrote.
    host.CloseAllPlugIns();

    CPlugInManager nextRun(kTestKey);
    ReadFolder(nextRun);
    EXPECT_TRUE(nextRun.GetPlugIn(kRecorder)->bActive) << "the second close forgot the active plug-in";
}

TEST_F(PlugInHost, ListsAtMostOneHundredPlugIns)
{
    // 34 copies of the recorder: 102 modules.
    for (int i = 0; i < 34; ++i)
        ASSERT_TRUE(CopyInto(m_folder, FixtureLibrary("recorder"), wxString::Format("r%02d.so", i)));
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    // 1 + 35 * 3 = 106 modules are offered, and 100 are listed.
    EXPECT_EQ(host.GetPlugInCount(), 100);
    int skipped = 0;
    for (const wxString& message : host.GetMessages())
        skipped += message.Contains("Only 100 plug-ins") ? 1 : 0;
    // One message per skipped module: 106 - 100 = 6.
    EXPECT_EQ(skipped, 1 + 35 * 3 - 100); // the sample's module and three of each recorder
}

TEST_F(PlugInHost, SamplePlugInOpensItsWindowTakesDataAndClosesIt)
{
    CPlugInManager host(kTestKey);
    ReadFolder(host);
    ASSERT_TRUE(host.SetActive(kLevelBars, true));
    // The sample names its frame modulora-levelbars in Start.
    EXPECT_NE(wxWindow::FindWindowByName("modulora-levelbars"), nullptr);
    std::vector<unsigned char> block = Block(255, 0);
    EXPECT_TRUE(host.AccessWaveData(block.data(), 2000));
    wxTheApp->ProcessPendingEvents();
    // The four messages are the folder's, and the sample's WaveData returned success.
    EXPECT_EQ(host.GetMessages().size(), 4u); // no failure added to the four of the folder

    bool changed = false;
    // The sample's colour dialog is dismissed with cancel, and the sample answers success all the
    // same.
    wxTEST_DIALOG(changed = host.ChangeOptions(reinterpret_cast<void*>(kLevelBars + 1)),
                  wxExpectDismissableModal<wxSingleChoiceDialog>(wxID_CANCEL));
    EXPECT_TRUE(changed);

    EXPECT_TRUE(host.SetActive(kLevelBars, false));
    // Stop deletes the frame at once, so it is gone as soon as the switch-off returns.
    EXPECT_EQ(wxWindow::FindWindowByName("modulora-levelbars"), nullptr);
    host.CloseAllPlugIns();
}
} // namespace

}  // namespace MEL_FILE_LOCAL
