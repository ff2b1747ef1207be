/*
 * Mirrors the config's miscellaneous options as bools, a quality index and a path. It also works
 * out, from the page's AutoPlay value against the config's, which registration confirming the page
 * needs.
 */
#include "shell/options/OptMiscModel.h"

#include "Config.h"
#include "MessageBoxes.h"

#include <algorithm>

void COptMiscModel::Load(const CConfig& config)
{
    m_ShowSplashScreen = config.m_ShowSplashScreen != 0;
    m_AutoShowCover = config.m_AutoShowCover != 0;
    m_AutoCheckNewVersion = config.m_AutoCheckNewVersion != 0;
    m_AutoCheckAnnouncement = config.m_AutoCheckAnnouncement != 0;
    // Out-of-range stored values go to the nearer end: -1 becomes 0 and 5 becomes 2, so the choice
    // always gets a valid selection.
    m_EqualizerQuality = std::clamp(config.m_EqualizerQuality, 0, 2);
    m_DefaultJackoraPath = config.m_DefaultJackoraPath;
    m_AutoPlay = config.m_AutoPlay != 0;
}

void COptMiscModel::Store(CConfig& config) const
{
    config.m_ShowSplashScreen = m_ShowSplashScreen;
    config.m_AutoShowCover = m_AutoShowCover;
    config.m_AutoCheckNewVersion = m_AutoCheckNewVersion;
    config.m_AutoCheckAnnouncement = m_AutoCheckAnnouncement;
    config.m_EqualizerQuality = m_EqualizerQuality;
    config.m_DefaultJackoraPath = m_DefaultJackoraPath;
    config.m_AutoPlay = m_AutoPlay;
}

wxArrayString COptMiscModel::EqualizerChoices()
{
    wxArrayString choices;
    // The order of these ids is the order of the entries, and so the stored index 0 to 2.
    for (int id : {498, 499, 500})
        choices.push_back(get_string(id));
    return choices;
}

bool COptMiscModel::AsksBeforeAutoPlayOff(const CConfig& config)
{
    return config.m_AutoPlay != 0;
}

COptMiscModel::EAutoPlayChange COptMiscModel::AutoPlayChange(const CConfig& config) const
{
    // Page on and config off gives Register; page off and config on gives RestoreDefault; equal
    // values give Unchanged. This is only meaningful before Store copies m_AutoPlay into the
    // config.
    if (m_AutoPlay && !config.m_AutoPlay)
        return kAutoPlayRegister;
    if (!m_AutoPlay && config.m_AutoPlay)
        return kAutoPlayRestoreDefault;
    return kAutoPlayUnchanged;
}
