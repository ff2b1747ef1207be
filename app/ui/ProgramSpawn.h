#pragma once

// Starting an outside program (a tool, an encoder) by its argument list.

#include <wx/string.h>

#include <sys/types.h>

#include <vector>

// Starts the program arguments.front() (searched on PATH) with the whole
// list as its arguments, in folder when it is not empty; sets pid and
// returns 0, or returns the error number. posix_spawn runs none of our code
// between fork and exec: a child that allocated there could hang on a lock
// another thread held at the fork. The caller waits for or reaps the child.
int SpawnProgram(const std::vector<wxString>& arguments, const wxString& folder, pid_t& pid);
