#include "player/VolumeFader.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// Sliders, timers and volumes in memory.
class CFakeFadeHost : public IVolumeFadeHost
{
public:
    int GetSliderPos(int slider) const override { return m_positions[slider]; }
    void SetSliderPos(int slider, int position) override
    {
        ASSERT_GE(position, 0);
        ASSERT_LE(position, 255);
        m_positions[slider] = position;
    }
    void StartTimer(int timer, int milliseconds) override { m_timers[timer] = milliseconds; }
    void StopTimer(int timer) override { m_timers.erase(timer); }
    void SetVolume(int source, int level) override { m_volumes[source] = level; }
    void UpdateButtons() override { ++m_nUpdates; }

    int m_positions[2] = {0, 0};
    std::map<int, int> m_timers;
    std::map<int, int> m_volumes;
    int m_nUpdates = 0;
};

// What a fade did, timer message by timer message.
struct SFadeRun
{
    int steps = 0;              // messages of the 100 ms timer
    int delay = -1;             // milliseconds of the delay timer, -1 none
    int volumeAtDelay = -1;     // the faded source's level while the delay ran
    std::vector<int> positions; // the faded slider after each step
};

// Fires the running timer, as the window's timers would, until the fade ends.
SFadeRun RunFade(CVolumeFader& fader, CFakeFadeHost& host, int slider, int source)
{
    SFadeRun run;
    for (int guard = 0; fader.IsBusy() && guard < 2000; ++guard)
    {
        EXPECT_EQ(host.m_timers.size(), 1u) << "one timer at a time";
        if (host.m_timers.empty())
            break;
        const int timer = host.m_timers.begin()->first;
        if (timer == IVolumeFadeHost::DelayTimer)
        {
            run.delay = host.m_timers.begin()->second;
            run.volumeAtDelay = host.m_volumes.count(source) ? host.m_volumes[source] : -1;
        }
        else
        {
            EXPECT_EQ(host.m_timers.begin()->second, 100);
            ++run.steps;
        }
        fader.OnTimer(timer);
        if (timer == IVolumeFadeHost::StepTimer)
            run.positions.push_back(host.GetSliderPos(slider));
    }
    EXPECT_TRUE(host.m_timers.empty());
    return run;
}
} // namespace

TEST(VolumeFader, EachFadeEndsAtItsVolumeInTheExpectedSteps)
{
    constexpr int CD = IVolumeFadeHost::CDSlider;
    constexpr int Line = IVolumeFadeHost::LineInSlider;
    const struct
    {
        const char* name;
        int type, cd, line, speed, wait;
        int slider, source; // the slider and source the steps are counted on
        int steps, delay;   // 100 ms steps, delay in ms (-1 none)
        int endCD, endLine; // slider positions at the end
        int volumeAtDelay;  // the source's level during the delay
    } cases[] = {
        // Down to silence by 5 a step, silent for the delay, then back.
        {"fade out CD", CVolumeFader::FadeOutCD, 5, 40, 5, 2, CD, 1, 51, 2000, 5, 40, 0},
        // Silent first, then up by 10 a step to the old position.
        {"fade in CD", CVolumeFader::FadeInCD, 55, 40, 2, 0, CD, 1, 20, 0, 55, 40, 0},
        {"fade in line", CVolumeFader::FadeInLineIn, 70, 0, 1, 3, Line, 2, 10, 3000, 70, 0, 0},
        {"fade out silent line", CVolumeFader::FadeOutLineIn, 70, 255, 4, 1, Line, 2, 1, 1000, 70, 255, 0},
        // The two sliders exchange their positions.
        {"cross-fade to line", CVolumeFader::CrossFade, 5, 255, 5, 2, Line, 2, 51, -1, 255, 5, -1},
        {"cross-fade to CD", CVolumeFader::CrossFade, 200, 100, 1, 2, Line, 2, 10, -1, 100, 200, -1},
        {"cross-fade at one position", CVolumeFader::CrossFade, 80, 80, 5, 2, Line, 2, 1, -1, 80, 80, -1},
    };
    for (const auto& c : cases)
    {
        CFakeFadeHost host;
        host.m_positions[CD] = c.cd;
        host.m_positions[Line] = c.line;
        CVolumeFader fader(host);
        fader.Start(c.type, c.speed, c.wait);
        EXPECT_TRUE(fader.IsBusy()) << c.name;
        const SFadeRun run = RunFade(fader, host, c.slider, c.source);
        EXPECT_FALSE(fader.IsBusy()) << c.name;
        EXPECT_EQ(run.steps, c.steps) << c.name;
        EXPECT_EQ(run.delay, c.delay) << c.name;
        EXPECT_EQ(run.volumeAtDelay, c.volumeAtDelay) << c.name;
        EXPECT_EQ(host.m_positions[CD], c.endCD) << c.name;
        EXPECT_EQ(host.m_positions[Line], c.endLine) << c.name;
        // The end volume is the end position's level; a source the fade
        // leaves alone is not set.
        const bool cdFaded =
            c.type == CVolumeFader::FadeInCD || c.type == CVolumeFader::FadeOutCD || c.type == CVolumeFader::CrossFade;
        const bool lineFaded = c.type >= CVolumeFader::FadeInLineIn;
        EXPECT_EQ(host.m_volumes.count(1), cdFaded ? 1u : 0u) << c.name;
        EXPECT_EQ(host.m_volumes.count(2), lineFaded ? 1u : 0u) << c.name;
        if (cdFaded)
        {
            EXPECT_EQ(host.m_volumes[1], 255 - c.endCD) << c.name;
        }
        if (lineFaded)
        {
            EXPECT_EQ(host.m_volumes[2], 255 - c.endLine) << c.name;
        }
    }
}

