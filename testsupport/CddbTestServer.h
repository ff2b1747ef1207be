#pragma once

// A small CDDB server on 127.0.0.1 for the tests: it speaks the line protocol
// over TCP (CDDBP) or the same commands over HTTP, from a table of entries the
// test gives. It serves until it is destroyed or its time is up, and never
// touches anything but the loopback interface.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class ETestProtocol
{
    Cddbp,
    Http
};

enum class ETestBehaviour
{
    Normal,
    Refuse, // every data command is answered with the refusal line
    Silent,    // connections are taken but never answered
    Endless,   // every data command gets a list that never ends
    Slow,          // read answers come a few bytes at a time, ten times a second
    Huge,          // read answers carry 50 MB of comment lines before the entry
    WrongDisc,     // a read is answered with the entry of another disc, if one is kept
    OtherCategory, // a read is answered with the disc's entry of whatever category is kept
    CutClose,      // a read answer stops inside the entry: the server closes the connection
    CutReset,      // the same, and the server resets the connection
    LongLine       // a read answer's status line is 10 MB long
};

struct STestEntry
{
    std::string category;
    std::string discid; // 8 hex digits
    std::string xmcd;   // the entry's text, lines ending in '\n'
};

class CCddbTestServer
{
public:
    explicit CCddbTestServer(ETestProtocol protocol, ETestBehaviour behaviour = ETestBehaviour::Normal,
                             std::chrono::seconds lifetime = std::chrono::seconds(60));
    ~CCddbTestServer();
    CCddbTestServer(const CCddbTestServer&) = delete;
    CCddbTestServer& operator=(const CCddbTestServer&) = delete;

    int Port() const { return m_port; }
    void AddEntry(const STestEntry& entry);
    // The answer to every data command in Refuse mode, code and text.
    void SetRefusal(const std::string& line);
    // Status lines of the stat and motd commands.
    void SetStatistics(int entries, const std::string& lastModified);

    // What the server was asked, in order: the decoded command lines
    // ("cddb query ...", "stat", ...) after a "(connection)" for each
    // connection, the hello lines and the submitted entries.
    std::vector<std::string> Commands() const;
    std::vector<std::string> Hellos() const;
    std::vector<std::string> Submissions() const;
    // HTTP request targets as they arrived (absolute URLs when sent to a proxy).
    std::vector<std::string> Targets() const;

    // Whether a client closed its connection while an endless or slow answer
    // was still being sent.
    // Waits at most limit for the server to see that.
    bool AnswerCutShort(std::chrono::seconds limit = std::chrono::seconds(10)) const;

    // A loopback port on which nothing listens (reserved for the process).
    static int UnusedPort();

private:
    void Serve();
    void ServeCddbp(int socket);
    void ServeHttp(int socket);
    std::string Answer(const std::string& command);
    std::string AnswerQuery(const std::string& command);
    std::string AnswerRead(const std::string& command);
    std::string AnswerSubmit(const std::string& category, const std::string& discid, const std::string& body);
    // Sends the answer to command as the behaviour wants it; false when the
    // server ends the connection after it.
    bool SendAnswer(int socket, const std::string& command, const std::string& answer);
    void SendEndless(int socket);
    // head, then filler repeated up to about size bytes, then tail; stops
    // when the client is gone.
    void SendPadded(int socket, const std::string& head, const std::string& filler, size_t size,
                    const std::string& tail);
    void SendSlowly(int socket, const std::string& answer);
    bool Serving() const;
    void Record(std::vector<std::string>& list, const std::string& text);

    ETestProtocol m_protocol;
    ETestBehaviour m_behaviour;
    std::chrono::steady_clock::time_point m_deadline;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cutShort{false};
    mutable std::mutex m_mutex;
    std::vector<STestEntry> m_entries;
    std::string m_refusal = "530 Archive closed for maintenance";
    int m_statEntries = 0;
    std::string m_lastModified;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_hellos;
    std::vector<std::string> m_submissions;
    std::vector<std::string> m_targets;
    std::thread m_thread;
};
