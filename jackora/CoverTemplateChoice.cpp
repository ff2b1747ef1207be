/*
 * Keeps a layout's label-sheet choice and positions consistent for a dialog that holds no rules of
 * its own. The constructor repairs out-of-range brand and template indexes. The Get functions turn
 * the layout into choice entries, with entry 0 standing for user-defined and brand n at entry n +
 * 1. SelectBrand and SelectTemplate copy a template's set positions into the layout. FormatValues
 * and ReadValues move the eight numbers between 0.1 mm integers and centimetre texts, and
 * ReadValues then pulls every area back onto the page. Every Select and Read call changes the
 * referenced layout directly.
 */
#include "CoverTemplateChoice.h"

#include "CoverLayout.h"
#include "JackoraStrings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// Centimetres typed, in 0.1 mm rounded as the dialog always did:
// (value x 100 + 0.5) cut toward zero. Texts that are no number keep value.
void ReadCentimetres(const wxString& text, int& value)
{
    std::string bytes = text.utf8_string();
    const char* start = bytes.c_str();
    char* end = nullptr;
    // strtod reads the longest number at the front, so "3cm" reads 3 and trailing text is ignored;
    // only a text with no leading number leaves value untouched.
    double centimetres = std::strtod(start, &end);
    // Infinity, NaN and magnitudes above 1e6 cm are refused too, which keeps value x 100 well
    // inside int range.
    if (end == start || !std::isfinite(centimetres) || std::fabs(centimetres) > 1e6)
        return;
    // Example: "12.34" gives 1234.0 + 0.5, cut to 1234; "-0.5" gives -49.5, cut toward zero to
    // -49.
    value = static_cast<int>(std::trunc(centimetres * 100 + 0.5));
}

// A negative position becomes 0; if the area would then reach past pageSize, position is replaced
// by fallback. An area larger than the page therefore always ends at fallback.
void KeepOnPage(int& position, int size, int pageSize, int fallback)
{
    if (position < 0)
        position = 0;
    if (position + size > pageSize)
        position = fallback;
}

// An offset is only accepted within 0..pageSize inclusive; anything else resets it to 0.
void KeepOffset(int& offset, int pageSize)
{
    if (offset > pageSize || offset < 0)
        offset = 0;
}
} // namespace

CCoverTemplateChoice::CCoverTemplateChoice(CCoverLayout& layout) : m_layout(layout)
{
    const int brands = static_cast<int>(layout.m_LabelFormats.size());
    // Without any label formats every brand index is out of range, so such a layout always becomes
    // user-defined here.
    if (layout.m_nBrandIndex < 0 || layout.m_nBrandIndex >= brands)
    {
        layout.m_bUserDefined = 1;
        layout.m_nBrandIndex = 0;
        layout.m_nTemplateIndex = 0;
        return;
    }
    const int templates = static_cast<int>(layout.m_LabelFormats[layout.m_nBrandIndex].m_Templates.size());
    // A valid brand with a stale template index falls back to the brand's first template; the
    // positions are not touched here.
    if (layout.m_nTemplateIndex < 0 || layout.m_nTemplateIndex >= templates)
        layout.m_nTemplateIndex = 0;
}

std::vector<wxString> CCoverTemplateChoice::GetBrandEntries() const
{
    // Entry 0 is the user-defined item, so brand i of m_LabelFormats sits at entry i + 1.
    std::vector<wxString> entries{JackoraText(IDS_JK_USER_DEFINED)};
    for (const CCoverLabelFormat& format : m_layout.m_LabelFormats)
        entries.push_back(format.m_strBrand);
    return entries;
}

int CCoverTemplateChoice::GetBrandSelection() const
{
    // Example: brand index 2 is shown as entry 3; user-defined is entry 0 whatever m_nBrandIndex
    // holds.
    return m_layout.m_bUserDefined ? 0 : m_layout.m_nBrandIndex + 1;
}

std::vector<wxString> CCoverTemplateChoice::GetTemplateNames() const
{
    std::vector<wxString> names;
    // The size check turns a brand index left out of range into an empty list instead of an
    // out-of-range read.
    if (m_layout.m_bUserDefined || m_layout.m_nBrandIndex >= static_cast<int>(m_layout.m_LabelFormats.size()))
        return names;
    for (const CCoverLabelTemplate& sheet : m_layout.m_LabelFormats[m_layout.m_nBrandIndex].m_Templates)
        names.push_back(sheet.m_strName);
    return names;
}

int CCoverTemplateChoice::GetTemplateSelection() const
{
    return m_layout.m_bUserDefined ? -1 : m_layout.m_nTemplateIndex;
}

bool CCoverTemplateChoice::ArePositionsEditable() const
{
    return m_layout.m_bUserDefined != 0;
}

