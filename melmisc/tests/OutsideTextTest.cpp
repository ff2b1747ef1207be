#include "OutsideText.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

TEST(OutsideTextTest, ValidUtf8StaysAndEverythingElseIsWindows1252)
{
    struct SCase
    {
        std::string bytes;
        std::wstring text;
    };
    const SCase cases[] = {
        {"", L""},
        {"M\xC3\xBCller", L"M\u00FCller"},
        {"\xF0\x9F\x8E\xB5", L"\U0001F3B5"},
        // Decodes to a value above U+10FFFF: no character, so no UTF-8.
        {"A\xF4\xB3\xBA\xB1", L"A\u00F4\u00B3\u00BA\u00B1"},
        // An encoded surrogate half.
        {"\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},
        {"M\xFCller \x80", L"M\u00FCller \u20AC"},
        // Bytes the code page leaves undefined keep their value.
        {"a\x81\x8D\x8F\x90\x9D", L"a\u0081\u008D\u008F\u0090\u009D"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(DecodeOutsideText(c.bytes).ToStdWstring(), c.text) << c.bytes;
}

}  // namespace MEL_FILE_LOCAL
