#pragma once

// A modeless window with a track slider and a position slider: releasing a
// slider plays from the chosen place; with "Position mitführen" checked the
// sliders follow the playback while the user does not hold one.

#include <wx/dialog.h>

#include <functional>

class CVirtualCD;
class wxCheckBox;
class wxScrollEvent;
class wxSlider;

class CFastJumpDlg : public wxDialog
{
public:
    enum
    {
        kTrackSlider = 1052,
        kPositionSlider = 1053,
        kLowestTrack = 1081,
        kTrackCount = 1082,
        kLowestPosition = 1083,
        kTrackLength = 1084,
        kTrackNumber = 1085,
        kPositionText = 1086,
        kFollow = 1018,
    };
    static constexpr const char* kFollowSetting = "FastJumpShowPosition";

    CFastJumpDlg() = default;
    // Writes the follow setting and tells the owner the window is gone.
    ~CFastJumpDlg() override;

    // Creates the window; onClosed runs when it is destroyed.
    bool Create(wxWindow* parent, CVirtualCD& cd, std::function<void()> onClosed);
    // The owner goes first: no call back any more.
    void ForgetOwner() { m_OnClosed = nullptr; }

    bool IsFollowing() const;
    bool IsMoving() const { return m_bMoving; }
    // The view's timer: the sliders show a place of the playback (track
    // 0-based; seconds into the track, or before its end when the display
    // shows the remaining time).
    void Follow(int track, long seconds);

    // A slider moved (track or position); ended: the user let it go.
    void OnSliderMoved(bool trackSlider, bool ended);

private:
    void SetTrackRange(int track);
    void ShowPosition();

    CVirtualCD* m_pCD = nullptr;
    std::function<void()> m_OnClosed;
    wxSlider* m_pTrackSlider = nullptr;
    wxSlider* m_pPositionSlider = nullptr;
    wxCheckBox* m_pFollow = nullptr;
    bool m_bMoving = false;
};
