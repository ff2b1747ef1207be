// The loopback CDDB server for a test script: serves one entry until it is
// ended, prints its port, and keeps a log of what it was asked.
//
//   cddb_test_server http|cddbp CATEGORY ENTRY-FILE LOG-FILE [silent|endless|slow|huge|cut|reset]
//
// The entry file is an xmcd text with its track frame offsets and disc
// length; the server gives it the disc id those make (a line "DISCID=auto"
// gets it too). The log file gets one
// line per command and "submit <category> <discid>" per submitted entry.

#include "CddbTestServer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

namespace
{
volatile std::sig_atomic_t g_stop = 0;

int DigitSum(unsigned value)
{
    int sum = 0;
    for (; value > 0; value /= 10)
        sum += static_cast<int>(value % 10);
    return sum;
}

// The disc id of the offsets and length the entry lists.
std::string DiscIdOfEntry(const std::string& xmcd)
{
    std::vector<unsigned> frames;
    unsigned lengthSeconds = 0;
    std::istringstream in(xmcd);
    for (std::string line; std::getline(in, line);)
    {
        unsigned value = 0;
        if (std::sscanf(line.c_str(), "#\t%u", &value) == 1)
            frames.push_back(value);
        else if (std::sscanf(line.c_str(), "# Disc length: %u", &value) == 1)
            lengthSeconds = value;
    }
    if (frames.empty())
        return "00000000";
    int sum = 0;
    for (unsigned frame : frames)
        sum += DigitSum(frame / 75);
    const unsigned id = (static_cast<unsigned>(sum % 255) << 24) | ((lengthSeconds - frames[0] / 75) << 8) |
                        static_cast<unsigned>(frames.size());
    char text[16];
    std::snprintf(text, sizeof text, "%08x", id);
    return text;
}

void WriteLog(const CCddbTestServer& server, const std::string& path)
{
    std::ofstream log(path + ".tmp");
    for (const std::string& command : server.Commands())
        log << command << "\n";
    for (const std::string& submission : server.Submissions())
    {
        std::istringstream in(submission);
        std::string first;
        std::getline(in, first);
        log << "submission " << first << "\n";
        for (std::string line; std::getline(in, line);)
            log << "  " << line << "\n";
    }
    log.close();
    std::rename((path + ".tmp").c_str(), path.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    const std::string behaviour = argc == 6 ? argv[5] : "normal";
    const std::vector<std::pair<std::string, ETestBehaviour>> behaviours = {
        {"normal", ETestBehaviour::Normal}, {"silent", ETestBehaviour::Silent}, {"endless", ETestBehaviour::Endless},
        {"slow", ETestBehaviour::Slow},     {"huge", ETestBehaviour::Huge},
        {"cut", ETestBehaviour::CutClose},  {"reset", ETestBehaviour::CutReset}};
    auto chosen = std::find_if(behaviours.begin(), behaviours.end(), [&](const auto& b) { return b.first == behaviour; });
    if ((argc != 5 && argc != 6) || chosen == behaviours.end())
    {
        std::cerr << "usage: cddb_test_server http|cddbp CATEGORY ENTRY-FILE LOG-FILE "
                     "[silent|endless|slow|huge|cut|reset]\n";
        return 2;
    }
    std::ifstream file(argv[3]);
    std::stringstream text;
    text << file.rdbuf();
    std::string xmcd = text.str();
    const std::string discid = DiscIdOfEntry(xmcd);
    if (size_t at = xmcd.find("DISCID=auto"); at != std::string::npos)
        xmcd.replace(at, 11, "DISCID=" + discid);
    const ETestProtocol protocol = std::string(argv[1]) == "cddbp" ? ETestProtocol::Cddbp : ETestProtocol::Http;
    CCddbTestServer server(protocol, chosen->second, std::chrono::seconds(600));
    server.AddEntry({argv[2], discid, xmcd});
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::cout << server.Port() << std::endl;
    while (!g_stop)
    {
        WriteLog(server, argv[4]);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    WriteLog(server, argv[4]);
    return 0;
}
