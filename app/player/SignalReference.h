#pragma once

// A display's share of the one signal capture: taken when the display
// starts, given back when it stops, and given back only if it was taken,
// so a display whose start failed never closes the capture under another.

class CSignalProcessor;

class CSignalReference
{
public:
    explicit CSignalReference(CSignalProcessor* processor) : m_pProcessor(processor) {}
    CSignalReference(const CSignalReference&) = delete;
    CSignalReference& operator=(const CSignalReference&) = delete;

    // Takes the share unless it is held already; true while it is held.
    bool Take();
    void Release();
    bool IsHeld() const { return m_bHeld; }

private:
    CSignalProcessor* m_pProcessor;
    bool m_bHeld = false;
};
