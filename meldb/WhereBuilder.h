#pragma once

// Pieces of the conditions built from a selection: the LIKE pattern of a
// typed text and the condition of a code expression.

#include "SqlText.h"

#include <wx/string.h>

// "%text%" with '\', '%' and '_' of the text made literal (ESCAPE '\'): a
// typed text matches where it occurs, as it stands.
wxString LikeContains(const wxString& text);

// "column LIKE ? ESCAPE '\'" with the pattern of the text bound.
CSqlText ContainsCondition(const wxString& column, const wxString& text);

// The condition of a code expression ("A and B or C"; operator words in
// English or German, AND binding closer than OR) on a column of code
// letters, in parentheses; empty when the expression has no letter. Reading
// stops at the first part that does not fit.
CSqlText CodeCondition(const wxString& column, const wxString& expression);

// A typed date bound as the catalog stores dates ("yyyymmdd", "yyyymm",
// "yyyy"), from "d.m.yyyy", "m.yyyy", "yyyy" or the stored form; any other
// text as it stands.
wxString DateBound(const wxString& typed);
