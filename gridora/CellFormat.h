#pragma once

// How a typed cell value is checked and stored for the catalog's user-field
// types. Plain functions, so the rules are tested without a window.

#include <wx/string.h>

// The user-field types of the catalog, as cell formats.
enum ECellFormat
{
    CELL_FORMAT_TEXT = 0,
    CELL_FORMAT_NUMBER = 1,
    CELL_FORMAT_YESNO = 2,
    CELL_FORMAT_CURRENCY = 3,
    CELL_FORMAT_DATE = 4,
};

// The words and the separator a stored value is written with.
struct SCellFormatTexts
{
    wxString yes = "Yes";
    wxString no = "No";
    wxUniChar decimalSeparator = '.';
};

// True when the character may be typed into a cell of the format. Control
// keys (backspace, arrows) are not characters here and are always allowed.
bool IsCellFormatChar(int format, wxUniChar c);

// The text a cell of the format stores for what the user typed:
// - number: sign and digits with at most one decimal separator ('.' or ','),
//   written with the separator of the texts;
// - currency: the same, rounded to two decimals ("12,5" gives "12.50");
// - yes/no: the yes or no word (either language, 1/0, j/y/n are understood);
// - date: day, month and four-digit year separated by '.', '/' or '-', as
//   "dd.mm.yyyy", only for a day that exists;
// - text and unknown formats: the text as typed.
// Empty (or blank) input always fits and stores "". Returns false, leaving
// result untouched, when the input does not fit the format.
bool NormalizeCellText(int format, const wxString& typed, const SCellFormatTexts& texts, wxString& result);
