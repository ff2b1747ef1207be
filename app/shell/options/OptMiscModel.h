#pragma once

// The values of the miscellaneous options page, without a window, and what
// confirming it means for the AutoPlay registration.

#include <wx/arrstr.h>
#include <wx/string.h>

class CConfig;

class COptMiscModel
{
public:
    enum EAutoPlayChange
    {
        kAutoPlayUnchanged,
        kAutoPlayRegister,       // this program becomes the audio CDs' player
        kAutoPlayRestoreDefault, // the desktop's own player again
    };

    void Load(const CConfig& config);
    // Stores every value of the page; DefaultRecordPath stays as it is.
    void Store(CConfig& config) const;

    // The equalizer quality entries (strings 498 to 500).
    static wxArrayString EqualizerChoices();
    // Unticking AutoPlay while it is set asks the user first.
    static bool AsksBeforeAutoPlayOff(const CConfig& config);
    // The registration that confirming the page with these values needs.
    EAutoPlayChange AutoPlayChange(const CConfig& config) const;

    bool m_ShowSplashScreen = false;
    bool m_AutoShowCover = false;
    bool m_AutoCheckNewVersion = false;
    bool m_AutoCheckAnnouncement = false;
    int m_EqualizerQuality = 0;
    wxString m_DefaultJackoraPath;
    bool m_AutoPlay = false;
};
