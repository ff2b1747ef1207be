/*
 * Turns each captured window into a spectrum and draws it either as one column per pair of bins or
 * as up to 26 bands, whose levels fall back gradually over later windows. Transform mixes each
 * frame's two bytes to mono, applies a Hamming window centred on frame 512, and runs one shared
 * FFTW plan under a mutex. The signal processor's quality index selects the bin width, the fall
 * speed and the band frequencies. Start and Stop hold the capture reference and the target canvas.
 * Feed advances the display levels even when no canvas is set, and draws only when one is.
 */
#include "player/FrequenzAnalyser.h"

#include "player/SignalCanvas.h"
#include "player/SignalProcessor.h"

#include <wx/dcmemory.h>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace
{
constexpr int kRates[] = {11025, 22050, 44100};
constexpr int kFallDivisors[] = {4, 8, 16};
constexpr int kBandCount = 26;
constexpr int kBandTables[3][kBandCount] = {
    {50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000, 2500,
     3000, 3500, 4000, 4500, 5000},
    {50, 100, 150, 200, 300, 400, 500, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2500, 3000, 3500, 4000, 4500,
     5000, 6000, 7000, 8000, 9000, 10000},
    {100, 200, 300, 400, 500, 700, 900, 1100, 1400, 1700, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 6000, 7000, 8000,
     9000, 11000, 12500, 15000, 17500, 20000},
};
constexpr int kLastBin = 512;
constexpr int kBandWidth = 10;

int ValidQuality(int quality)
{
    // A quality outside 0 to 2 is treated as 0.
    return quality >= 0 && quality <= 2 ? quality : 0;
}

// One plan for every analyser; planning is not thread-safe in FFTW.
class CTransform
{
public:
    CTransform()
    {
        m_in = fftw_alloc_real(CFrequenzAnalyser::kPoints);
        m_out = fftw_alloc_complex(CFrequenzAnalyser::kPoints / 2 + 1);
        // If FFTW cannot create the plan it returns null, and Run then gives all zeros.
        m_plan = fftw_plan_dft_r2c_1d(CFrequenzAnalyser::kPoints, m_in, m_out, FFTW_ESTIMATE);
    }
    ~CTransform()
    {
        if (m_plan)
            fftw_destroy_plan(m_plan);
        fftw_free(m_in);
        fftw_free(m_out);
    }
    // Re X[k] for every k of the real input; all zero (no spectrum) when
    // FFTW could not be loaded or gave no plan.
    std::array<double, CFrequenzAnalyser::kPoints> Run(const std::array<double, CFrequenzAnalyser::kPoints>& input)
    {
        if (!m_plan)
            return {};
        // The lock guards the shared input and output buffers; the plan itself is made only once,
        // by the function-local static.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::copy(input.begin(), input.end(), m_in);
        fftw_execute(m_plan);
        std::array<double, CFrequenzAnalyser::kPoints> re{};
        const int half = CFrequenzAnalyser::kPoints / 2;
        // A real-to-complex transform yields only kPoints / 2 + 1 bins.
        for (int k = 0; k <= half; ++k)
            re[static_cast<std::size_t>(k)] = m_out[k][0];
        // The real input's spectrum mirrors: Re X[N - k] = Re X[k].
        for (int k = half + 1; k < CFrequenzAnalyser::kPoints; ++k)
            re[static_cast<std::size_t>(k)] = m_out[CFrequenzAnalyser::kPoints - k][0];
        return re;
    }

private:
    double* m_in;
    fftw_complex* m_out;
    fftw_plan m_plan;
    std::mutex m_mutex;
};

CTransform& Transformer()
{
    // C++ initialises this static once, even when several threads call it first.
    static CTransform transform;
    return transform;
}
} // namespace