void CCoverTemplateChoice::SelectBrand(int entry)
{
    const int brands = static_cast<int>(m_layout.m_LabelFormats.size());
    // Entry 0 and anything past the last brand switch to user-defined and keep brand index,
    // template index and positions as they are.
    if (entry <= 0 || entry > brands)
    {
        m_layout.m_bUserDefined = 1;
        return;
    }
    m_layout.m_bUserDefined = 0;
    m_layout.m_nBrandIndex = entry - 1;
    const int templates = static_cast<int>(m_layout.m_LabelFormats[entry - 1].m_Templates.size());
    // The previous template index is kept when the new brand has that many templates, else the
    // first template is taken; SelectTemplate then applies it.
    if (m_layout.m_nTemplateIndex >= templates || m_layout.m_nTemplateIndex < 0)
        m_layout.m_nTemplateIndex = 0;
    SelectTemplate(m_layout.m_nTemplateIndex);
}

void CCoverTemplateChoice::SelectTemplate(int index)
{
    if (m_layout.m_bUserDefined || m_layout.m_nBrandIndex >= static_cast<int>(m_layout.m_LabelFormats.size()))
        return;
    const auto& templates = m_layout.m_LabelFormats[m_layout.m_nBrandIndex].m_Templates;
    if (index < 0 || index >= static_cast<int>(templates.size()))
        return;
    m_layout.m_nTemplateIndex = index;
    const CCoverLabelTemplate& sheet = templates[index];
    // Each template field is paired with the layout field it feeds; a template value of -1 means
    // not set and leaves the layout's value alone.
    for (auto [from, to] : {std::pair{sheet.m_nFrontX, &m_layout.m_nFrontX},
                            {sheet.m_nFrontY, &m_layout.m_nFrontY},
                            {sheet.m_nBackX, &m_layout.m_nBackX},
                            {sheet.m_nBackY, &m_layout.m_nBackY},
                            {sheet.m_nLabelX, &m_layout.m_nLabelX},
                            {sheet.m_nLabelY, &m_layout.m_nLabelY}})
        if (from != -1)
            *to = from;
}

wxString CCoverTemplateChoice::FormatCentimetres(int tenthsOfMillimetre)
{
    char text[64];
    // Tenths of a millimetre times 0.01 gives centimetres, shown with two decimals and zero-padded
    // to five characters: 1234 gives "12.34", 5 gives "00.05".
    std::snprintf(text, sizeof text, "%0#5.2lf", tenthsOfMillimetre * 0.01);
    return wxString::FromUTF8(text);
}

CCoverTemplateChoice::Values CCoverTemplateChoice::FormatValues() const
{
    Values values;
    // The order must match Values and so the dialog's edit order.
    const int numbers[8] = {m_layout.m_nFrontX,         m_layout.m_nFrontY,        m_layout.m_nBackX,
                            m_layout.m_nBackY,          m_layout.m_nLabelX,        m_layout.m_nLabelY,
                            m_layout.m_nPrinterOffsetX, m_layout.m_nPrinterOffsetY};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = FormatCentimetres(numbers[i]);
    return values;
}

void CCoverTemplateChoice::ReadValues(const Values& values)
{
    CCoverLayout& l = m_layout;
    // Same order as FormatValues, so values[i] goes back to the field it came from.
    int* targets[8] = {&l.m_nFrontX, &l.m_nFrontY, &l.m_nBackX,          &l.m_nBackY,
                       &l.m_nLabelX, &l.m_nLabelY, &l.m_nPrinterOffsetX, &l.m_nPrinterOffsetY};
    for (size_t i = 0; i < values.size(); ++i)
        ReadCentimetres(values[i], *targets[i]);
    // Clamped only after all eight values are read, each area against the page side it runs along;
    // a label x typed past the right edge, for example, is moved to its fallback 920.
    KeepOnPage(l.m_nLabelX, CCoverLayout::kLabelSize, CCoverLayout::kPageWidth, 920);
    KeepOnPage(l.m_nLabelY, CCoverLayout::kLabelSize, CCoverLayout::kPageHeight, 1790);
    KeepOnPage(l.m_nFrontX, CCoverLayout::kFrontSize, CCoverLayout::kPageWidth, 900);
    KeepOnPage(l.m_nFrontY, CCoverLayout::kFrontSize, CCoverLayout::kPageHeight, 1770);
    // The inlay with its spines is 1510 wide: kept on the page as a whole.
    KeepOnPage(l.m_nBackX, CCoverLayout::kBackWidth, CCoverLayout::kPageWidth,
               CCoverLayout::kPageWidth - CCoverLayout::kBackWidth);
    KeepOnPage(l.m_nBackY, CCoverLayout::kBackHeight, CCoverLayout::kPageHeight, 1790);
    // Printer offsets are not kept to an area, only reset to 0 when outside the page.
    KeepOffset(l.m_nPrinterOffsetX, CCoverLayout::kPageWidth);
    KeepOffset(l.m_nPrinterOffsetY, CCoverLayout::kPageHeight);
}
