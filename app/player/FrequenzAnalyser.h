#pragma once

// The frequency analyser: the spectrum of each captured window (Hamming
// window, 1024-point transform), shown as 254 thin columns of two bins each
// (extended spectrum) or as 26 bands whose centres depend on the sample rate.
// Bars rise at once and fall by a fraction per block; a sensitivity of 1 to
// 10 divides the levels.

#include "player/SignalReference.h"

#include <wx/brush.h>

#include <array>
#include <memory>
#include <vector>

class CSignalCanvas;
class CSignalProcessor;
class wxDC;

class CFrequenzAnalyser
{
public:
    static constexpr int kPoints = 1024;
    static constexpr int kBands = 50;
    static constexpr int kDisplayLevels = 513;
    // The extended spectrum's columns run from x 31 to 284.
    static constexpr int kFirstColumnX = 31;
    static constexpr int kColumns = 254;
    static constexpr int kBaseLine = 119;

    explicit CFrequenzAnalyser(CSignalProcessor* processor);
    ~CFrequenzAnalyser(); // stops
    CFrequenzAnalyser(const CFrequenzAnalyser&) = delete;
    CFrequenzAnalyser& operator=(const CFrequenzAnalyser&) = delete;

    // Chooses the bands for the current sample-rate setting, remembers the
    // window, marks the analyser active and takes a capture reference.
    bool Start(CSignalCanvas* window);
    // Marks it inactive and gives back its reference, if it took one.
    bool Stop();
    void Feed(const unsigned char* window, int length);
    bool IsActive() const { return m_bActive; }

    // The sample-rate setting (0 to 2) of the settings object.
    static int Quality();
    // Hz per transform bin at a setting.
    static double BinWidth(int quality);
    // How fast a bar falls: it loses d / divisor + 1 levels a block.
    static int FallDivisor(int quality);
    // The band centres of a setting, ended by 0 (all 0 for an unknown one).
    static std::array<int, kBands> BandTable(int quality);
    // Re X[k] of the Hamming-windowed mono mix of the window's frames.
    static std::array<double, kPoints> Transform(const unsigned char* window, int length);
    // The peak |Re| of each band's bins (bins from 2 on, each used once).
    static std::vector<double> BandLevels(const std::array<double, kPoints>& re, const std::array<int, kBands>& bands,
                                          double binWidth);
    // The bar height of a display level (0 to 255, 256 the base line).
    int HeightOf(int level) const { return m_HeightTable[static_cast<std::size_t>(level)]; }

    std::array<int, kBands> m_BandFrequencies{};
    std::array<int, kDisplayLevels> m_DisplayLevels{};
    bool m_bSpectrum = true;
    // The window's slider, 1 to 10.
    int m_nSensitivity = 4;

private:
    void DrawSpectrum(wxDC* dc, const std::array<double, kPoints>& re, int fall);
    void DrawBands(wxDC* dc, const std::array<double, kPoints>& re, int fall);

    wxBrush m_patternBrush;
    CSignalCanvas* m_pWindow = nullptr;
    bool m_bActive = false;
    CSignalReference m_Reference;
    std::array<int, 257> m_HeightTable{};
};
