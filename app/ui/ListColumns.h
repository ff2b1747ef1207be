#pragma once

// Widths of list columns that show their header and their widest value
// whole, in any language: measured with the list's own font.

#include <wx/string.h>

class wxWindow;

// At least width; wide enough for the header and for sample (a typical
// widest value, empty for none).
int FittingColumnWidth(const wxWindow& list, int width, const wxString& header, const wxString& sample = wxString());

// A date as the desktop's locale writes it, to measure date columns with.
wxString SampleDateText();
