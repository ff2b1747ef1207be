/*
 * Checks the mimeapps.list editing on text for a new file, replacing, adding and removing an
 * entry. It then goes through the real file, with XDG_CONFIG_HOME pointed at a temporary folder.
 */
#include "xdg/MimeApps.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

namespace MEL_FILE_LOCAL {

namespace
{
const wxString kType = "x-content/audio-cdda";

TEST(MimeApps, SetsReplacesAndRemovesOnlyTheDefaultEntry)
{
    struct SCase
    {
        const char* name;
        const char* before;
        const char* value;
        const char* after;
    };
    // Each case gives the file text before, the value to set (empty to remove) and the exact text
    // expected, so line order and untouched lines of other sections are checked too.
    const SCase cases[] = {
        {"new file", "", "our.desktop;", "[Default Applications]\nx-content/audio-cdda=our.desktop;\n"},
        {"replaced in place",
         "[Default Applications]\ntext/plain=ed.desktop;\nx-content/audio-cdda=old.desktop;\n",
         "our.desktop;",
         "[Default Applications]\ntext/plain=ed.desktop;\nx-content/audio-cdda=our.desktop;\n"},
        {"added to the section that a later section follows",
         "[Default Applications]\ntext/plain=ed.desktop;\n[Added Associations]\nx-content/audio-cdda=other.desktop;\n",
         "our.desktop;",
         "[Default Applications]\ntext/plain=ed.desktop;\nx-content/audio-cdda=our.desktop;\n[Added "
         "Associations]\nx-content/audio-cdda=other.desktop;\n"},
        {"section made when missing", "[Added Associations]\nimage/png=eog.desktop;\n", "our.desktop;",
         "[Added Associations]\nimage/png=eog.desktop;\n[Default Applications]\nx-content/audio-cdda=our.desktop;\n"},
        {"removed, other associations stay",
         "[Added Associations]\nx-content/audio-cdda=other.desktop;\n[Default "
         "Applications]\nx-content/audio-cdda=our.desktop;\ntext/plain=ed.desktop;\n",
         "",
         "[Added Associations]\nx-content/audio-cdda=other.desktop;\n[Default "
         "Applications]\ntext/plain=ed.desktop;\n"},
    };
    for (const SCase& c : cases)
    {
        const wxString after = xdg::WithDefaultApplication(c.before, kType, c.value);
        EXPECT_EQ(after, wxString(c.after)) << c.name;
        // Reading the new text back must give the value set; after a removal that is the empty
        // string.
        EXPECT_EQ(xdg::DefaultApplicationOf(after, kType), wxString(c.value)) << c.name;
    }
}

TEST(MimeApps, FileInTheUserConfigurationFolder)
{
    CTempDir dir;
    wxSetEnv("XDG_CONFIG_HOME", dir.Path());
    // No file exists yet in the fresh folder, so the type has no entry.
    EXPECT_EQ(xdg::GetDefaultApplication(kType), "");
    ASSERT_TRUE(xdg::SetDefaultApplication(kType, "our.desktop;"));
    // The file sits directly in the folder the variable names.
    EXPECT_EQ(xdg::MimeAppsListPath(), dir.File("mimeapps.list"));
    EXPECT_EQ(xdg::GetDefaultApplication(kType), "our.desktop;");
    // Setting an empty value removes the entry, so reading gives empty again.
    ASSERT_TRUE(xdg::SetDefaultApplication(kType, ""));
    EXPECT_EQ(xdg::GetDefaultApplication(kType), "");
}
} // namespace

}  // namespace MEL_FILE_LOCAL
