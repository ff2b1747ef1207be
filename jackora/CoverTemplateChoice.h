#pragma once

// The rules of the template dialog ("Formatvorlagen"), without a window: the
// chosen brand and template of the label sheets, the six page positions and
// the printer offsets of a layout, shown and entered in centimetres.

#include <array>
#include <vector>

#include <wx/string.h>

class CCoverLayout;

class CCoverTemplateChoice
{
public:
    // The eight values in the order of the dialog's edits: front x, front y,
    // back x, back y, label x, label y, printer offset x, printer offset y.
    using Values = std::array<wxString, 8>;

    // Puts the layout's indexes right for the template list it holds.
    explicit CCoverTemplateChoice(CCoverLayout& layout);

    // "<benutzerdefiniert>" and the brands, and which of them is chosen.
    std::vector<wxString> GetBrandEntries() const;
    int GetBrandSelection() const;
    // The templates of the chosen brand (none while user-defined), and which
    // is chosen (-1 while user-defined).
    std::vector<wxString> GetTemplateNames() const;
    int GetTemplateSelection() const;
    // User-defined positions are typed; a template's are not.
    bool ArePositionsEditable() const;

    // A brand entry chosen (0 "<benutzerdefiniert>"): a real brand applies
    // its template; user-defined keeps the positions.
    void SelectBrand(int entry);
    // A template chosen: its positions that are set replace the layout's.
    void SelectTemplate(int index);

    Values FormatValues() const;
    // Reads the centimetres typed (a text that is no number keeps its value)
    // and keeps the areas on the A4 page.
    void ReadValues(const Values& values);

    static wxString FormatCentimetres(int tenthsOfMillimetre);

private:
    CCoverLayout& m_layout;
};
