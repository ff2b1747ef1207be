/*
 * Implements CCddbLineSocket on a raw socket. Connect and SendLine pass the shared deadline and
 * m_limit to the helpers from CddbSocket.h, and ReadLine keeps received bytes in m_pending until a
 * newline is present. SendLine and ReadLine return false at once while m_socket is still -1, so
 * Connect must succeed first.
 */
#include "CddbLineSocket.h"

#include "CddbSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

CCddbLineSocket::~CCddbLineSocket()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool CCddbLineSocket::Connect(const std::string& host, int port)
{
    m_socket = CddbConnect(host, port, m_deadline, -1, m_limit);
    return m_socket >= 0;
}

bool CCddbLineSocket::SendLine(const std::string& line)
{
    return m_socket >= 0 && CddbSendAll(m_socket, line + "\r\n", m_deadline, -1, m_limit);
}

bool CCddbLineSocket::ReadLine(std::string& line)
{
    for (;;)
    {
        size_t end = m_pending.find('\n');
        if (end != std::string::npos)
        {
            line = m_pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_pending.erase(0, end + 1);
            return true;
        }
        if (m_socket < 0 || !CddbWait(m_socket, POLLIN, m_deadline, -1, m_limit))
            return false;
        char buffer[4096];
        // MSG_DONTWAIT means a wakeup with no data (EAGAIN) goes back to waiting under the
        // deadline instead of blocking past it.
        ssize_t n = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        m_received += size_t(n);
        m_pending.append(buffer, size_t(n));
        // Only an unterminated tail over kMaxLineBytes counts as too long, so complete lines
        // waiting for later ReadLine calls are never cut. m_received counts every byte this socket
        // has read, so kMaxAnswerBytes bounds all answers together.
        const bool lineTooLong = m_pending.size() > kMaxLineBytes && m_pending.find('\n') == std::string::npos;
        if (m_received > kMaxAnswerBytes || lineTooLong)
        {
            m_limit = ECddbLimit::Size;
            return false;
        }
    }
}
