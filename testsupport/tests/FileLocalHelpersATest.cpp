// This file and FileLocalHelpersBTest.cpp each define a file-local FilesIn,
// as unrelated test files do: the test build must take both, which it does
// only while test files never share a batch.
#include <gtest/gtest.h>

#include <string>

namespace
{
std::string FilesIn()
{
    return "A";
}
} // namespace

TEST(FileLocalHelpers, EachTestFileSeesItsOwnHelperA)
{
    EXPECT_EQ(FilesIn(), "A");
}
