/*
 * Runs an HTTP server on a loopback port the kernel picks, giving one canned answer per request on
 * a thread of its own. The constructor binds and listens before it starts Serve. Serve accepts one
 * connection at a time, stores its request head under the mutex that Requests() also takes, and
 * replies with the next SAnswer. The destructor sets m_stop and joins the thread before it closes
 * the listener.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int kPollStepMs = 50;

// Reads until the blank line that ends a request head; empty on failure.
std::string ReadRequestHead(int connection)
{
    std::string head;
    char buffer[1024];
    // Reading stops at the blank line or at 64 KiB. A head that hits the cap without a blank line
    // is returned whole, since find then gives npos.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536)
    {
        pollfd waiting{connection, POLLIN, 0};
        // Each read waits at most 5 s, and a silent or closed peer yields an empty head.
        if (poll(&waiting, 1, 5000) <= 0)
            return std::string();
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return std::string();
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head.substr(0, head.find("\r\n\r\n"));
}

void SendWhole(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size())
    {
        // MSG_NOSIGNAL stops a peer that has already closed from raising SIGPIPE, and a failed
        // send drops the rest.
        ssize_t done = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (done <= 0)
            return;
        sent += static_cast<std::size_t>(done);
    }
}
} // namespace

CLoopbackHttpServer::CLoopbackHttpServer(std::vector<SAnswer> answers, std::chrono::milliseconds idleLimit)
    : m_answers(std::move(answers)), m_idleLimit(idleLimit)
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // a free port
    socklen_t length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

std::vector<std::string> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void CLoopbackHttpServer::Serve()
{
    std::size_t next = 0;
    auto idleSince = std::chrono::steady_clock::now();
    // The loop ends when every answer is used, on m_stop, or once idleLimit has passed since the
    // last connection or the start.
    while (!m_stop && next < m_answers.size() && std::chrono::steady_clock::now() - idleSince < m_idleLimit)
    {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms poll lets the loop notice m_stop and the idle limit even when no connection
        // comes.
        if (poll(&waiting, 1, kPollStepMs) <= 0)
            continue;
        int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::string head = ReadRequestHead(connection);
        // A connection that sends no complete head uses up no answer, but it still resets the idle
        // clock below.
        if (!head.empty())
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(head);
            }
            Answer(connection, m_answers[next++]);
        }
        close(connection);
        idleSince = std::chrono::steady_clock::now();
    }
}

void CLoopbackHttpServer::Answer(int connection, const SAnswer& answer)
{
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
    for (const std::string& header : answer.headers)
        response += header + "\r\n";
    response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    // A cut body is shorter than Content-Length announces, so the client sees the connection end
    // early.
    response += answer.cutAfter < answer.body.size() ? answer.body.substr(0, answer.cutAfter) : answer.body;
    SendWhole(connection, response);
    // The write half-close marks the end of the response to the client before close.
    shutdown(connection, SHUT_WR);
}
