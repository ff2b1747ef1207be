#pragma once

// Socket steps with a deadline for the whole exchange, ended at once when the
// program cancels every archive request (CddbCancelFd) or the caller's own
// stop descriptor becomes readable (-1: none).

#include "CddbRelay.h"

#include <string>

// A connected non-blocking socket, or -1; limit tells a deadline or a cancel.
int CddbConnect(const std::string& host, int port, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit);
// Sends all of data; false when the peer is gone or a bound was met (limit).
bool CddbSendAll(int socket, const std::string& data, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit);
// Waits until socket has events; false on a bound (limit) or a stop.
bool CddbWait(int socket, short events, CddbClock::time_point deadline, int stopFd, ECddbLimit& limit);
