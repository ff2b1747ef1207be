#pragma once

// The fades of the volume window, without the window: fade CD audio or line
// input in or out, or cross-fade the two, by 100 ms steps over a duration,
// with a delay before a fade in and after a fade out. Slider positions run
// from 0 (loudest) to 255 (silent); the host owns the sliders, the two
// timers and the volumes.

class IVolumeFadeHost
{
public:
    enum ESlider
    {
        CDSlider,
        LineInSlider,
    };
    enum ETimer
    {
        StepTimer = 1,  // every 100 ms while the sliders move
        DelayTimer = 2, // once, after the delay
    };

    virtual ~IVolumeFadeHost() = default;
    virtual int GetSliderPos(int slider) const = 0;
    virtual void SetSliderPos(int slider, int position) = 0;
    virtual void StartTimer(int timer, int milliseconds) = 0;
    virtual void StopTimer(int timer) = 0;
    // The level (255 - position) of source 1 (CD audio) or 2 (line input).
    virtual void SetVolume(int source, int level) = 0;
    // Enables or disables the fade buttons and sliders after IsBusy.
    virtual void UpdateButtons() = 0;
};

class CVolumeFader
{
public:
    enum EFadeType
    {
        FadeInCD = 0,
        FadeOutCD = 1,
        FadeInLineIn = 2,
        FadeOutLineIn = 3,
        CrossFade = 4,
    };
    static constexpr int kSilent = 255;
    static constexpr int kStepMilliseconds = 100;

    explicit CVolumeFader(IVolumeFadeHost& host) : m_host(host) {}

    // Starts a fade of the given type: the duration in seconds (speed) and
    // the delay in seconds (wait). Nothing while a fade runs.
    void Start(int type, int speed, int wait);
    // One message of timer 1 or 2.
    void OnTimer(int timer);

    bool IsBusy() const { return m_bBusy; }
    int GetFadeType() const { return m_nFadeType; }

private:
    void FadeIn(int slider, int steps);
    void FadeOut(int slider, int steps);
    void StartCrossFade(int steps);
    void StepFadeIn();
    void StepFadeOut();
    void StepCrossFade();
    void EndDelay();
    void Finish(int timer);
    int FadedSlider() const;
    int FadedSource() const;
    void SetVolumesFromSliders();

    IVolumeFadeHost& m_host;
    int m_nStepCount = 0;
    double m_dStep = 0.0;
    int m_nCrossCDStart = 0;
    int m_nCrossLineInStart = 0;
    int m_nStartPos = 0;
    int m_nFadeType = FadeInCD;
    int m_nWaitSeconds = 0;
    bool m_bBusy = false;
};
