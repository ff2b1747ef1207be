/*
 * Turns the user's command template into an argument vector and runs it as a child process.
 * BuildArguments splits the template with Unix quoting rules, then replaces the placeholders in
 * each argument. Run starts the program through SpawnProgram and waits for it with waitpid. It
 * blocks when no cancel flag is given, and otherwise polls every 50 ms so it can send SIGTERM once
 * the flag is set.
 */
#include "ExternalEncoder.h"

#include "ui/ProgramSpawn.h"

#include <wx/cmdline.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

std::vector<wxString> CExternalEncoder::BuildArguments(const wxString& commandTemplate, const wxString& input,
                                                       const wxString& output)
{
    std::vector<wxString> arguments;
    for (wxString argument : wxCmdLineParser::ConvertStringToArgs(commandTemplate, wxCMD_LINE_SPLIT_UNIX))
    {
        // One pass over the argument, so a path that itself holds "%2" stays as it is.
        wxString replaced;
        for (std::size_t i = 0; i < argument.length(); ++i)
        {
            // Only "%1" and "%2" are replaced; "%3" or a trailing "%" is kept. Example: "x%1y"
            // with input a.wav gives "xa.wavy".
            if (argument[i] == '%' && i + 1 < argument.length() && (argument[i + 1] == '1' || argument[i + 1] == '2'))
            {
                replaced += argument[i + 1] == '1' ? input : output;
                ++i;
            }
            else
                replaced += argument[i];
        }
        arguments.push_back(replaced);
    }
    return arguments;
}

CExternalEncoder::SResult CExternalEncoder::Run(const std::vector<wxString>& arguments, const std::atomic<bool>* cancel)
{
    SResult result;
    if (arguments.empty())
        return result;
    pid_t child = 0;
    // A nonzero return means the program did not start; the result keeps started false and
    // exitCode -1.
    if (SpawnProgram(arguments, wxString(), child) != 0)
        return result;
    result.started = true;
    int status = 0;
    pid_t ended = 0;
    bool killed = false;
    for (;;)
    {
        // With WNOHANG, waitpid returns 0 while the child still runs, which drives the polling
        // branch below.
        ended = waitpid(child, &status, cancel ? WNOHANG : 0);
        // EINTR retries the wait; any other error ends the loop, and exitCode stays -1.
        if (ended == child || (ended < 0 && errno != EINTR))
            break;
        if (ended == 0)
        {
            // SIGTERM is sent only once; the loop keeps waiting until the child is reaped, so Run
            // returns only after it has ended.
            if (*cancel && !killed)
            {
                kill(child, SIGTERM);
                killed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // A child ended by a signal, such as after cancellation, leaves exitCode at -1.
    if (ended == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}
