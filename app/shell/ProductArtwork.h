#pragma once

// The product's pictures, drawn by the program: the splash picture
// (400 x 247), the About box's closing picture (384 x 247) and the program
// icon (a CD) in any size.

#include <wx/image.h>

wxImage DrawSplashPicture();
wxImage DrawClosingPicture();
wxImage DrawProgramIcon(int size);
