#include "ui/ListColumns.h"

#include "Misc.h"

#include <wx/datetime.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
// Room around a header's text (margins and the sort mark) and a cell's.
constexpr int kHeaderPadding = 28;
constexpr int kCellPadding = 16;
} // namespace

int FittingColumnWidth(const wxWindow& list, int width, const wxString& header, const wxString& sample)
{
    width = std::max(width, list.GetTextExtent(header).x + kHeaderPadding);
    if (!sample.empty())
        width = std::max(width, list.GetTextExtent(sample).x + kCellPadding);
    return width;
}

wxString SampleDateText()
{
    return CMisc::GetLocalDate(wxDateTime(28, wxDateTime::Dec, 2026));
}
