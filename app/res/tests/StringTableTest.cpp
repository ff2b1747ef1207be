#include "res/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(StringTable, EveryIdHasOneTextInEachLanguage)
{
    std::map<unsigned, std::pair<std::string, std::string>> seen;
    for (const SStringEntry& entry : CStringTable::All())
    {
        EXPECT_NE(entry.english[0], '\0') << "id " << entry.id;
        EXPECT_NE(entry.german[0], '\0') << "id " << entry.id;
        auto [it, inserted] = seen.emplace(entry.id, std::make_pair(entry.english, entry.german));
        if (!inserted)
        {
            EXPECT_EQ(it->second, std::make_pair(std::string(entry.english), std::string(entry.german)))
                << "id " << entry.id << " has two different texts";
        }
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
