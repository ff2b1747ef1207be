/*
 * Runs the fades as a small state machine driven by the host's two timers. Start records the fade
 * type and works out a step per tick; each step tick moves the sliders by the step count times the
 * step, and the delay tick either begins a fade in or ends a fade out. A fade in drops its slider
 * to silent, waits, then rises to the old position. A fade out sinks to silent, waits, then jumps
 * back to the old position. A cross-fade swaps the two sliders' positions. After every tick, the
 * volumes of the faded sources follow their sliders. Start sets m_bBusy, and only Finish or the
 * end of a fade out's delay clears it.
 */
#include "player/VolumeFader.h"

#include <algorithm>

namespace
{
constexpr int kCDAudio = 1;
constexpr int kLineIn = 2;

bool IsFadeIn(int type)
{
    return type == CVolumeFader::FadeInCD || type == CVolumeFader::FadeInLineIn;
}

// The slider's range holds every position.
int Clamped(int position)
{
    return std::clamp(position, 0, CVolumeFader::kSilent);
}
} // namespace

void CVolumeFader::Start(int type, int speed, int wait)
{
    // A second Start while a fade is busy, or a type outside 0..4, is ignored and leaves the state
    // untouched.
    if (m_bBusy || type < FadeInCD || type > CrossFade)
        return;
    m_nFadeType = type;
    // The step count restarts at 0; delay ticks do not advance it.
    m_nStepCount = 0;
    m_nWaitSeconds = std::max(wait, 0);
    m_bBusy = true;
    // A duration below one second would divide by zero.
    const int steps = std::max(speed, 1) * (1000 / kStepMilliseconds);
    if (type == CrossFade)
        StartCrossFade(steps);
    else if (IsFadeIn(type))
        FadeIn(FadedSlider(), steps);
    else
        FadeOut(FadedSlider(), steps);
    // Lets the host disable its controls now that m_bBusy is set.
    m_host.UpdateButtons();
}

void CVolumeFader::FadeIn(int slider, int steps)
{
    m_nStartPos = m_host.GetSliderPos(slider);
    // A slider starting at 55 over 50 steps gives 4.0 per tick; a slider already at 255 gives a
    // step of 0, and the fade ends on its first step.
    m_dStep = static_cast<double>(kSilent - m_nStartPos) / steps;
    // The delay runs first, and the slider and the volume go silent at once, so the source stays
    // quiet while waiting.
    m_host.StartTimer(IVolumeFadeHost::DelayTimer, m_nWaitSeconds * 1000);
    m_host.SetSliderPos(slider, kSilent);
    m_host.SetVolume(FadedSource(), 0);
}

void CVolumeFader::FadeOut(int slider, int steps)
{
    m_nStartPos = m_host.GetSliderPos(slider);
    // The step is the same positive step as a fade in, but it is added to the start position, so
    // from 55 the slider reaches 255 at step 50.
    m_dStep = static_cast<double>(kSilent - m_nStartPos) / steps;
    m_host.StartTimer(IVolumeFadeHost::StepTimer, kStepMilliseconds);
}

void CVolumeFader::StartCrossFade(int steps)
{
    m_nCrossCDStart = m_host.GetSliderPos(IVolumeFadeHost::CDSlider);
    m_nCrossLineInStart = m_host.GetSliderPos(IVolumeFadeHost::LineInSlider);
    // With a CD start of 200 and a line-in start of 40, the step is -3.2 per tick over 50 steps.
    m_dStep = static_cast<double>(m_nCrossLineInStart - m_nCrossCDStart) / steps;
    m_host.StartTimer(IVolumeFadeHost::StepTimer, kStepMilliseconds);
}

void CVolumeFader::OnTimer(int timer)
{
    // A late tick that arrives after the fade has ended is dropped.
    if (!m_bBusy)
        return;
    if (timer == IVolumeFadeHost::DelayTimer)
        EndDelay();
    else if (timer == IVolumeFadeHost::StepTimer)
    {
        ++m_nStepCount;
        if (m_nFadeType == CrossFade)
            StepCrossFade();
        else if (IsFadeIn(m_nFadeType))
            StepFadeIn();
        else
            StepFadeOut();
    }
    // This also runs after delay ticks, so when a fade out's slider is put back, the volume is
    // restored too.
    SetVolumesFromSliders();
    m_host.UpdateButtons();
}