CFrequenzAnalyser::CFrequenzAnalyser(CSignalProcessor* processor) : m_Reference(processor)
{
    // Compresses levels into heights: 0 to 63 keep their value, 64 to 127 rise by half, 128 to 191
    // by a quarter, and 192 to 255 by an eighth. For example, 128 gives 96, 200 gives 113 and 255
    // gives 119.
    for (int i = 0; i < 256; ++i)
    {
        int height = i;
        if (i >= 192)
            height = 112 + (i - 192) / 8;
        else if (i >= 128)
            height = 96 + (i - 128) / 4;
        else if (i >= 64)
            height = 64 + (i - 64) / 2;
        m_HeightTable[static_cast<std::size_t>(i)] = height;
    }
    // Entry 256 repeats 255's height.
    m_HeightTable[256] = m_HeightTable[255];
}

CFrequenzAnalyser::~CFrequenzAnalyser()
{
    Stop();
}

int CFrequenzAnalyser::Quality()
{
    return CSignalProcessor::Quality();
}

double CFrequenzAnalyser::BinWidth(int quality)
{
    // The rate of the quality divided by kPoints; for quality 2 that is 44100 / kPoints Hz.
    return kRates[ValidQuality(quality)] / static_cast<double>(kPoints);
}

int CFrequenzAnalyser::FallDivisor(int quality)
{
    return kFallDivisors[ValidQuality(quality)];
}

std::array<int, CFrequenzAnalyser::kBands> CFrequenzAnalyser::BandTable(int quality)
{
    std::array<int, kBands> bands{};
    // Unlike the other lookups, an invalid quality gives all zeros here, and BandLevels then
    // returns no levels.
    if (quality >= 0 && quality <= 2)
        std::copy(std::begin(kBandTables[quality]), std::end(kBandTables[quality]), bands.begin());
    return bands;
}

bool CFrequenzAnalyser::Start(CSignalCanvas* window)
{
    if (!m_patternBrush.IsOk())
        m_patternBrush = wxBrush(PeakPatternBitmap(EPeakPattern::Green));
    // The band frequencies are fixed at Start, while DrawBands reads the bin width afresh on each
    // draw.
    m_BandFrequencies = BandTable(Quality());
    m_pWindow = window;
    m_bActive = true;
    return m_Reference.Take();
}

bool CFrequenzAnalyser::Stop()
{
    if (!m_bActive)
        return true;
    m_bActive = false;
    m_pWindow = nullptr;
    m_Reference.Release();
    return true;
}

std::array<double, CFrequenzAnalyser::kPoints> CFrequenzAnalyser::Transform(const unsigned char* window, int length)
{
    std::array<double, kPoints> input{};
    // Two bytes per frame; frames beyond the window stay zero. A length of 1000 gives 500 frames.
    const int frames = std::min(length / 2, kPoints);
    for (int i = 0; i < frames; ++i)
    {
        // Bytes are unsigned and centred at 128: bytes 200 and 60 give (72 - 68) / 2 = 2.
        const int mono = ((window[2 * i] - 128) + (window[2 * i + 1] - 128)) / 2;
        const double hamming = 0.54 + 0.46 * std::cos((i - 512) * 6.2831853 * 0.0009765625);
        input[static_cast<std::size_t>(i)] = mono * hamming;
    }
    return Transformer().Run(input);
}

std::vector<double> CFrequenzAnalyser::BandLevels(const std::array<double, kPoints>& re,
                                                  const std::array<int, kBands>& bands, double binWidth)
{
    std::vector<double> levels;
    // Scanning starts at bin 2. Each band takes bins until the running frequency reaches halfway
    // to the next band's frequency, and the last band takes them up to kLastBin. With quality 0,
    // the band at 50 with the next at 100 ends at 75. A band that gets no bins has level 0, and
    // the first zero frequency ends the list.
    double frequency = binWidth;
    int k = 2;
    for (int b = 0; b < kBands && bands[static_cast<std::size_t>(b)] != 0; ++b)
    {
        const int centre = bands[static_cast<std::size_t>(b)];
        const int next = b + 1 < kBands ? bands[static_cast<std::size_t>(b + 1)] : 0;
        const double upper = next != 0 ? centre + (next - centre) / 2 : 9999999;
        double peak = 0;
        while (frequency < upper && k < kLastBin)
        {
            peak = std::max(peak, std::fabs(std::trunc(re[static_cast<std::size_t>(k)])));
            frequency += binWidth;
            ++k;
        }
        levels.push_back(peak);
    }
    return levels;
}

