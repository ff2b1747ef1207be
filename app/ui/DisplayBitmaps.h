#pragma once

// The LED display bitmaps that the application loads once at start-up and
// every player display draws from (digits, signs, marks, labels).

#include "ui/ColorBitmap.h"

#include <array>

class CDisplayBitmaps
{
public:
    // Loads every bitmap from the display artwork; false when one is missing.
    bool Load();
    // The bitmap of an artwork name ("ZAHL7", "LAP_AN"); null for others.
    CColorBitmap* Find(const wxString& name);

    std::array<CColorBitmap, 10> m_bmpDigits;         // "ZAHL0" .. "ZAHL9", 15 x 24
    CColorBitmap m_bmpDigitColon;                     // "ZAHLDOPPEL", 6 x 24
    CColorBitmap m_bmpDigitMinus;                     // "ZAHLMINUS", 15 x 24
    CColorBitmap m_bmpDigitBlank;                     // "ZAHLLEER", 15 x 24
    CColorBitmap m_bmpDigitGreater;                   // "ZAHLGROESSER" (lit), 5 x 24
    CColorBitmap m_bmpDigitGreater1;                  // "ZAHLGROESSER1" (dark), 5 x 24
    std::array<CColorBitmap, 10> m_bmpSmallDigits;    // "MZAHL0" .. "MZAHL9", 10 x 16
    CColorBitmap m_bmpSmallDigitBlank;                // "MLEER", 10 x 16
    CColorBitmap m_bmpLapOn, m_bmpLapOff;             // "LAP_AN", "LAP_AUS", 15 x 8
    CColorBitmap m_bmpRemOn, m_bmpRemOff;             // "REM_AN", "REM_AUS", 28 x 8
    CColorBitmap m_bmpSingle, m_bmpTotal, m_bmpTrack; // 30 x 10
    CColorBitmap m_bmpSeparator, m_bmpSeparatorOn;    // "TRENNZEICHEN", "TRENNZEICHEN_AN", 7 x 1
};

// The application's display bitmaps, which the digit drawing uses; the
// application installs them at start-up (tests install their own).
void SetDisplayBitmaps(CDisplayBitmaps* bitmaps);
CDisplayBitmaps* GetDisplayBitmaps();
