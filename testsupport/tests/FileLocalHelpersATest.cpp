// This file, FileLocalHelpersBTest.cpp and FileLocalHelpersCTest.cpp each
// define a file-local FilesIn, as unrelated test files do: the test build must
// take all three. This one keeps its names in its own namespace, so it may
// share a batch; the other two do not, so each must compile alone.
#include <gtest/gtest.h>

#include <string>

namespace MEL_FILE_LOCAL {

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

}  // namespace MEL_FILE_LOCAL
