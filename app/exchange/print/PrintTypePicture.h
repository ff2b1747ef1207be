#pragma once

// The small page pictures of the print dialog: a page of one-line rows, a
// page of labelled blocks, and a sheet with a cover and a track table.

#include <wx/bitmap.h>

wxBitmap MakePrintTypePicture(int printType);
