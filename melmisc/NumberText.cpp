/*
 * Formats unsigned numbers with dot-separated thousands and draws bounded random integers from the
 * C runtime generator.
 */
#include "NumberText.h"

#include <cstdlib>

wxString GetFormattedNumber(unsigned long n)
{
    wxString lowerGroups;
    for (; n >= 1000; n /= 1000)
        lowerGroups = wxString::Format(".%03lu", n % 1000) + lowerGroups;
    return wxString::Format("%lu", n) + lowerGroups;
}

int GetRandom(int low, int high)
{
    if (high < low)
        return low;
    // Widened so that high - low + 1 cannot overflow int.
    long long span = static_cast<long long>(high) - low + 1;
    return static_cast<int>(low + std::rand() % span);
}
