/*
 * Tests catalog registration against a temporary folder set as XDG_DATA_HOME, restoring the
 * variable's earlier value or absence at the end of each test; the entry and mime texts are
 * checked by substring.
 */
#include "xdg/CatalogFileType.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace MEL_FILE_LOCAL {

namespace
{
TEST(CatalogFileType, RegistersTypeAndEntryInTheUserDataFolder)
{
    CTempDir dir;
    wxString previous;
    bool hadPrevious = wxGetEnv("XDG_DATA_HOME", &previous);
    wxSetEnv("XDG_DATA_HOME", dir.Path());

    // The blank in the path shows that the Exec argument is quoted.
    ASSERT_TRUE(xdg::RegisterCatalogFileType("/opt/Melvora 2001/melvora", "Melvora 2001", "Melvora catalog"));
    std::string desktop = ReadTestFile(dir.File("applications/melvora.desktop"));
    std::string mime = ReadTestFile(dir.File("mime/packages/melvora-catalog.xml"));
    EXPECT_NE(desktop.find("Exec=\"/opt/Melvora 2001/melvora\" /DDE %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("MimeType=application/x-melvora-catalog;"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.mvk\"/>"), std::string::npos) << mime;
    EXPECT_NE(mime.find("<comment>Melvora catalog</comment>"), std::string::npos);

    // An unchanged registration leaves the files alone.
    struct stat before
    {
    };
    // Replacing a file through a temporary one gives the path a new inode, so an equal inode after
    // the second call shows the file was not rewritten.
    stat(dir.File("applications/melvora.desktop").fn_str(), &before);
    wxMilliSleep(20);
    ASSERT_TRUE(xdg::RegisterCatalogFileType("/opt/Melvora 2001/melvora", "Melvora 2001", "Melvora catalog"));
    struct stat after
    {
    };
    stat(dir.File("applications/melvora.desktop").fn_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // Restored so later tests in the same process see the environment as before.
    if (hadPrevious)
        wxSetEnv("XDG_DATA_HOME", previous);
    else
        wxUnsetEnv("XDG_DATA_HOME");
}

TEST(CatalogFileType, ExecLineQuotesSpecialCharacters)
{
    // The file's string escape comes before the quoting of Exec.
    wxString text = xdg::DesktopEntryText("/a\"b$c\\d", "T", "N");
    // Traced: /a"b$c\d is quoted as "/a\"b\$c\\d", then each backslash is doubled again for the
    // file's string escape, giving "/a\\"b\\$c\\\\d".
    EXPECT_NE(text.find("Exec=\"/a\\\\\"b\\\\$c\\\\\\\\d\" /DDE %f"), wxString::npos) << text;
    EXPECT_NE(xdg::MimeInfoText("A & <B>").find("<comment>A &amp; &lt;B&gt;</comment>"), wxString::npos);
}
TEST(CatalogFileType, ExecLineKeepsPercentSignsAndRefusesControlCharacters)
{
    // A "%" of the path is no field code of the desktop.
    EXPECT_EQ(xdg::QuoteExecArgument("/opt/100%f/melvora"), "\"/opt/100%%f/melvora\"");
    EXPECT_NE(xdg::DesktopEntryText("/opt/100%/melvora", "T", "N").find("Exec=\"/opt/100%%/melvora\" /DDE %f\n"),
              wxString::npos);

    // A line break would end the Exec line and let the path add keys of its own.
    CTempDir dir;
    wxString previous;
    bool hadPrevious = wxGetEnv("XDG_DATA_HOME", &previous);
    wxSetEnv("XDG_DATA_HOME", dir.Path());
    // Newline, carriage return, tab and DEL each make every step refuse, and no desktop file may
    // appear for any of them.
    for (const char* path : {"/opt/a\nX-Added=1/melvora", "/opt/a\rb/melvora", "/opt/a\tb/melvora", "/opt/\x7f/m"})
    {
        EXPECT_EQ(xdg::QuoteExecArgument(path), "") << path;
        EXPECT_EQ(xdg::DesktopEntryText(path, "T", "N"), "") << path;
        EXPECT_FALSE(xdg::RegisterCatalogFileType(path, "T", "N")) << path;
        EXPECT_FALSE(wxFileName::FileExists(dir.File("applications/melvora.desktop"))) << path;
    }
    if (hadPrevious)
        wxSetEnv("XDG_DATA_HOME", previous);
    else
        wxUnsetEnv("XDG_DATA_HOME");
}
} // namespace

}  // namespace MEL_FILE_LOCAL
