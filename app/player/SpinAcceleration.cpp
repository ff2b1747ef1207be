#include "player/SpinAcceleration.h"

namespace
{
// Longer than GTK's first repeat delay, so a held arrow stays one hold.
constexpr std::chrono::milliseconds kHoldGap{600};
} // namespace

long CSpinAcceleration::NextStep(Clock::time_point now)
{
    if (!m_bHolding || now - m_LastStep > kHoldGap)
    {
        m_bHolding = true;
        m_HoldStart = now;
    }
    m_LastStep = now;
    const auto held = std::chrono::duration_cast<std::chrono::seconds>(now - m_HoldStart).count();
    long step = 1;
    for (int limit = 2; limit <= 8 && held >= limit; limit += 2)
        step *= 10;
    return step;
}
