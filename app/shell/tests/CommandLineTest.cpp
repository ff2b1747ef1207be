/*
 * Checks that parsing an argument list fills the shared SCommandLineValues and the CCommandLine's
 * own shell command, catalog path and file name. It also checks that ParsePlayArgument turns drive
 * letters, device paths and desktop disc addresses into a drive index and a track number. Before
 * each test the fixture sets an environment variable listing two CD devices, and it removes the
 * variable afterwards. Every drive index in the expectations therefore depends on the order of
 * that list.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Two CD drives: /dev/sr0 is drive 0 (D:), /dev/sr1 drive 1 (E:).
class CommandLine : public testing::Test
{
protected:
    // A drive's index is its position in this colon-separated list, and drive letters count from
    // D:. So D: and /dev/sr0 are 0, and E: and /dev/sr1 are 1.
    void SetUp() override { wxSetEnv("MELVORA_CD_DEVICES", "/dev/sr0:/dev/sr1"); }
    void TearDown() override { wxUnsetEnv("MELVORA_CD_DEVICES"); }

    // The parse writes into m_values through the reference m_line holds. The line is returned so
    // tests can also read its own members.
    CCommandLine& Parse(const std::vector<wxString>& arguments)
    {
        m_line.ParseArguments(arguments);
        return m_line;
    }

    SCommandLineValues m_values;
    // Members are initialised in declaration order, so m_values already exists when m_line binds
    // to it. Swapping the two declarations would hand m_line an unconstructed object.
    CCommandLine m_line{m_values};
};

TEST_F(CommandLine, AutoPlayStart)
{
    // D: is the first listed device, so the device is 0, and the digits in Track05 give track 5. A
    // play start still leaves the shell command at FileNew, with no catalog path.
    Parse({"/play", "D:\\Track05.cda", "/z"});
    EXPECT_EQ(m_values.nPlayDevice, 0);
    EXPECT_EQ(m_values.nPlayTrack, 5);
    EXPECT_EQ(m_values.bSingleInstance, 1);
    EXPECT_EQ(m_line.m_nShellCommand, CCommandLine::FileNew);
    EXPECT_TRUE(m_line.m_strCatalogPath.empty());
}

TEST_F(CommandLine, PlayArgumentForms)
{
    struct SCase
    {
        const char* argument;
        int device;
        int track;
    };
    // Device and track are settled separately. A letter or device missing from the list gives
    // device -1, while a missing track number still gives track 1 for a short drive root or a bare
    // device. Unreadable digits give track 0.
    const SCase cases[] = {
        {"e:\\", 1, 1}, // at most 10 characters: track 1
        {"D:\\Track12.cda", 0, 12},
        {"D:\\TrackXY.cda", 0, 0},  // no digits: no track
        {"F:\\Track02.cda", -1, 2}, // no third drive
        {"/dev/sr1", 1, 1},         // a device path
        {"cdda://sr0", 0, 1},       // a desktop's disc address
        {"cdda://sr1/Track%205.wav", 1, 5},
        {"cdda:///dev/sr0", 0, 1},
        {"/run/user/1000/gvfs/cdda:host=sr1/Track 7.wav", 1, 7},
        {"/dev/sr9", -1, 1},
    };
    for (const SCase& c : cases)
    {
        SPlayArgument play = ParsePlayArgument(c.argument);
        EXPECT_EQ(play.nDevice, c.device) << c.argument;
        EXPECT_EQ(play.nTrack, c.track) << c.argument;
    }
}

TEST_F(CommandLine, SwitchesIgnoreCaseAndTheLastDebugLevelWins)
{
    // Both switch prefixes and any letter case are accepted. The later -D3 overrides /d2, and the
    // Embedding and Automation switches leave the command at FileNew.
    Parse({"/d2", "-D3", "/m", "/x", "/Embedding", "-Automation"});
    EXPECT_EQ(m_values.nDebugLevel, 3);
    EXPECT_EQ(m_values.bAuxVolume, 1);
    EXPECT_EQ(m_values.bSingleInstance, 0);
    EXPECT_EQ(m_line.m_nShellCommand, CCommandLine::FileNew);
}

TEST_F(CommandLine, PlayAsLastArgumentHasNoEffect)
{
    // The value that follows /play is absent, so device and track keep their defaults of -1 and 0.
    Parse({"/PLAY"});
    EXPECT_EQ(m_values.nPlayDevice, -1);
    EXPECT_EQ(m_values.nPlayTrack, 0);
}

TEST_F(CommandLine, PlainArgumentNamesTheCatalog)
{
    Parse({"/home/anna/Musik.mvk"});
    EXPECT_EQ(m_line.m_nShellCommand, CCommandLine::FileOpen);
    EXPECT_EQ(m_line.m_strCatalogPath, "/home/anna/Musik.mvk");
    EXPECT_EQ(m_line.m_strFileName, "/home/anna/Musik.mvk");
}

TEST_F(CommandLine, DdeStartKeepsItsFileForTheShellOpen)
{
    // The file after /dde is kept for the shell's open request, yet the catalog path stays empty.
    Parse({"/dde", "/home/anna/Musik.mvk"});
    EXPECT_EQ(m_line.m_nShellCommand, CCommandLine::FileDDE);
    EXPECT_EQ(m_line.m_strFileName, "/home/anna/Musik.mvk");
    EXPECT_TRUE(m_line.m_strCatalogPath.empty()) << "a shell open does not change the configured catalog";
}
} // namespace

}  // namespace MEL_FILE_LOCAL
