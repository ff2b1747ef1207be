#pragma once

// A small HTTP server on 127.0.0.1 for tests: it answers the requests it gets
// with canned answers, in order, on a thread of its own, and records what it
// was asked. It stops by itself once every answer is given or nothing has
// happened for a while, and at the latest when the object goes.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CLoopbackHttpServer
{
public:
    struct SAnswer
    {
        int status = 200;
        std::string reason = "OK";
        // Further header lines, without CR LF ("Content-Type: text/plain").
        std::vector<std::string> headers;
        std::string body;
        // When set, the connection is closed after this many bytes of the body,
        // while Content-Length still announces the whole body.
        std::size_t cutAfter = std::string::npos;
    };

    explicit CLoopbackHttpServer(std::vector<SAnswer> answers,
                                 std::chrono::milliseconds idleLimit = std::chrono::seconds(20));
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    // Whether the server listens (false when no socket could be opened).
    bool IsListening() const { return m_listener >= 0; }
    int Port() const { return m_port; }
    // "127.0.0.1:port", the form a server name with port takes.
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // The head of every request received (request line and header lines).
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void Answer(int connection, const SAnswer& answer);

    std::vector<SAnswer> m_answers;
    std::chrono::milliseconds m_idleLimit;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
