#pragma once

// The values of the CD-player options page and its rules, without a window:
// exit, new-CD and start actions, repeat, LAP view, busy light, drive reset and
// the intro settings with their up-down positions.

#include <wx/string.h>

class CConfig;

class COptCDPlayerModel
{
public:
    // The intro start's up-down control: 0 the middle of the track, p >= 1 the
    // time p - 1 seconds.
    static constexpr int kIntroPositionMax = 121;
    static constexpr int kIntroSecondsMin = 1;
    static constexpr int kIntroSecondsMax = 90;

    void Load(const CConfig& config);
    void Store(CConfig& config) const;

    // What the intro start's edit shows for an up-down position.
    static wxString IntroPositionText(int position);
    // Moves the up-down control and rewrites the edit.
    void SetIntroPosition(int position);
    // The intro start to store: -1 for position 0, else the typed time in
    // seconds, kept within the up-down control's range.
    int IntroStartToStore() const;

    int m_OnExit = 0;
    int m_OnNewCD = 0;
    int m_OnStart = 0;
    bool m_AutoRepeat = false;
    int m_LAPView = 0;
    bool m_CDBusyLight = false;
    bool m_ResetCDRomOnStop = false;
    int m_IntroPosition = 0;
    wxString m_IntroText;
    int m_IntroSeconds = 5;
};
