#pragma once

// The values of the sound-output options page, without a window: the output
// of virtual CDs, the ID3 version written, and the warning before ID3 tags are
// written (the global value "EditMP3Tags": 0 shows the warning).

#include <wx/arrstr.h>

class CConfig;

class COptionsSoundsModel
{
public:
    static const char* const kEditMP3TagsValue;

    void Load(const CConfig& config, int editMP3Tags);
    void Store(CConfig& config) const;

    static wxArrayString OutputChoices();
    static wxArrayString ID3Choices();
    // The string of the description of an ID3 version index.
    static int ID3DescriptionId(int index);

    // The warning box can only be ticked again while the warning is off.
    bool IsWarningEnabled() const { return !m_bWarningWasOn; }
    // Confirming the page switches the warning on again.
    bool SwitchesWarningOn() const { return !m_bWarningWasOn && m_bWarning; }

    int m_VirtualCDOutputDevice = 0;
    int m_VirtualCDID3Version = 0;
    bool m_bWarning = false;

private:
    bool m_bWarningWasOn = false;
};