void CVolumeFader::EndDelay()
{
    m_host.StopTimer(IVolumeFadeHost::DelayTimer);
    if (IsFadeIn(m_nFadeType))
    {
        // The delay before a fade in ends: the slider starts rising.
        m_host.SetSliderPos(FadedSlider(), kSilent);
        m_host.StartTimer(IVolumeFadeHost::StepTimer, kStepMilliseconds);
    }
    else
    {
        // The silence after a fade out ends: back to the old volume.
        m_host.SetSliderPos(FadedSlider(), m_nStartPos);
        // The delay timer was stopped above, so no timer is running now.
        m_bBusy = false;
    }
}

void CVolumeFader::StepFadeIn()
{
    // With a start of 55 and a step of 4.0, tick 10 gives 215. Tick 50 gives 55, which is not
    // above the start, so the slider snaps to the start and the fade finishes.
    const int position = kSilent - static_cast<int>(m_nStepCount * m_dStep);
    if (position > m_nStartPos)
        m_host.SetSliderPos(FadedSlider(), position);
    else
    {
        m_host.SetSliderPos(FadedSlider(), m_nStartPos);
        Finish(IVolumeFadeHost::StepTimer);
    }
}

void CVolumeFader::StepFadeOut()
{
    const int slider = FadedSlider();
    // The test reads the slider itself, so the switch to the delay comes one tick after the slider
    // reaches 255: tick 50 sets 255, and tick 51 starts the delay.
    if (m_host.GetSliderPos(slider) < kSilent)
        m_host.SetSliderPos(slider, Clamped(m_nStartPos + static_cast<int>(m_nStepCount * m_dStep)));
    else
    {
        m_host.StopTimer(IVolumeFadeHost::StepTimer);
        // After the wait, EndDelay puts the slider back at its start position.
        m_host.StartTimer(IVolumeFadeHost::DelayTimer, m_nWaitSeconds * 1000);
    }
}

void CVolumeFader::StepCrossFade()
{
    const int a = m_nCrossCDStart;
    const int b = m_nCrossLineInStart;
    // Truncated towards zero, as the step may be negative.
    const int moved = static_cast<int>(m_nStepCount * m_dStep);
    // The CD slider moves from a towards b and stops at b; with a=200, b=40 and a step of -3.2,
    // tick 10 gives 168 and tick 50 gives 40.
    const int cd = a < b ? std::min(a + moved, b) : std::max(a + moved, b);
    m_host.SetSliderPos(IVolumeFadeHost::CDSlider, Clamped(cd));
    const int lineIn = b - moved;
    // The line-in slider moves the other way and ends when it reaches or passes a. In the same
    // example, tick 50 gives 200, which meets a, so the two positions end up swapped. Equal starts
    // finish on the first tick.
    if (a < b ? lineIn < a : lineIn >= a)
    {
        m_host.SetSliderPos(IVolumeFadeHost::LineInSlider, a);
        Finish(IVolumeFadeHost::StepTimer);
    }
    else
        m_host.SetSliderPos(IVolumeFadeHost::LineInSlider, Clamped(lineIn));
}

void CVolumeFader::Finish(int timer)
{
    m_host.StopTimer(timer);
    m_bBusy = false;
}

int CVolumeFader::FadedSlider() const
{
    // Every type except the two line-in fades, including the cross-fade, maps to the CD slider.
    return m_nFadeType == FadeInLineIn || m_nFadeType == FadeOutLineIn ? IVolumeFadeHost::LineInSlider
                                                                       : IVolumeFadeHost::CDSlider;
}

int CVolumeFader::FadedSource() const
{
    return FadedSlider() == IVolumeFadeHost::LineInSlider ? kLineIn : kCDAudio;
}

void CVolumeFader::SetVolumesFromSliders()
{
    // Only the faded sources are written, and both are written for a cross-fade.
    if (m_nFadeType == FadeInCD || m_nFadeType == FadeOutCD || m_nFadeType == CrossFade)
        m_host.SetVolume(kCDAudio, kSilent - m_host.GetSliderPos(IVolumeFadeHost::CDSlider));
    if (m_nFadeType == FadeInLineIn || m_nFadeType == FadeOutLineIn || m_nFadeType == CrossFade)
        m_host.SetVolume(kLineIn, kSilent - m_host.GetSliderPos(IVolumeFadeHost::LineInSlider));
}
