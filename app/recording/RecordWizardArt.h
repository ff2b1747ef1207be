#pragma once

// The picture at the left of every page of the recording wizard: a disc
// over a sound wave, drawn in code so that no image file is needed.

#include <wx/bitmap.h>

wxBitmap RecordWizardBitmap();
