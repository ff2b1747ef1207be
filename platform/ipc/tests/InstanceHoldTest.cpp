#include "ipc/InstanceHold.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>

#include <sys/wait.h>
#include <unistd.h>

namespace MEL_FILE_LOCAL {

namespace
{
size_t MarkCount(const wxString& folder)
{
    wxArrayString files;
    return wxDir::Exists(folder) ? wxDir::GetAllFiles(folder, &files, "instance-*", wxDIR_FILES) : 0;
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
    int ready[2];
    int stop[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(stop), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ipc::CInstanceHold hold(folder);
        char byte = hold.Acquire() ? '1' : '0';
        (void)!write(ready[1], &byte, 1);
        (void)!read(stop[0], &byte, 1);
        _exit(0); // no release: the kernel drops the lock, the file stays
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, '1');
    EXPECT_TRUE(observer.AnyInstanceHeld()) << "the other process holds its mark";

    (void)!write(stop[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(MarkCount(folder), 1u);
    EXPECT_FALSE(observer.AnyInstanceHeld());
    EXPECT_EQ(MarkCount(folder), 0u) << "the stale mark is swept";
    for (int fd : {ready[0], ready[1], stop[0], stop[1]})
        close(fd);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
