#pragma once

// A TCP connection that speaks a line protocol, for the CDDBP commands libcddb
// does not offer (stat, motd). The time limit holds for the whole exchange,
// all answers together are capped at kMaxAnswerBytes and a line at
// kMaxLineBytes, and a cancel of every archive request ends it at once.

#include "CddbRelay.h"

#include <string>

class CCddbLineSocket
{
public:
    explicit CCddbLineSocket(int timeoutSeconds)
        : m_deadline(CddbClock::now() + std::chrono::seconds(timeoutSeconds))
    {
    }
    ~CCddbLineSocket();
    CCddbLineSocket(const CCddbLineSocket&) = delete;
    CCddbLineSocket& operator=(const CCddbLineSocket&) = delete;

    bool Connect(const std::string& host, int port);
    bool SendLine(const std::string& line);
    // One line without its CR LF; false when the peer is gone or a bound was met.
    bool ReadLine(std::string& line);
    // The bound that ended the exchange.
    ECddbLimit Limit() const { return m_limit; }

private:
    int m_socket = -1;
    CddbClock::time_point m_deadline;
    std::string m_pending;
    std::size_t m_received = 0;
    ECddbLimit m_limit = ECddbLimit::None;
};
