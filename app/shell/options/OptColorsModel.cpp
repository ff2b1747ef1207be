/*
 * Copies the appearance settings into the model and back, reducing the background type to 0 or 1
 * and the alignment to 0..2 on load. CPreviewDisplayColors saves the three display colours of the
 * settings in its constructor and overwrites them with the model's. Its destructor writes the
 * saved colours back.
 */
#include "shell/options/OptColorsModel.h"

#include <algorithm>

void COptColorsModel::Load(const CConfig& config)
{
    // Any nonzero stored type reads as 1, the pattern.
    m_BackgroundType = config.m_BackgroundType != 0 ? 1 : 0;
    m_BackgroundColor = config.m_BackgroundColor;
    m_BackgroundPattern = config.m_BackgroundPattern;
    m_DisplayBgCurrentTrackColor = config.m_DisplayBgCurrentTrackColor;
    m_DisplayLCDOnColor = config.m_DisplayLCDOnColor;
    m_DisplayLCDOffColor = config.m_DisplayLCDOffColor;
    m_DisplayBgColor = config.m_DisplayBgColor;
    // A stored 5 becomes 2 and a stored -1 becomes 0, one of the three alignment choices.
    m_CDPlayerAlign = std::clamp(config.m_CDPlayerAlign, 0, 2);
}

void COptColorsModel::Store(CConfig& config) const
{
    config.m_BackgroundType = m_BackgroundType;
    config.m_BackgroundColor = m_BackgroundColor;
    config.m_BackgroundPattern = m_BackgroundPattern;
    config.m_DisplayBgCurrentTrackColor = m_DisplayBgCurrentTrackColor;
    config.m_DisplayLCDOnColor = m_DisplayLCDOnColor;
    config.m_DisplayLCDOffColor = m_DisplayLCDOffColor;
    config.m_DisplayBgColor = m_DisplayBgColor;
    config.m_CDPlayerAlign = m_CDPlayerAlign;
}

CPreviewDisplayColors::CPreviewDisplayColors(CConfig& config, const COptColorsModel& model)
    : m_config(config), m_on(config.m_DisplayLCDOnColor), m_off(config.m_DisplayLCDOffColor),
      m_background(config.m_DisplayBgColor)
{
    // The members were initialised from the settings before these assignments, so they hold the
    // original colours.
    config.m_DisplayLCDOnColor = model.m_DisplayLCDOnColor;
    config.m_DisplayLCDOffColor = model.m_DisplayLCDOffColor;
    config.m_DisplayBgColor = model.m_DisplayBgColor;
}

CPreviewDisplayColors::~CPreviewDisplayColors()
{
    // The restore runs however the owning scope ends, including on an early return.
    m_config.m_DisplayLCDOnColor = m_on;
    m_config.m_DisplayLCDOffColor = m_off;
    m_config.m_DisplayBgColor = m_background;
}
