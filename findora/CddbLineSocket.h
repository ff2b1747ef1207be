#pragma once

// A TCP connection that speaks a line protocol with a time limit on every
// step; for the CDDBP commands libcddb does not offer (stat, motd).

#include <string>

class CCddbLineSocket
{
public:
    explicit CCddbLineSocket(int timeoutSeconds) : m_timeoutMS(timeoutSeconds * 1000) {}
    ~CCddbLineSocket();
    CCddbLineSocket(const CCddbLineSocket&) = delete;
    CCddbLineSocket& operator=(const CCddbLineSocket&) = delete;

    bool Connect(const std::string& host, int port);
    bool SendLine(const std::string& line);
    // One line without its CR LF; false when the peer is gone or silent too long.
    bool ReadLine(std::string& line);

private:
    int m_socket = -1;
    int m_timeoutMS;
    std::string m_pending;
};
