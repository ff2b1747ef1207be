// See FileLocalHelpersATest.cpp: without a namespace of its own, this file
// must compile alone.
#include <gtest/gtest.h>

#include <string>

namespace
{
std::string FilesIn()
{
    return "B";
}
} // namespace

TEST(FileLocalHelpers, EachTestFileSeesItsOwnHelperB)
{
    EXPECT_EQ(FilesIn(), "B");
}
