#pragma once

// The program's own folder for user data: the default catalog, backups and
// whatever else the program keeps for the user. The program's folder
// belongs to the system on Linux and is never written to.

#include <wx/string.h>

namespace xdg
{
// $XDG_DATA_HOME/melvora/ (default ~/.local/share/melvora/), with a trailing
// '/'; made when missing.
wxString ProgramDataFolder();
} // namespace xdg