void CFrequenzAnalyser::Feed(const unsigned char* window, int length)
{
    const int quality = Quality();
    const std::array<double, kPoints> re = Transform(window, length);
    const int fall = FallDivisor(quality);
    if (!m_pWindow)
    {
        // Without a canvas the levels still rise and fall, so the display is in step once drawing
        // resumes.
        m_bSpectrum ? DrawSpectrum(nullptr, re, fall) : DrawBands(nullptr, re, fall);
        return;
    }
    {
        wxMemoryDC dc(m_pWindow->GetPicture());
        m_bSpectrum ? DrawSpectrum(&dc, re, fall) : DrawBands(&dc, re, fall);
    }
    m_pWindow->ShowPicture();
}

void CFrequenzAnalyser::DrawSpectrum(wxDC* dc, const std::array<double, kPoints>& re, int fall)
{
    // A sensitivity below 1 counts as 1.
    const int divisor = std::max(m_nSensitivity, 1);
    const wxPen green(wxColour(0, 255, 0), 1);
    for (int x = kFirstColumnX; x < kFirstColumnX + kColumns; ++x)
    {
        const int j = x - kFirstColumnX;
        const int a = static_cast<int>(re[static_cast<std::size_t>(2 * j + 2)]);
        const int b = static_cast<int>(re[static_cast<std::size_t>(2 * j + 3)]);
        // Column j uses bins 2j + 2 and 2j + 3. With a = 1200 and b = -3000 the larger is 1200, so
        // v = 1200 / 5 = 240 at divisor 1. The cap of 255 is the height table's top.
        const int m = std::abs(std::max(a, b));
        const int v = std::min(m / 5 / divisor, 255);
        int& d = m_DisplayLevels[static_cast<std::size_t>(x - 30)];
        // A level that meets or exceeds the shown one sets it and draws the column up from the
        // base line. A lower level lets the shown one fall by d / fall + 1 and blacks out
        // everything above the new height: with fall 4, 100 falls to 74.
        if (v >= d)
        {
            d = v;
            if (dc)
            {
                dc->SetPen(green);
                dc->DrawLine(x, kBaseLine, x, kBaseLine - HeightOf(v));
            }
        }
        else
        {
            d = d - d / fall - 1;
            if (dc)
            {
                dc->SetPen(*wxBLACK_PEN);
                dc->DrawLine(x, kBaseLine - HeightOf(d), x, 0);
            }
        }
    }
    if (dc)
        dc->SetPen(wxNullPen);
}

void CFrequenzAnalyser::DrawBands(wxDC* dc, const std::array<double, kPoints>& re, int fall)
{
    const int divisor = std::max(m_nSensitivity, 1);
    const std::vector<double> levels = BandLevels(re, m_BandFrequencies, BinWidth(Quality()));
    for (std::size_t b = 0; b < levels.size(); ++b)
    {
        // The bands sit side by side, kBandWidth pixels each.
        const int x = kFirstColumnX + kBandWidth * static_cast<int>(b);
        const int v = std::min(static_cast<int>(levels[b]) / 5 / divisor, 255);
        int& d = m_DisplayLevels[b];
        if (v >= d)
        {
            d = v;
            if (dc)
            {
                dc->SetPen(*wxTRANSPARENT_PEN);
                dc->SetBrush(m_patternBrush);
                // The bar is filled with the pattern brush from the top down to the base line plus
                // 2.
                const int top = kBaseLine + 2 - HeightOf(v);
                dc->DrawRectangle(x, top, kBandWidth, kBaseLine + 2 - top);
            }
        }
        else
        {
            d = d - d / fall - 1;
            if (dc)
            {
                dc->SetPen(*wxBLACK_PEN);
                dc->SetBrush(*wxBLACK_BRUSH);
                // Blacks out from row 1 down to just above the falling height.
                dc->DrawRectangle(x, 1, kBandWidth, kBaseLine + 1 - HeightOf(d) - 1);
            }
        }
    }
    if (dc)
    {
        dc->SetPen(wxNullPen);
        dc->SetBrush(wxNullBrush);
    }
}
