// The catalog's German LIKE and collation on UTF-8 bytes as SQLite hands
// them over (not necessarily valid UTF-8). The first byte chooses the
// escape character (none, '\' or '!'); the pattern runs to the first zero
// byte, the text follows it.

#include "FuzzSupport.h"
#include "GermanCollate.h"

#include <string_view>

MEL_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char32_t kEscapes[] = {0, U'\\', U'!'};
    const char32_t escape = kEscapes[data[0] % 3];
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view pattern = input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    (void)GermanLike(pattern, text, escape);
    // A collation that is not antisymmetric corrupts every sorted index built on it.
    const int forward = GermanCollate(pattern, text);
    const int backward = GermanCollate(text, pattern);
    if ((forward < 0) != (backward > 0) || (forward == 0) != (backward == 0))
        __builtin_trap();
    (void)GermanCompare(pattern, text);
    (void)CaseFold(text);
    return 0;
}
