#pragma once

// Answers a dialog that runs a modal loop of its own: a GTK timer calls
// Answer() from that loop every tick until it says the work is done. The
// derived answer decides when to give up, from the ticks so far.

class CPollingAnswer
{
public:
    CPollingAnswer(const CPollingAnswer&) = delete;
    CPollingAnswer& operator=(const CPollingAnswer&) = delete;

protected:
    // Polling starts with the main loop's next turn, after construction.
    explicit CPollingAnswer(unsigned tickMs);
    virtual ~CPollingAnswer();

    // True when done: no further calls follow.
    virtual bool Answer() = 0;
    // The calls of Answer() so far, this one counted.
    int Ticks() const { return m_nTicks; }

private:
    static int OnTimer(void* self);

    unsigned m_nTimer = 0;
    int m_nTicks = 0;
};
