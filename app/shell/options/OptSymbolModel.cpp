/*
 * Maps the config's ShowSymbol bit mask to one bool per part and back. The Parts table is what
 * links each control, label and bit.
 */
#include "shell/options/OptSymbolModel.h"

#include "Config.h"

const std::array<COptSymbolModel::SPart, 7>& COptSymbolModel::Parts()
{
    // The function-local static is built on the first call. Its length of 7 matches m_Shown, which
    // the loops index by the same i.
    static const std::array<SPart, 7> parts = {{
        {100, "&Interpret", 1},
        {102, "&Titel", 2},
        {101, "Lie&d-Nummer", 4},
        {104, "&Lied-Name", 8},
        {103, "&Lied-Zeit", 16},
        {105, "&Gesamt-Zeit", 32},
        {1249, "Lied-Interpret", 64},
    }};
    return parts;
}

void COptSymbolModel::Load(const CConfig& config)
{
    for (std::size_t i = 0; i < Parts().size(); ++i)
        m_Shown[i] = (config.m_ShowSymbol & Parts()[i].bit) != 0;
    m_SymbolInTaskbar = config.m_SymbolInTaskbar != 0;
}

void COptSymbolModel::Store(CConfig& config) const
{
    config.m_ShowSymbol = ShowSymbolMask();
    config.m_SymbolInTaskbar = m_SymbolInTaskbar;
}

int COptSymbolModel::ShowSymbolMask() const
{
    // For example, with "Titel" and "Gesamt-Zeit" ticked the mask is 2 | 32 = 34.
    int mask = 0;
    for (std::size_t i = 0; i < Parts().size(); ++i)
    {
        if (m_Shown[i])
            mask |= Parts()[i].bit;
    }
    return mask;
}
