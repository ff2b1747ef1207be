#pragma once

// Label-sheet templates: where a maker's sheet has its front cover, back
// inlay and CD label (0.1 mm from the page's left and top edges, -1 where the
// template says nothing), grouped by brand, as "coverfmt.def" lists them.

#include <wx/string.h>

#include <vector>

class CCoverLabelTemplate
{
public:
    bool operator==(const CCoverLabelTemplate&) const = default;

    wxString m_strName;
    int m_nFrontX = -1;
    int m_nFrontY = -1;
    int m_nBackX = -1;
    int m_nBackY = -1;
    int m_nLabelX = -1;
    int m_nLabelY = -1;
};

class CCoverLabelFormat
{
public:
    bool operator==(const CCoverLabelFormat&) const = default;

    wxString m_strBrand;
    std::vector<CCoverLabelTemplate> m_Templates;
};
