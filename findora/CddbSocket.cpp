#include "CddbSocket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

bool CddbWait(int socket, short events, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit)
{
    pollfd fds[] = {{socket, events, 0}, {CddbCancelFd(), POLLIN, 0}, {stopFd, POLLIN, 0}};
    int ready = poll(fds, stopFd >= 0 ? 3 : 2, RemainingMS(deadline));
    if (ready > 0 && (fds[1].revents & POLLIN))
        limit = ECddbLimit::Cancelled;
    else if (ready == 0)
        limit = ECddbLimit::Deadline;
    else if (ready > 0 && !(fds[2].revents & POLLIN) && fds[0].revents)
        return true;
    return false;
}

int CddbConnect(const std::string& host, int port, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit)
{
    if (CddbRequestsCancelled())
    {
        limit = ECddbLimit::Cancelled;
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    for (addrinfo* a = found; a && limit == ECddbLimit::None; a = a->ai_next)
    {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        int result = connect(fd, a->ai_addr, a->ai_addrlen);
        if (result != 0 && errno == EINPROGRESS && CddbWait(fd, POLLOUT, deadline, stopFd, limit))
        {
            int error = 0;
            socklen_t length = sizeof error;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                result = 0;
        }
        if (result == 0)
            return fd;
        close(fd);
    }
    return -1;
}

bool CddbSendAll(int socket, const std::string& data, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        if (!CddbWait(socket, POLLOUT, deadline, stopFd, limit))
            return false;
        ssize_t n = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}