TEST(VolumeFader, AFadeOutFromFullVolumeMovesSteadilyToSilenceInAboutItsDuration)
{
    CFakeFadeHost host;
    CVolumeFader fader(host);
    fader.Start(CVolumeFader::FadeOutCD, 5, 2);
    const SFadeRun run = RunFade(fader, host, IVolumeFadeHost::CDSlider, 1);
    // 255 / 50 a step: silent after 50 or 51 steps, one more to notice.
    ASSERT_GE(run.positions.size(), 51u);
    ASSERT_LE(run.positions.size(), 52u);
    for (size_t i = 1; i < run.positions.size(); ++i)
        EXPECT_GE(run.positions[i], run.positions[i - 1]);
    EXPECT_EQ(run.positions[run.positions.size() - 2], 255);
    EXPECT_EQ(run.positions[0], 5);
    EXPECT_EQ(run.volumeAtDelay, 0);
    EXPECT_EQ(host.m_positions[IVolumeFadeHost::CDSlider], 0);
    EXPECT_EQ(host.m_volumes[1], 255);
}

TEST(VolumeFader, AFadeInStartsSilentAndNoSecondFadeStartsWhileOneRuns)
{
    CFakeFadeHost host;
    host.m_positions[IVolumeFadeHost::CDSlider] = 100;
    host.m_positions[IVolumeFadeHost::LineInSlider] = 30;
    CVolumeFader fader(host);
    fader.Start(CVolumeFader::FadeInCD, 5, 2);
    // At once: silent, the delay running, the buttons told.
    EXPECT_EQ(host.m_positions[IVolumeFadeHost::CDSlider], 255);
    EXPECT_EQ(host.m_volumes[1], 0);
    EXPECT_EQ(host.m_timers, (std::map<int, int>{{IVolumeFadeHost::DelayTimer, 2000}}));
    EXPECT_EQ(host.m_nUpdates, 1);

    fader.Start(CVolumeFader::CrossFade, 1, 0);
    EXPECT_EQ(fader.GetFadeType(), CVolumeFader::FadeInCD);
    EXPECT_EQ(host.m_timers.size(), 1u);
    EXPECT_EQ(host.m_positions[IVolumeFadeHost::LineInSlider], 30);

    // Every timer message updates the buttons; the rise keeps going up.
    const SFadeRun run = RunFade(fader, host, IVolumeFadeHost::CDSlider, 1);
    EXPECT_EQ(host.m_nUpdates, 1 + 1 + run.steps);
    for (size_t i = 1; i < run.positions.size(); ++i)
        EXPECT_LE(run.positions[i], run.positions[i - 1]);
    EXPECT_EQ(host.m_positions[IVolumeFadeHost::CDSlider], 100);
    // Idle again: the next fade starts.
    fader.Start(CVolumeFader::FadeOutLineIn, 1, 0);
    EXPECT_TRUE(fader.IsBusy());
}

}  // namespace MEL_FILE_LOCAL
