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

// A German session shows no English sentence: the German column never
// holds a text that is still the English one (a copy left untranslated).
TEST(StringTable, GermanTextsHoldNoEnglishSentence)
{
    const char* const englishWords[] = {" the ", " you ", " your ", " already ", " please ", " could not ", " cannot "};
    for (const SStringEntry& entry : CStringTable::All())
    {
        const wxString german = " " + wxString::FromUTF8(entry.german).Lower() + " ";
        for (const char* word : englishWords)
            EXPECT_FALSE(german.Contains(word)) << "id " << entry.id << ": " << entry.german;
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
