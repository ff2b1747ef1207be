/*
 * Relays a request between a libcddb client on a loopback port and the real CDDB server. The
 * constructor opens the listener and starts a thread that accepts one client, connects upstream
 * and pumps bytes both ways. Every poll is bounded by one deadline, the shared cancel eventfd and
 * this relay's stop eventfd. Server bytes pass through m_answers, and only what it marks complete
 * reaches the client. Limits met along the way are recorded in m_limit. CancelCddbRequests and
 * ResumeCddbRequests set and clear the process-wide cancel state that every relay watches.
 */
#include "CddbRelay.h"

#include "CddbSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace
{
// Mirrors the cancel eventfd for code that checks a flag instead of polling the descriptor.
std::atomic<bool> g_cancelled{false};

int CancelFd()
{
    // Level-triggered: it stays readable until the requests resume.
    static const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd;
}

void Signal(int fd)
{
    std::uint64_t one = 1;
    // Adds one to the eventfd counter, which makes the descriptor readable. The result is ignored.
    [[maybe_unused]] ssize_t written = write(fd, &one, sizeof one);
}

// The zeroed port lets the kernel choose a free one, and getsockname reads it back into port. The
// backlog of 1 fits the single client.
int ListenOnLoopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(fd, 1) != 0)
    {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// "GET http://host:port/path HTTP/1.0" becomes "GET /path HTTP/1.0".
std::string OriginForm(const std::string& line)
{
    const std::string scheme = "http://";
    size_t at = line.find(' ');
    if (at == std::string::npos || line.compare(at + 1, scheme.size(), scheme) != 0)
        return line;
    size_t path = line.find('/', at + 1 + scheme.size());
    size_t end = line.find(' ', at + 1);
    if (path == std::string::npos || (end != std::string::npos && path > end))
        return line.substr(0, at + 1) + "/" + line.substr(end == std::string::npos ? line.size() : end);
    return line.substr(0, at + 1) + line.substr(path);
}
} // namespace

void CancelCddbRequests()
{
    g_cancelled = true;
    Signal(CancelFd());
}

void ResumeCddbRequests()
{
    std::uint64_t count = 0;
    // Reading resets the counter to zero however many cancels were signalled. On a non-blocking
    // eventfd with nothing pending, the read just fails.
    [[maybe_unused]] ssize_t read = ::read(CancelFd(), &count, sizeof count);
    g_cancelled = false;
}

bool CddbRequestsCancelled()
{
    return g_cancelled;
}

int CddbCancelFd()
{
    return CancelFd();
}

int RemainingMS(CddbClock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - CddbClock::now()).count();
    // A passed deadline gives 0, so poll returns at once. The one-day ceiling keeps the value
    // within int.
    return static_cast<int>(std::clamp<long long>(left, 0, 24 * 3600 * 1000));
}

