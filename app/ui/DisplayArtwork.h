#pragma once

// The artwork of the LED display, drawn here rather than shipped as files:
// seven-segment digits, signs, the LAP/REMAIN marks, the TRACK, SINGLE and
// TOTAL labels and the separator. Every picture uses the three colours that
// CColorBitmap recolours: lit parts cyan, unlit parts grey, background black.

#include <wx/arrstr.h>
#include <wx/image.h>
#include <wx/string.h>

// The names of all display pictures ("ZAHL0" ... "TRENNZEICHEN_AN").
wxArrayString DisplayArtworkNames();
// The picture of that name; an invalid image for an unknown name.
wxImage DrawDisplayArtwork(const wxString& name);
