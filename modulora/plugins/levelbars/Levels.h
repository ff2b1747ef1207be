#pragma once

// The level bars' model: peak of each channel of a block of wave data, shown
// with a fall-off so that short peaks stay visible. Knows no window.

class CLevels
{
public:
    // How much a bar may fall per block (of full scale).
    static constexpr double kFallPerBlock = 0.05;

    // Unsigned 8-bit stereo data, 128 silence; a trailing odd byte is ignored.
    void Feed(const unsigned char* data, int length);
    void Reset() { m_left = m_right = 0.0; }

    // 0 (silence) to 1 (full scale).
    double Left() const { return m_left; }
    double Right() const { return m_right; }

private:
    double m_left = 0.0;
    double m_right = 0.0;
};
