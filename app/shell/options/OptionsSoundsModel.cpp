/*
 * Holds the sound page's values outside any window. Load clamps the stored settings into the
 * ranges of the two choices and records whether the tag warning is on; Store writes the two
 * choices back.
 */
#include "shell/options/OptionsSoundsModel.h"

#include "Config.h"

#include <algorithm>

const char* const COptionsSoundsModel::kEditMP3TagsValue = "EditMP3Tags";

void COptionsSoundsModel::Load(const CConfig& config, int editMP3Tags)
{
    // Clamped so that an out-of-range stored value still selects a valid entry; a stored 5 becomes
    // 1 here.
    m_VirtualCDOutputDevice = std::clamp(config.m_VirtualCDOutputDevice, 0, 1);
    m_VirtualCDID3Version = std::clamp(config.m_VirtualCDID3Version, 0, 2);
    // An EditMP3Tags value of 0 means the warning is on.
    m_bWarningWasOn = editMP3Tags == 0;
    m_bWarning = m_bWarningWasOn;
}

void COptionsSoundsModel::Store(CConfig& config) const
{
    config.m_VirtualCDOutputDevice = m_VirtualCDOutputDevice;
    config.m_VirtualCDID3Version = m_VirtualCDID3Version;
}

wxArrayString COptionsSoundsModel::OutputChoices()
{
    wxArrayString choices;
    choices.push_back("DirectSound");
    choices.push_back("Wave output");
    return choices;
}

wxArrayString COptionsSoundsModel::ID3Choices()
{
    wxArrayString choices;
    for (const char* text : {"ID3 Version 1", "ID3 Version 2", "ID3 Version 1+2"})
        choices.push_back(text);
    return choices;
}

int COptionsSoundsModel::ID3DescriptionId(int index)
{
    // Indices 0 to 2 map to 572 to 574; out-of-range indices are clamped, so -1 gives 572 and 7
    // gives 574.
    return 572 + std::clamp(index, 0, 2);
}
