/*
 * Checks that the tag module is found beside libaudorin.so, that it loads with both entry points,
 * and that Open refuses any path that is not such a module.
 */
#include "Id3Module.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace MEL_FILE_LOCAL {

TEST(Id3ModuleTest, IsFoundBesideTheLibrary)
{
    const wxFileName path(CId3Module::DefaultPath());
    EXPECT_TRUE(path.FileExists()) << path.GetFullPath();
    EXPECT_TRUE(wxFileName(path.GetPath(), "libaudorin.so").FileExists());
    const CId3Module* module = CId3Module::Get();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Read && module->Write);
    // A second Get returns the same pointer, so the module loaded first is kept.
    EXPECT_EQ(module, CId3Module::Get());
}

// What is not a loadable tag module of this interface is refused, never called.
TEST(Id3ModuleTest, RefusesWhatIsNotATagModule)
{
    CTempDir dir;
    ASSERT_TRUE(WriteTestFile(dir.File("libaudorin_id3.so"), "not a shared object"));
    const wxString beside = wxFileName(CId3Module::DefaultPath()).GetPath();
    // The paths are an empty path, a missing file, a text file carrying the module's name, and the
    // main library itself.
    for (const wxString& path : {wxString(), dir.File("missing.so"), dir.File("libaudorin_id3.so"),
                                 wxFileName(beside, "libaudorin.so").GetFullPath()})
    {
        SCOPED_TRACE(path.utf8_str().data());
        EXPECT_EQ(CId3Module::Open(path), nullptr);
    }
}

}  // namespace MEL_FILE_LOCAL
