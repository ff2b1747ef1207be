#pragma once

// Face names of layouts (Windows fonts such as "Times New Roman") matched to
// an installed font through fontconfig; the layout keeps the name it stored.

#include <wx/string.h>

// The family fontconfig offers for a face name (the name itself when it is
// installed); the name unchanged when fontconfig has no answer.
wxString MatchCoverFontFace(const wxString& faceName);
