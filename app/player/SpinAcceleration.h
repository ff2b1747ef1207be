#pragma once

// The step of a held spin arrow: 1 at first, 10 after 2 seconds, 100 after
// 4, 1000 after 6 and 10000 after 8 seconds of holding. A hold is a run of
// steps that follow each other closely (GTK repeats a held arrow).

#include <chrono>

class CSpinAcceleration
{
public:
    using Clock = std::chrono::steady_clock;

    // The size of a step made at now (a magnitude; the caller gives the sign).
    long NextStep(Clock::time_point now = Clock::now());

private:
    bool m_bHolding = false;
    Clock::time_point m_HoldStart;
    Clock::time_point m_LastStep;
};
