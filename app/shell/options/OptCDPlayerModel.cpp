/*
 * Copies the CD-player settings into plain fields and back. On load, the stored intro start (-1 or
 * seconds) becomes an up-down position and its text; on store, that text is parsed back into
 * seconds. Both intro values are kept within the class's limits.
 */
#include "shell/options/OptCDPlayerModel.h"

#include "Config.h"
#include "MessageBoxes.h"
#include "Misc.h"
#include "TimeText.h"

#include <algorithm>

void COptCDPlayerModel::Load(const CConfig& config)
{
    m_OnExit = config.m_OnExit;
    m_OnNewCD = config.m_OnNewCD;
    m_OnStart = config.m_OnStart;
    m_AutoRepeat = config.m_AutoRepeat != 0;
    m_LAPView = config.m_LAPView;
    m_CDBusyLight = config.m_CDBusyLight != 0;
    m_ResetCDRomOnStop = config.m_ResetCDRomOnStop != 0;
    // A stored -1 becomes position 0, and a stored 30 seconds becomes position 31; the result is
    // clamped to 0..kIntroPositionMax.
    SetIntroPosition(config.m_IntroStart + 1);
    m_IntroSeconds = std::clamp(config.m_IntroSeconds, kIntroSecondsMin, kIntroSecondsMax);
}

void COptCDPlayerModel::Store(CConfig& config) const
{
    config.m_OnExit = m_OnExit;
    config.m_OnNewCD = m_OnNewCD;
    config.m_OnStart = m_OnStart;
    config.m_AutoRepeat = m_AutoRepeat;
    config.m_LAPView = m_LAPView;
    config.m_CDBusyLight = m_CDBusyLight;
    config.m_ResetCDRomOnStop = m_ResetCDRomOnStop;
    config.m_IntroStart = IntroStartToStore();
    config.m_IntroSeconds = std::clamp(m_IntroSeconds, kIntroSecondsMin, kIntroSecondsMax);
}

wxString COptCDPlayerModel::IntroPositionText(int position)
{
    if (position <= 0)
        return get_string(103);
    // Position p shows p - 1 seconds, so position 31 passes 30000 ms.
    return CMisc::Long2Time((position - 1) * 1000L);
}

void COptCDPlayerModel::SetIntroPosition(int position)
{
    m_IntroPosition = std::clamp(position, 0, kIntroPositionMax);
    m_IntroText = IntroPositionText(m_IntroPosition);
}

int COptCDPlayerModel::IntroStartToStore() const
{
    // Position 0 is checked first, so whatever text is typed, this stores -1.
    if (m_IntroPosition == 0)
        return -1;
    // A typed time beyond the control's range would start the intro where the
    // control can never show it.
    const long seconds = time2long(m_IntroText.Strip(wxString::both)) / 1000;
    // The parsed seconds are kept in 0..120, so a typed time of 200 seconds stores 120.
    return static_cast<int>(std::clamp(seconds, 0L, static_cast<long>(kIntroPositionMax - 1)));
}
