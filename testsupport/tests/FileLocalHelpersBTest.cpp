// This file and FileLocalHelpersATest.cpp each define a file-local FilesIn,
// as unrelated test files do: the test build must take both, which it does
// only while test files never share a batch.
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
