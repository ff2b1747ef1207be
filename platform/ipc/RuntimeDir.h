#pragma once

#include <wx/string.h>

namespace ipc
{
// A folder only this user can enter, for the program's instance marks and its
// socket: $XDG_RUNTIME_DIR/melvora-2001 when the desktop gives one, else
// <temp>/melvora-2001-<uid>. Created when missing (mode 0700); a folder that
// is not a plain folder of this user with that mode is refused (empty result),
// so no other user can plant marks or listen in place of us.
wxString PrivateRuntimeDir();

// Creates path with mode 0700 when missing and checks that it is a real
// folder owned by this user and closed to others.
bool EnsurePrivateDir(const wxString& path);
} // namespace ipc
