#pragma once

// The About box's hidden credits: after the contents scroll away, each credit
// line grows from 1 to 25 pixels while it turns once around, then stays for a
// pause of ten ticks; a closing picture ends the show. This class is the
// state and the rules, one tick at a time; the dialog draws what it says.

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <optional>
#include <vector>

class CAboutAnimation
{
public:
    static constexpr int kLastFrame = 30;
    static constexpr int kPauseTicks = 10;
    static constexpr int kTickMilliseconds = 80;

    // How one line looks at one frame (marker removed).
    struct SLineDrawing
    {
        wxString text;
        int height = 0;
        double angleDegrees = 0;
        wxColour colour;
    };

    // What one tick asks of the window.
    struct STick
    {
        bool scrollAway = false;
        std::optional<SLineDrawing> erase;
        std::optional<SLineDrawing> draw;
        bool finished = false;
    };

    // The program's credits: "_" headings, "!" titles, one character a pause,
    // an empty text at the end.
    static const std::vector<wxString>& CreditLines();

    // Lines drawn from credits; random gives 0 or 1 for the sense of turning.
    CAboutAnimation(std::vector<wxString> credits, std::function<int()> random);

    void Start();
    STick Tick();
    bool IsAnimating() const { return m_bAnimating; }
    int Line() const { return m_nLine; }

    static SLineDrawing LineDrawing(const wxString& line, int frame, int direction);

private:
    std::vector<wxString> m_credits;
    std::function<int()> m_random;
    bool m_bAnimating = false;
    int m_nLine = 0;
    int m_nPrevLine = 0;
    bool m_bScrollPending = false;
    int m_nFrame = 0;
    int m_nPrevFrame = 0;
    int m_nPause = 0;
    int m_nDirection = 0;
    int m_nPrevDirection = 0;
};
