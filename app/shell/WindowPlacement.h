#pragma once

// Window placements kept as global values of the settings key.

#include <wx/string.h>

class wxTopLevelWindow;

// mode 2: the placement (normal rectangle and maximized state) as one
// binary value; mode 1: left, top, right and bottom as values of the name
// followed by "Left", "Top", "Right", "Bottom".
void SaveWindowPos(const wxTopLevelWindow* window, const wxString& name, int mode);
// Applies a stored placement whose top-left corner lies on a screen;
// otherwise the window is centred. False when none was applied.
bool RestoreWindowPos(wxTopLevelWindow* window, const wxString& name, int mode);
