#pragma once

// The values of the tray-text options page, without a window: which parts of
// the title the tray tip and the minimised window show (the bit mask
// ShowSymbol), and whether the small icon stays in the task bar.

#include <array>

class CConfig;

class COptSymbolModel
{
public:
    // One check box of the page: its control and its bit.
    struct SPart
    {
        int controlId;
        const char* label;
        int bit;
    };
    static const std::array<SPart, 7>& Parts();

    void Load(const CConfig& config);
    void Store(CConfig& config) const;

    // The mask of the ticked boxes.
    int ShowSymbolMask() const;

    std::array<bool, 7> m_Shown{};
    bool m_SymbolInTaskbar = false;
};
