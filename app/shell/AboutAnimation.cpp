/*
 * Steps the hidden credits one tick at a time. Start resets the state and picks a sense of
 * turning. Each Tick then reports what the window should erase and draw. A text line is drawn at
 * frames 0 to 30, then held for ten ticks before the next line starts. A one-character line is
 * only a pause, and the empty last line ends the show.
 */
#include "shell/AboutAnimation.h"

#include <algorithm>
#include <utility>

const std::vector<wxString>& CAboutAnimation::CreditLines()
{
    static const std::vector<wxString> lines = {
        "!Melvora 2001",
        " ",
        "_Idee und Entwurf",
        "Korvel Software",
        " ",
        "_Programmierung",
        "Das Melvora-Team",
        " ",
        "_CD-Spieler",
        "Digitale Wiedergabe",
        "Programme, Intro, A-B",
        " ",
        "_CD-Katalog",
        "Interpreten, CDs, Lieder",
        "Suche und Statistik",
        " ",
        "_Aufnahme",
        "WAV, MP3 und WMA",
        " ",
        "_Cover-Editor",
        "Cover und CD-Etiketten",
        " ",
        "_Dank an",
        "alle Tester",
        "alle Sammler",
        " ",
        "!Viel Spass!",
        " ",
        "",
    };
    return lines;
}

CAboutAnimation::CAboutAnimation(std::vector<wxString> credits, std::function<int()> random)
    : m_credits(std::move(credits)), m_random(std::move(random))
{
    // The list must end with an empty line, because Tick only finishes on one; m_nLine is also
    // clamped to the last index.
    if (m_credits.empty() || !m_credits.back().empty())
        m_credits.push_back(wxString());
}

void CAboutAnimation::Start()
{
    m_nLine = 0;
    m_nFrame = 0;
    m_nPause = 0;
    m_nPrevFrame = 0;
    m_bAnimating = true;
    m_bScrollPending = true;
    m_nDirection = m_random();
}

CAboutAnimation::SLineDrawing CAboutAnimation::LineDrawing(const wxString& line, int frame, int direction)
{
    SLineDrawing drawing;
    const bool marked = line.StartsWith("_") || line.StartsWith("!");
    drawing.text = marked ? line.Mid(1) : line;
    // Frame 0 gives (0 + 25) / 30 = 0 pixels, frame 1 gives 1, and frame 30 gives 775 / 30 = 25.
    drawing.height = (25 * frame + 25) / 30;
    // turn runs from 0 to 150 over frames 0 to 30, so the angle goes from 0 to 360 degrees, or
    // from 360 to 0 when direction is not 0.
    const int turn = direction == 0 ? 5 * frame : 150 - 5 * frame;
    drawing.angleDegrees = 24 * turn / 10.0;
    // Over 30 frames g falls from 192 to 0 and h rises from 192 to 255. Headings fade to blue,
    // titles to white, and other lines to black.
    const unsigned char g = static_cast<unsigned char>(192 - 192 * frame / 30);
    const unsigned char h = static_cast<unsigned char>(192 + 63 * frame / 30);
    if (line.StartsWith("_"))
        drawing.colour = wxColour(g, g, h);
    else if (line.StartsWith("!"))
        drawing.colour = wxColour(h, h, h);
    else
        drawing.colour = wxColour(g, g, g);
    return drawing;
}

CAboutAnimation::STick CAboutAnimation::Tick()
{
    STick tick;
    if (!m_bAnimating)
        return tick;
    if (m_bScrollPending)
    {
        tick.scrollAway = true;
        m_bScrollPending = false;
    }
    // The frame count reaches 31 only after frame 30 has been drawn. The next tick then starts the
    // pause and picks a new direction, leaving the last drawing on screen.
    if (m_nFrame > kLastFrame)
    {
        m_nFrame = 0;
        m_nPause = kPauseTicks;
        m_nDirection = m_random();
    }
    if (m_nPause != 0)
    {
        // The line advances on the pause's last tick, so the following tick draws the new line
        // from frame 0.
        if (m_nPause == 1)
            ++m_nLine;
        --m_nPause;
        return tick;
    }
    const wxString& line = m_credits[static_cast<size_t>(std::min<int>(m_nLine, static_cast<int>(m_credits.size()) - 1))];
    if (line.empty())
    {
        m_bAnimating = false;
        tick.finished = true;
        return tick;
    }
    // A one-character line starts a pause without drawing, and that pause moves on past it.
    if (line.length() == 1)
    {
        m_nPause = kPauseTicks;
        return tick;
    }
    // After Start nothing has been drawn yet. Later, the previous frame, line and direction
    // rebuild the exact last drawing, including the previous line's frame 30 when a new line
    // begins.
    if (m_nPrevFrame != 0)
        tick.erase = LineDrawing(m_credits[static_cast<size_t>(m_nPrevLine)], m_nPrevFrame, m_nPrevDirection);
    tick.draw = LineDrawing(line, m_nFrame, m_nDirection);
    m_nPrevLine = m_nLine;
    m_nPrevFrame = m_nFrame;
    m_nPrevDirection = m_nDirection;
    ++m_nFrame;
    return tick;
}
