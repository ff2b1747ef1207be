#pragma once

// The values of the appearance options page and its enable rules, without a
// window; and the display colours lent to the settings while the preview draws.

#include "Config.h"

#include <wx/string.h>

class COptColorsModel
{
public:
    void Load(const CConfig& config);
    void Store(CConfig& config) const;

    // "Farbe..." belongs to the plain background, "Muster..." to the pattern.
    bool IsColorEnabled() const { return m_BackgroundType == 0; }
    bool IsPatternEnabled() const { return m_BackgroundType == 1; }
    // Displays of 8 bits per pixel or fewer cannot show the chosen colours.
    static bool CanChooseDisplayColors(int bitsPerPixel) { return bitsPerPixel > 8; }

    int m_BackgroundType = 0;
    CConfig::Colour m_BackgroundColor = 0;
    wxString m_BackgroundPattern;
    CConfig::Colour m_DisplayBgCurrentTrackColor = 0;
    CConfig::Colour m_DisplayLCDOnColor = 0;
    CConfig::Colour m_DisplayLCDOffColor = 0;
    CConfig::Colour m_DisplayBgColor = 0;
    int m_CDPlayerAlign = 1;
};

// Sets the three display colours of the settings to the page's choices for
// as long as it lives (the digit drawing reads them there), then restores them.
class CPreviewDisplayColors
{
public:
    CPreviewDisplayColors(CConfig& config, const COptColorsModel& model);
    ~CPreviewDisplayColors();
    CPreviewDisplayColors(const CPreviewDisplayColors&) = delete;
    CPreviewDisplayColors& operator=(const CPreviewDisplayColors&) = delete;

private:
    CConfig& m_config;
    CConfig::Colour m_on;
    CConfig::Colour m_off;
    CConfig::Colour m_background;
};
