#pragma once

// Numbers as the statistics and reports show them, and random numbers.

#include <wx/string.h>

// Thousands grouped with ".": 1234567 gives "1.234.567".
wxString GetFormattedNumber(unsigned long n);
// A random number from low to high (both included) of the C runtime's
// generator, which the application seeds; low when high is below low.
int GetRandom(int low, int high);
