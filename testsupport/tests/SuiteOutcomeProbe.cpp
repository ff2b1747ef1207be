// A test program whose suites end in each way a suite can end. It is never a
// ctest entry of its own: CheckSuiteOutcomes.cmake gives it entries the way
// every test program gets them and checks what ctest makes of each.
#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(EveryTestFails, First)
{
    FAIL() << "fails on purpose";
}

TEST(EveryTestFails, Second)
{
    FAIL() << "fails on purpose";
}

TEST(EveryTestSkips, First)
{
    GTEST_SKIP() << "skips on purpose";
}

TEST(EveryTestSkips, Second)
{
    GTEST_SKIP() << "skips on purpose";
}

TEST(OneSkipsOneFails, Skips)
{
    GTEST_SKIP() << "skips on purpose";
}

TEST(OneSkipsOneFails, Fails)
{
    FAIL() << "fails on purpose";
}

TEST(OneSkipsOnePasses, Skips)
{
    GTEST_SKIP() << "skips on purpose";
}

TEST(OneSkipsOnePasses, Passes)
{
    SUCCEED();
}

}  // namespace MEL_FILE_LOCAL
