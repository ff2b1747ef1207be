/*
 * Finds each channel's largest distance from silence in a block and eases the shown level down. A
 * louder peak shows at once, while a quieter block lets the bar fall by at most kFallPerBlock.
 */
#include "Levels.h"

#include <algorithm>
#include <cstdlib>

namespace
{
double Shown(double previous, int peak)
{
    const double level = peak / 128.0;
    return std::max(level, previous - CLevels::kFallPerBlock);
}
} // namespace

void CLevels::Feed(const unsigned char* data, int length)
{
    if (!data || length < 2)
        return;
    int left = 0;
    int right = 0;
    for (int i = 0; i + 1 < length; i += 2)
    {
        left = std::max(left, std::abs(data[i] - 128));
        right = std::max(right, std::abs(data[i + 1] - 128));
    }
    m_left = Shown(m_left, left);
    m_right = Shown(m_right, right);
}
