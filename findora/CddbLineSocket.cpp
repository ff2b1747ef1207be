#include "CddbLineSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

CCddbLineSocket::~CCddbLineSocket()
{
    if (m_socket >= 0)
        close(m_socket);
}

bool CCddbLineSocket::Connect(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    for (addrinfo* a = found; a; a = a->ai_next)
    {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        int result = connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS)
        {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            if (poll(&p, 1, m_timeoutMS) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                error == 0)
                result = 0;
        }
        if (result == 0)
        {
            m_socket = fd;
            return true;
        }
        close(fd);
    }
    return false;
}

bool CCddbLineSocket::SendLine(const std::string& line)
{
    std::string data = line + "\r\n";
    size_t sent = 0;
    while (sent < data.size())
    {
        pollfd p{m_socket, POLLOUT, 0};
        if (poll(&p, 1, m_timeoutMS) != 1)
            return false;
        ssize_t n = send(m_socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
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
        // A line longer than any the protocol sends is a broken peer.
        if (m_pending.size() > 64 * 1024)
            return false;
        pollfd p{m_socket, POLLIN, 0};
        if (poll(&p, 1, m_timeoutMS) != 1)
            return false;
        char buffer[4096];
        ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_pending.append(buffer, size_t(n));
    }
}
