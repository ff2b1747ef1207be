#include "ipc/InstanceHold.h"

#include "HoldingProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>

#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
size_t MarkCount(const wxString& folder)
{
    wxArrayString files;
    return wxDir::Exists(folder) ? wxDir::GetAllFiles(folder, &files, "instance-*", wxDIR_FILES) : 0;
}

// Another instance that takes its mark and then dies without releasing it.
MEL_HOLDER(InstanceThatDies, args, holdUntilEnd)
{
    ipc::CInstanceHold hold(args.at(0));
    holdUntilEnd(hold.Acquire());
    _exit(0); // no release: the kernel drops the lock, the file stays
}

TEST(InstanceHold, EachHolderReleasesOnlyItsOwnMark)
{
    CTempDir dir;
    const wxString folder = dir.File("instances");
    ipc::CInstanceHold first(folder);
    ipc::CInstanceHold second(folder);
    ipc::CInstanceHold observer(folder);

    EXPECT_FALSE(observer.AnyInstanceHeld());
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(observer.AnyInstanceHeld());
    // A start without the single-instance switch adds a mark of its own.
    ASSERT_TRUE(second.Acquire());
    EXPECT_EQ(MarkCount(folder), 2u);

    first.Release();
    EXPECT_TRUE(observer.AnyInstanceHeld()) << "the second instance still runs";
    second.Release();
    EXPECT_FALSE(observer.AnyInstanceHeld());
    EXPECT_EQ(MarkCount(folder), 0u);
}

TEST(InstanceHold, MarkOfAnEndedProcessDoesNotCount)
{
    CTempDir dir;
    const wxString folder = dir.File("instances");
    ipc::CInstanceHold observer(folder);
    ASSERT_TRUE(ipc::CInstanceHold(folder).Acquire()); // released by its destructor

    // A process that died without releasing leaves its file, but no lock.
    CHoldingProcess other(InstanceThatDies, {folder});
    ASSERT_TRUE(other.Holds());
    EXPECT_TRUE(observer.AnyInstanceHeld()) << "the other process holds its mark";

    other.End();
    EXPECT_EQ(MarkCount(folder), 1u);
    EXPECT_FALSE(observer.AnyInstanceHeld());
    EXPECT_EQ(MarkCount(folder), 0u) << "the stale mark is swept";
}
} // namespace

}  // namespace MEL_FILE_LOCAL
