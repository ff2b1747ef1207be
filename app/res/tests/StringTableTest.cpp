#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <set>

namespace MEL_FILE_LOCAL {

// Each id is defined once, in one strings file: a second definition, even
// with the same texts, is a copy that can drift from the first.
TEST(StringTable, EveryIdIsDefinedOnceWithATextInEachLanguage)
{
    std::set<unsigned> seen;
    for (const SStringEntry& entry : CStringTable::All())
    {
        EXPECT_NE(entry.english[0], '\0') << "id " << entry.id;
        EXPECT_NE(entry.german[0], '\0') << "id " << entry.id;
        EXPECT_TRUE(seen.insert(entry.id).second) << "id " << entry.id << " is defined twice";
    }
}

TEST(StringTable, LooksUpByLanguage)
{
    EXPECT_EQ(CStringTable::Get(1, false), "Error!");
    EXPECT_EQ(CStringTable::Get(1, true), "Fehler!");
    EXPECT_EQ(CStringTable::Get(2, true), "Warnung!");
    EXPECT_TRUE(CStringTable::Get(999999, false).empty());
    EXPECT_EQ(CStringTable::Find(999999), nullptr);
}

}  // namespace MEL_FILE_LOCAL
