#pragma once

// The picture at the left of the export wizard: a CD and a
// sheet of text on a blue ground.

#include <wx/bitmap.h>

wxBitmap DrawExportWizardPicture();