CCddbRelay::CCddbRelay(const std::string& host, int port, int timeoutSeconds, bool http, bool originForm,
                       std::size_t maxLines, ECddbLimit lineLimit)
    : m_host(host), m_serverPort(port), m_originForm(originForm), m_maxLines(maxLines), m_lineLimit(lineLimit),
      m_deadline(CddbClock::now() + std::chrono::seconds(timeoutSeconds)), m_answers(http, kMaxLineBytes)
{
    m_stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_listener = ListenOnLoopback(m_port);
    // m_port of 0 marks the relay as unusable. No thread starts, so the destructor has nothing to
    // join.
    if (m_listener < 0 || m_stopFd < 0)
    {
        m_port = 0;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

CCddbRelay::~CCddbRelay()
{
    // Wakes the thread from whichever poll it is in before the join.
    if (m_stopFd >= 0)
        Signal(m_stopFd);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    if (m_stopFd >= 0)
        close(m_stopFd);
}

void CCddbRelay::Run()
{
    // Only the client of this request connects, right after the relay opened.
    pollfd waits[] = {{m_listener, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    // Returns without accepting on a timeout or a stop signal.
    if (poll(waits, 2, RemainingMS(m_deadline)) <= 0 || !(waits[0].revents & POLLIN))
        return;
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0)
        return;
    ECddbLimit limit = ECddbLimit::None;
    // The upstream connection is made only once a client is present, and m_stopFd lets the
    // destructor abort it.
    const int upstream = CddbConnect(m_host, m_serverPort, m_deadline, m_stopFd, limit);
    m_limit = limit;
    if (upstream >= 0)
    {
        Pump(client, upstream);
        close(upstream);
    }
    // The client sees the end of the answer; what it still sends is read and
    // dropped, so that it never writes into a closed connection.
    shutdown(client, SHUT_WR);
    Drain(client);
    close(client);
}

bool CCddbRelay::Pump(int client, int upstream)
{
    for (;;)
    {
        pollfd fds[] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}, {CddbCancelFd(), POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        int ready = poll(fds, 4, RemainingMS(m_deadline));
        if (ready < 0)
            return false;
        // A cancel is checked before the timeout, so a cancelled request reports Cancelled rather
        // than Deadline.
        if (fds[2].revents & POLLIN)
        {
            m_limit = ECddbLimit::Cancelled;
            return false;
        }
        if (ready == 0)
        {
            m_limit = ECddbLimit::Deadline;
            return false;
        }
        if (fds[3].revents & POLLIN)
            return false;
        // A false from Forward means one side ended or the answer finished. Pump then returns
        // true, while error, cancel, deadline and stop return false.
        if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !Forward(upstream, client, true))
            return true;
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !Forward(client, upstream, false))
            return true;
    }
}

bool CCddbRelay::Forward(int from, int to, bool fromServer)
{
    char buffer[16384];
    ssize_t n = recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true;
    if (n <= 0)
    {
        // A close or reset inside an answer is no end of it.
        if (fromServer && m_answers.InAnswer() && m_limit == ECddbLimit::None)
            m_limit = ECddbLimit::Cut;
        return false;
    }
    if (fromServer)
        return ForwardAnswers(buffer, size_t(n), to);
    std::string data(buffer, size_t(n));
    if (m_originForm && !m_headSent)
    {
        // The request line may come in pieces; it goes on once it is whole.
        m_requestHead += data;
        size_t end = m_requestHead.find('\n');
        if (end == std::string::npos)
            return m_requestHead.size() < kMaxAnswerBytes;
        // Whatever arrived after the newline is sent along with the rewritten line.
        data = OriginForm(m_requestHead.substr(0, end)) + m_requestHead.substr(end);
        m_headSent = true;
    }
    ECddbLimit limit = ECddbLimit::None;
    const bool sent = CddbSendAll(to, data, m_deadline, m_stopFd, limit);
    if (limit != ECddbLimit::None)
        m_limit = limit;
    return sent;
}

bool CCddbRelay::ForwardAnswers(const char* data, std::size_t size, int client)
{
    m_answerBytes += size;
    m_answerLines += static_cast<std::size_t>(std::count(data, data + size, '\n'));
    // When both bounds are exceeded, Size is reported.
    if (m_answerBytes > kMaxAnswerBytes || m_answerLines > m_maxLines)
    {
        m_limit = m_answerBytes > kMaxAnswerBytes ? ECddbLimit::Size : m_lineLimit;
        return false;
    }
    if (!m_answers.Add(data, size))
    {
        m_limit = ECddbLimit::Size;
        return false;
    }
    const std::string whole = m_answers.TakeComplete();
    ECddbLimit limit = ECddbLimit::None;
    // An empty result means no answer is complete yet. Nothing is sent and the pump continues.
    const bool sent = whole.empty() || CddbSendAll(client, whole, m_deadline, m_stopFd, limit);
    if (limit != ECddbLimit::None)
        m_limit = limit;
    // Over HTTP the exchange ends with its answer.
    return sent && !m_answers.Finished();
}

void CCddbRelay::Drain(int client)
{
    for (;;)
    {
        pollfd fds[] = {{client, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        // Waits without a timeout, so only the client closing, an error, or the destructor's stop
        // signal ends the drain.
        if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN))
            return;
        char buffer[4096];
        ssize_t n = recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return;
    }
}
