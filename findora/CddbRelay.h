#pragma once

// Bounds of one request to an archive server. libcddb reads answers itself and
// limits only each single read, so it talks to the server through a relay of
// ours on the loopback interface: the relay ends the exchange when its time
// limit is up, when the server has sent more than an answer can hold, or when
// the program cancels every request (it quits). libcddb then sees the
// connection close and fails the request.
//
// The relay hands on only whole answers (CddbAnswerFramer.h): libcddb takes
// the end of the connection for the end of an entry, and it reads what it was
// given byte by byte, which no close can stop. So an answer the server breaks
// off never reaches it, and what reaches it is at most one capped answer.

#include "CddbAnswerFramer.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

// No answer the client takes comes near this: an entry is a few KB, one of
// 99 tracks with long titles and notes tens of KB, a match list a few lines.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
// The format's lines are at most 256 characters; this leaves room for
// servers that are generous with it.
inline constexpr std::size_t kMaxLineBytes = 4096;

// What ended a request before its answer was complete.
enum class ECddbLimit
{
    None,
    Deadline,  // the archive's time limit for the whole exchange
    Size,      // the answer grew past kMaxAnswerBytes, or a line past kMaxLineBytes
    Matches,   // more matches than a user can choose from
    Cancelled, // CancelCddbRequests
    WrongDisc, // the server answered for another disc than asked
    Cut        // the server ended or broke the connection inside an answer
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
    // Forwards one connection to host:port. http: the exchange is one HTTP
    // request and its answer. originForm: the client speaks to the relay as
    // to an HTTP proxy, and the request goes on in the form a server expects
    // (no proxy of the user's in between). An answer of more than maxLines
    // lines ends the exchange with lineLimit: libcddb spends time on every
    // line it takes, more than the bytes alone would tell.
    CCddbRelay(const std::string& host, int port, int timeoutSeconds, bool http, bool originForm,
               std::size_t maxLines, ECddbLimit lineLimit);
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
    bool ForwardAnswers(const char* data, std::size_t size, int client);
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
    CCddbAnswerFramer m_answers;
    std::string m_requestHead; // the client's first line, until it is complete
    bool m_headSent = false;
    std::atomic<ECddbLimit> m_limit{ECddbLimit::None};
    std::thread m_thread;
};
