#include "ui/DisplayArtwork.h"

#include <wx/colour.h>

#include <array>
#include <map>

namespace
{
const wxColour kLit(0, 255, 255);
const wxColour kUnlit(128, 128, 128);

struct SArea
{
    int x, y, width, height;
};

// Unlit parts are dotted (every other pixel), so that they stay faint beside
// the lit ones in any "off" colour.
void Fill(wxImage& image, const SArea& area, const wxColour& colour)
{
    const bool dotted = colour == kUnlit;
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        for (int x = area.x; x < area.x + area.width; ++x)
        {
            if (!dotted || (x + y) % 2 == 0)
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
        }
    }
}

wxImage BlackImage(int width, int height)
{
    wxImage image(width, height, true); // cleared to black
    return image;
}

// Segments a to g of a seven-segment digit, lit as the bits 0 (a) to 6 (g)
// say: a top, b upper right, c lower right, d bottom, e lower left, f upper
// left, g middle. Corners stay black, so the segments read apart.
wxImage SevenSegments(int width, int height, int thickness, unsigned litSegments)
{
    wxImage image = BlackImage(width, height);
    const int t = thickness;
    const int middleTop = height / 2 - t / 2;
    const int upper = middleTop - t;
    const int lower = height - t - (middleTop + t);
    const std::array<SArea, 7> segments = {{
        {t, 0, width - 2 * t, t},             // a
        {width - t, t, t, upper},             // b
        {width - t, middleTop + t, t, lower}, // c
        {t, height - t, width - 2 * t, t},    // d
        {0, middleTop + t, t, lower},         // e
        {0, t, t, upper},                     // f
        {t, middleTop, width - 2 * t, t},     // g
    }};
    for (size_t i = 0; i < segments.size(); ++i)
        Fill(image, segments[i], (litSegments >> i) & 1 ? kLit : kUnlit);
    return image;
}

constexpr std::array<unsigned, 10> kDigitSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr unsigned kMinusSegments = 0x40;

// The ">" lamp in front of times of 100 minutes and more.
wxImage GreaterLamp(const wxColour& colour)
{
    wxImage image = BlackImage(5, 24);
    for (int row = 0; row < 10; ++row)
    {
        const int reach = row < 5 ? row : 9 - row;
        Fill(image, {0, 7 + row, reach + 1, 1}, colour);
    }
    return image;
}

wxImage Colon()
{
    wxImage image = BlackImage(6, 24);
    Fill(image, {1, 6, 3, 3}, kLit);
    Fill(image, {1, 15, 3, 3}, kLit);
    return image;
}

// A 3 x 5 pixel font for the few letters of the labels, rows top down, bit 2
// the left column.
const std::map<wxUniChar, std::array<unsigned char, 5>>& Letters()
{
    static const std::map<wxUniChar, std::array<unsigned char, 5>> letters = {
        {'A', {2, 5, 7, 5, 5}}, {'C', {3, 4, 4, 4, 3}}, {'E', {7, 4, 6, 4, 7}}, {'G', {3, 4, 5, 5, 3}},
        {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}},
        {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}},
        {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    };
    return letters;
}

// A word in the 3 x 5 font, centred in a black picture.
wxImage Label(const wxString& word, int width, int height, const wxColour& colour)
{
    wxImage image = BlackImage(width, height);
    const int wordWidth = static_cast<int>(word.length()) * 4 - 1;
    int x = (width - wordWidth) / 2;
    const int y = (height - 5) / 2;
    for (wxUniChar letter : word)
    {
        const auto& rows = Letters().at(letter);
        for (int row = 0; row < 5; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                if (rows[static_cast<size_t>(row)] & (4 >> column))
                    Fill(image, {x + column, y + row, 1, 1}, colour);
            }
        }
        x += 4;
    }
    return image;
}

wxImage Separator(const wxColour& colour)
{
    wxImage image = BlackImage(7, 1);
    Fill(image, {1, 0, 5, 1}, colour);
    return image;
}
} // namespace

wxArrayString DisplayArtworkNames()
{
    wxArrayString names;
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back(wxString::Format("ZAHL%d", digit));
    for (int digit = 0; digit <= 9; ++digit)
        names.push_back(wxString::Format("MZAHL%d", digit));
    for (const char* name :
         {"MLEER", "ZAHLGROESSER", "ZAHLGROESSER1", "ZAHLDOPPEL", "ZAHLLEER", "ZAHLMINUS", "LAP_AN", "LAP_AUS",
          "REM_AN", "REM_AUS", "SINGLE", "TOTAL", "TRACK", "TRENNZEICHEN", "TRENNZEICHEN_AN"})
        names.push_back(name);
    return names;
}

wxImage DrawDisplayArtwork(const wxString& name)
{
    long digit = 0;
    if (name.StartsWith("ZAHL") && name.length() == 5 && name.Mid(4).ToLong(&digit))
        return SevenSegments(15, 24, 3, kDigitSegments[static_cast<size_t>(digit)]);
    if (name.StartsWith("MZAHL") && name.length() == 6 && name.Mid(5).ToLong(&digit))
        return SevenSegments(10, 16, 2, kDigitSegments[static_cast<size_t>(digit)]);
    if (name == "MLEER")
        return SevenSegments(10, 16, 2, 0);
    if (name == "ZAHLLEER")
        return SevenSegments(15, 24, 3, 0);
    if (name == "ZAHLMINUS")
        return SevenSegments(15, 24, 3, kMinusSegments);
    if (name == "ZAHLDOPPEL")
        return Colon();
    if (name == "ZAHLGROESSER")
        return GreaterLamp(kLit);
    if (name == "ZAHLGROESSER1")
        return GreaterLamp(kUnlit);
    if (name == "LAP_AN" || name == "LAP_AUS")
        return Label("LAP", 15, 8, name.EndsWith("_AN") ? kLit : kUnlit);
    if (name == "REM_AN" || name == "REM_AUS")
        return Label("REMAIN", 28, 8, name.EndsWith("_AN") ? kLit : kUnlit);
    if (name == "SINGLE" || name == "TOTAL" || name == "TRACK")
        return Label(name, 30, 10, kLit);
    if (name == "TRENNZEICHEN")
        return Separator(kUnlit);
    if (name == "TRENNZEICHEN_AN")
        return Separator(kLit);
    return wxImage();
}
