#pragma once

// Bounds of one request to an archive server. libcddb reads answers itself and
// limits only each single read, so it talks to the server through a relay of
// ours on the loopback interface: the relay ends the exchange when its time
// limit is up, when the server has sent more than an answer can hold, or when
// the program cancels every request (it quits). libcddb then sees the
// connection close and fails the request.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

// No answer the client takes (an entry is a few KB, a match list a few lines)
// comes near this.
inline constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

// What ended a request before its answer was complete.
enum class ECddbLimit
{
    None,
    Deadline,  // the archive's time limit for the whole exchange
    Size,      // the answer grew past kMaxAnswerBytes
    Matches,   // more matches than a user can choose from
    Cancelled, // CancelCddbRequests
    WrongDisc  // the server answered for another disc than asked
};

// Ends every running request at once and refuses new ones (the program quits).
void CancelCddbRequests();
// Lets requests run again.
void ResumeCddbRequests();
bool CddbRequestsCancelled();
// Readable while requests are cancelled: for the polls of our own sockets.
int CddbCancelFd();

using CddbClock = std::chrono::steady_clock;

// Milliseconds left until deadline for a poll, at least 0.
int RemainingMS(CddbClock::time_point deadline);

class CCddbRelay
{
public:
    // Forwards one connection to host:port. originForm: the client speaks to
    // the relay as to an HTTP proxy, and the request goes on in the form a
    // server expects (no proxy of the user's in between). An answer of more
    // than maxLines lines ends the exchange with lineLimit: libcddb spends
    // time on every line it takes, more than the bytes alone would tell.
    CCddbRelay(const std::string& host, int port, int timeoutSeconds, bool originForm, std::size_t maxLines,
               ECddbLimit lineLimit);
    ~CCddbRelay();
    CCddbRelay(const CCddbRelay&) = delete;
    CCddbRelay& operator=(const CCddbRelay&) = delete;

    // The loopback port the client connects to; 0 when none could be opened.
    int Port() const { return m_port; }
    // The bound that ended the exchange (read once the client is done).
    ECddbLimit Limit() const { return m_limit; }

private:
    void Run();
    bool Pump(int client, int upstream);
    bool Forward(int from, int to, bool fromServer);
    void Drain(int client);

    std::string m_host;
    int m_serverPort;
    bool m_originForm;
    std::size_t m_maxLines;
    ECddbLimit m_lineLimit;
    CddbClock::time_point m_deadline;
    int m_listener = -1;
    int m_port = 0;
    int m_stopFd = -1;
    std::size_t m_answerBytes = 0;
    std::size_t m_answerLines = 0;
    std::string m_requestHead; // the client's first line, until it is complete
    bool m_headSent = false;
    std::atomic<ECddbLimit> m_limit{ECddbLimit::None};
    std::thread m_thread;
};
