/*
 * Tests how CD device numbers map to the drives of a device list taken from the environment, in
 * both directions. Also covered: appending drive entries to a choice with the English and the
 * German string table, and that cancelling the folder dialog gives an empty string.
 * CDeviceListScope sets the list for one test and puts back what was there before.
 */
#include "Drives.h"
#include "Misc.h"

#include "FakeAppServices.h"
#include "TempDir.h"
#include "res/StringTable.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/frame.h>
#include <wx/testing.h>

#include <cstdlib>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
// Sets the CD device list for one test and restores what was there.
class CDeviceListScope
{
public:
    explicit CDeviceListScope(const wxString& devices)
    {
        // m_had tells an unset variable from an empty one, so the destructor can unset it instead
        // of leaving it empty.
        const char* old = std::getenv("MELVORA_CD_DEVICES");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        // The list is colon-separated, and a device's position in it is its ID.
        setenv("MELVORA_CD_DEVICES", devices.utf8_str(), 1);
    }
    ~CDeviceListScope()
    {
        if (m_had)
            setenv("MELVORA_CD_DEVICES", m_old.c_str(), 1);
        else
            unsetenv("MELVORA_CD_DEVICES");
    }

private:
    bool m_had = false;
    std::string m_old;
};
} // namespace

TEST(DrivesTest, NumbersTheDevicesOfTheList)
{
    CTempDir temp;
    // A cue file can stand in the list as a drive. The symlink to it must map to the same ID.
    ASSERT_TRUE(WriteTestFile(temp.File("disc.cue"), "FILE \"disc.bin\" BINARY\n"));
    ASSERT_EQ(symlink(temp.File("disc.cue").fn_str(), temp.File("link.cue").fn_str()), 0);
    CDeviceListScope devices("/dev/sr7:" + temp.File("disc.cue"));

    EXPECT_EQ(GetDeviceIDFromDrive("/dev/sr7"), 0);
    EXPECT_EQ(GetDeviceIDFromDrive(temp.File("disc.cue")), 1);
    EXPECT_EQ(GetDeviceIDFromDrive(temp.File("link.cue")), 1); // a link counts as its drive
    // Unknown or empty drives give -1, and IDs outside the list give an empty text.
    EXPECT_EQ(GetDeviceIDFromDrive("/dev/sr8"), -1);
    EXPECT_EQ(GetDeviceIDFromDrive(""), -1);
    EXPECT_EQ(GetDriveFromDeviceID(0), "/dev/sr7");
    EXPECT_EQ(GetDriveFromDeviceID(1), temp.File("disc.cue"));
    EXPECT_EQ(GetDriveFromDeviceID(2), "");
    EXPECT_EQ(GetDriveFromDeviceID(-1), "");
}

TEST(DrivesTest, FillsTheDriveChoice)
{
    CFakeAppServices app;
    CDeviceListScope devices("/dev/sr0:/dev/sr1");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drives");
    auto* choice = new wxChoice(frame, wxID_ANY);
    choice->Append("kept");
    // Each call appends to the entry already there. The false pass adds the two drives, and the
    // true pass adds them in German plus a virtual-CD entry, six entries in all.
    for (bool german : {false, true})
    {
        app.strings = [german](unsigned id) { return CStringTable::Get(id, german); };
        CMisc::FillComboBoxWithCDDrives(choice, german);
    }
    ASSERT_EQ(choice->GetCount(), 6u);
    EXPECT_EQ(choice->GetString(0), "kept");
    EXPECT_EQ(choice->GetString(1), "Drive 1 (/dev/sr0)");
    EXPECT_EQ(choice->GetString(2), "Drive 2 (/dev/sr1)");
    EXPECT_EQ(choice->GetString(3), "Laufwerk 1 (/dev/sr0)");
    EXPECT_EQ(choice->GetString(5), "Virtuelle CD");
    frame->Destroy();
}

TEST(FolderBrowserTest, CancelGivesNothingEvenWithAStartFolder)
{
    CTempDir temp;
    wxString chosen = "x";
    // wxTEST_DIALOG answers the modal folder dialog with Cancel. The "x" set beforehand proves the
    // result is really replaced by an empty string.
    wxTEST_DIALOG(chosen = CMisc::BrowseForDirectory(nullptr, "Folder", temp.Path()),
                  wxExpectDismissableModal<wxDirDialog>(wxID_CANCEL));
    EXPECT_EQ(chosen, "");
}

}  // namespace MEL_FILE_LOCAL
