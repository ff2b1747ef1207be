/*
 * Converts the wxString arguments to the file-name encoding and builds a null-terminated argv over
 * them. It then starts the program with posix_spawnp in the caller's environment, changing into
 * the folder first when one is given.
 */
#include "ui/ProgramSpawn.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <unistd.h>

int SpawnProgram(const std::vector<wxString>& arguments, const wxString& folder, pid_t& pid)
{
    if (arguments.empty())
        return ENOENT;
    std::vector<std::string> bytes;
    for (const wxString& argument : arguments)
        bytes.emplace_back(argument.fn_str());
    // argv points into the strings of bytes, so bytes is filled completely first: a later
    // emplace_back could move those strings.
    std::vector<char*> argv;
    for (std::string& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string cwd(folder.fn_str());
    if (!cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}
