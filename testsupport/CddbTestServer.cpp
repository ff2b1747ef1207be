/*
 * Runs a scripted CDDB server for tests on its own thread. The constructor binds a loopback port
 * the system picks and starts Serve. Serve takes one connection at a time, until the destructor
 * sets m_stop or the lifetime ends, and hands it to the CDDBP or HTTP handler. Handlers record
 * what arrives, build answers from the entry table through Answer, AnswerQuery, AnswerRead and
 * AnswerSubmit, and send them through SendAnswer, which shapes them by the behaviour. The test
 * thread and the server share entries, settings and logs under m_mutex.
 */
#include "CddbTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

namespace
{
// Binding to port 0 lets the system pick a free port, which getsockname reads back into port. On
// failure the socket is closed, -1 is returned and port is left as it was. SO_REUSEADDR lets a
// port still in TIME_WAIT be bound again.
int BindLoopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the text, so it loops until all is sent. MSG_NOSIGNAL turns a write
// to a closed peer into an error instead of a SIGPIPE that would end the test process.
bool SendAll(int socket, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size())
    {
        ssize_t n = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// Reads one line (without CR LF); false when the peer is gone or time is up.
bool ReadLine(int socket, std::string& pending, std::string& line)
{
    // At most 100 rounds, each waiting up to 100 ms, so a client silent for about ten seconds ends
    // the read; bytes after the line stay in pending for the next call.
    for (int waited = 0; waited < 100; ++waited)
    {
        size_t end = pending.find('\n');
        if (end != std::string::npos)
        {
            line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            pending.erase(0, end + 1);
            return true;
        }
        pollfd p{socket, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        pending.append(buffer, size_t(n));
    }
    return false;
}

bool ReadBytes(int socket, std::string& pending, size_t count)
{
    // Same bound as ReadLine; true only when at least count bytes are buffered, and any more stay
    // in pending.
    for (int waited = 0; pending.size() < count && waited < 100; ++waited)
    {
        pollfd p{socket, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        pending.append(buffer, size_t(n));
    }
    return pending.size() >= count;
}

// '+' becomes a blank and %XX becomes the byte with that hex value, as in form-encoded query
// strings.
std::string UrlDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size())
        {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::string Parameter(const std::string& query, const std::string& name)
{
    std::istringstream in(query);
    std::string pair;
    // The first pair whose name matches exactly is decoded; a missing parameter gives an empty
    // string.
    while (std::getline(in, pair, '&'))
        if (pair.rfind(name + "=", 0) == 0)
            return UrlDecode(pair.substr(name.size() + 1));
    return {};
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string DTitle(const std::string& xmcd)
{
    std::istringstream in(xmcd);
    // Query answers show the title from the entry's first DTITLE line, empty when it has none.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("DTITLE=", 0) == 0)
            return line.substr(7);
    return {};
}

std::string Lower(std::string text)
{
    // The cast keeps tolower away from negative char values, for which it is undefined.
    for (char& c : text)
        c = char(tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

CCddbTestServer::CCddbTestServer(ETestProtocol protocol, ETestBehaviour behaviour, std::chrono::seconds lifetime)
    : m_protocol(protocol), m_behaviour(behaviour), m_deadline(std::chrono::steady_clock::now() + lifetime)
{
    // When binding or listening fails no thread starts and nothing is served.
    m_listener = BindLoopback(m_port);
    if (m_listener >= 0 && listen(m_listener, 8) == 0)
        m_thread = std::thread([this] { Serve(); });
}

CCddbTestServer::~CCddbTestServer()
{
    // Stop is set before the join so Serve and the send loops, which check it, can end. The
    // listener is closed only after the thread no longer polls it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

int CCddbTestServer::UnusedPort()
{
    // Kept bound but not listening until the process ends: connections are
    // refused, and no other test running in parallel can take the port.
    static std::mutex mutex;
    static std::vector<int> held;
    int port = 0;
    int fd = BindLoopback(port);
    if (fd >= 0)
    {
        std::lock_guard lock(mutex);
        held.push_back(fd);
    }
    return port;
}

void CCddbTestServer::AddEntry(const STestEntry& entry)
{
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
}

void CCddbTestServer::SetRefusal(const std::string& line)
{
    std::lock_guard lock(m_mutex);
    m_refusal = line;
}

void CCddbTestServer::SetStatistics(int entries, const std::string& lastModified)
{
    std::lock_guard lock(m_mutex);
    m_statEntries = entries;
    m_lastModified = lastModified;
}

std::vector<std::string> CCddbTestServer::Commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

std::vector<std::string> CCddbTestServer::Hellos() const
{
    std::lock_guard lock(m_mutex);
    return m_hellos;
}

std::vector<std::string> CCddbTestServer::Submissions() const
{
    std::lock_guard lock(m_mutex);
    return m_submissions;
}

std::vector<std::string> CCddbTestServer::Targets() const
{
    std::lock_guard lock(m_mutex);
    return m_targets;
}

void CCddbTestServer::Record(std::vector<std::string>& list, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    list.push_back(text);
}

void CCddbTestServer::Serve()
{
    // Silent connections stay open here until Serve returns, then are closed together.
    std::vector<int> silent;
    while (!m_stop && std::chrono::steady_clock::now() < m_deadline)
    {
        pollfd p{m_listener, POLLIN, 0};
        // The 50 ms wait lets an idle loop notice m_stop or the deadline soon.
        if (poll(&p, 1, 50) <= 0)
            continue;
        int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Logged for every accepted connection, silent ones included, before any of its commands.
        Record(m_commands, "(connection)");
        // A silent server keeps its connections open and never answers.
        if (m_behaviour == ETestBehaviour::Silent)
        {
            silent.push_back(client);
            continue;
        }
        // Connections are handled one after another on this thread, so a second client waits until
        // the first is done.
        if (m_protocol == ETestProtocol::Cddbp)
            ServeCddbp(client);
        else
            ServeHttp(client);
        close(client);
    }
    for (int client : silent)
        close(client);
}

void CCddbTestServer::ServeCddbp(int socket)
{
    if (!SendAll(socket, "200 testhost CDDBP server v1.5 ready at Mon Jan 01 00:00:00 2001\r\n"))
        return;
    std::string pending, line;
    while (!m_stop && ReadLine(socket, pending, line))
    {
        // Matching is on lowercased words, so command case does not matter; the recorded lines
        // keep the client's case.
        std::vector<std::string> words = Words(Lower(line));
        if (words.size() >= 2 && words[0] == "cddb" && words[1] == "hello")
        {
            // Hellos go to their own log, and proto and quit are never recorded as commands.
            Record(m_hellos, line);
            SendAll(socket, "200 Hello and welcome.\r\n");
        }
        else if (!words.empty() && words[0] == "proto")
            SendAll(socket, "201 OK, CDDB protocol level now: 6\r\n");
        else if (!words.empty() && words[0] == "quit")
        {
            SendAll(socket, "230 Closing connection. Goodbye.\r\n");
            return;
        }
        else if (words.size() >= 4 && words[0] == "cddb" && words[1] == "write")
        {
            // Category and disc ID are words 2 and 3, already lowercased.
            Record(m_commands, line);
            if (m_behaviour == ETestBehaviour::Refuse)
            {
                SendAll(socket, m_refusal + "\r\n");
                continue;
            }
            SendAll(socket, "320 OK, input CDDB data (terminate with `.')\r\n");
            std::string body;
            // The body is every line up to a lone '.', each line ending in '\n' with its CR
            // removed; the dot line itself is left out.
            while (ReadLine(socket, pending, line) && line != ".")
                body += line + "\n";
            SendAll(socket, AnswerSubmit(words[2], words[3], body));
        }
        else
        {
            Record(m_commands, line);
            // SendAnswer returns false only for the cut behaviours, which end the connection here.
            if (!SendAnswer(socket, line, Answer(line)))
                return;
        }
    }
}

void CCddbTestServer::ServeHttp(int socket)
{
    std::string pending, requestLine, line;
    // One request per connection: the request line, headers up to the blank line, then the body
    // for POST.
    if (!ReadLine(socket, pending, requestLine))
        return;
    std::vector<std::string> parts = Words(requestLine);
    if (parts.size() < 2)
        return;
    Record(m_targets, parts[1]);
    size_t contentLength = 0;
    std::string category, discid;
    while (ReadLine(socket, pending, line) && !line.empty())
    {
        std::string lower = Lower(line);
        // The value is whatever follows the first colon, leading blanks removed; a line without a
        // colon gives an empty value.
        std::string value = line.substr(line.find(':') == std::string::npos ? line.size() : line.find(':') + 1);
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        if (lower.rfind("content-length:", 0) == 0)
            contentLength = std::stoul(value);
        else if (lower.rfind("category:", 0) == 0)
            category = value;
        else if (lower.rfind("discid:", 0) == 0)
            discid = value;
    }
    std::string answer;
    if (parts[0] == "POST")
    {
        // The body is taken as the first contentLength buffered bytes, even when fewer arrived
        // before the wait ended.
        ReadBytes(socket, pending, contentLength);
        Record(m_commands, "submit " + category + " " + discid);
        answer = m_behaviour == ETestBehaviour::Refuse
                     ? m_refusal + "\r\n"
                     : AnswerSubmit(category, discid, pending.substr(0, contentLength));
    }
    else
    {
        std::string query =
            parts[1].substr(parts[1].find('?') == std::string::npos ? parts[1].size() : parts[1].find('?') + 1);
        std::string command = Parameter(query, "cmd");
        // Each GET records a hello, an empty one when the request has none.
        Record(m_hellos, Parameter(query, "hello"));
        Record(m_commands, command);
        answer = Answer(command);
        // The HTTP header goes out first so the behaviours shape only the answer body.
        SendAll(socket, "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nConnection: close\r\n\r\n");
        SendAnswer(socket, command, answer);
        return;
    }
    SendAll(socket, "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nConnection: close\r\n\r\n" + answer);
}

bool CCddbTestServer::AnswerCutShort(std::chrono::seconds limit) const
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // Polled every 10 ms; returns as soon as the flag is set, or its value when limit runs out.
    while (!m_cutShort && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return m_cutShort;
}

bool CCddbTestServer::Serving() const
{
    return !m_stop && std::chrono::steady_clock::now() < m_deadline;
}

bool CCddbTestServer::SendAnswer(int socket, const std::string& command, const std::string& answer)
{
    std::vector<std::string> words = Words(Lower(command));
    // A data command is any command but proto and quit. "entry" means a read whose answer is a
    // found entry (code 210), so not-found answers are always sent plainly.
    const bool dataCommand = !words.empty() && words[0] != "proto" && words[0] != "quit";
    const bool read = words.size() >= 2 && words[0] == "cddb" && words[1] == "read";
    const bool entry = read && answer.rfind("210 ", 0) == 0;
    // This index is just past the first '\n', so the part before it is the status line with its CR
    // LF. statusEnd - 2 falls just before that CR LF, which is where LongLine puts its 10 MiB of
    // 'x'.
    const size_t statusEnd = answer.find('\n') + 1;
    if (m_behaviour == ETestBehaviour::Endless && dataCommand)
        SendEndless(socket);
    else if (m_behaviour == ETestBehaviour::Slow && read)
        SendSlowly(socket, answer);
    else if (m_behaviour == ETestBehaviour::Huge && entry)
    {
        // Lines as long as the format allows.
        std::string block;
        // Each comment line is 2 + 250 + 2 = 254 bytes; 259 of them (65786 bytes) first reach 64
        // KiB, and the block repeats until about 50 MiB is sent.
        while (block.size() < 64 * 1024)
            block += "# " + std::string(250, 'x') + "\r\n";
        SendPadded(socket, answer.substr(0, statusEnd), block, 50 * 1024 * 1024, answer.substr(statusEnd));
    }
    else if (m_behaviour == ETestBehaviour::LongLine && entry)
        SendPadded(socket, answer.substr(0, statusEnd - 2), std::string(64 * 1024, 'x'), 10 * 1024 * 1024,
                   answer.substr(statusEnd - 2));
    else if ((m_behaviour == ETestBehaviour::CutClose || m_behaviour == ETestBehaviour::CutReset) && entry)
    {
        // The status line and the entry's head, up to its texts.
        SendAll(socket, answer.substr(0, answer.find("DTITLE=")));
        // SO_LINGER on with a zero timeout makes the close in Serve send a reset instead of an
        // orderly end.
        if (m_behaviour == ETestBehaviour::CutReset)
        {
            linger reset{1, 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        return false;
    }
    else
        SendAll(socket, answer);
    return true;
}

void CCddbTestServer::SendPadded(int socket, const std::string& head, const std::string& filler, size_t size,
                                 const std::string& tail)
{
    bool sent = SendAll(socket, head);
    // Fillers go out while fewer than size bytes have been sent, so the count rounds up. When
    // serving ends, the loop stops early and the tail is still sent.
    for (size_t at = 0; sent && at < size && Serving(); at += filler.size())
        sent = SendAll(socket, filler);
    if (!sent || !SendAll(socket, tail))
        m_cutShort = true;
}

void CCddbTestServer::SendEndless(int socket)
{
    std::string block;
    while (block.size() < 64 * 1024)
        block += "rock 0badf00d Endless / Answer " + std::string(40, 'x') + "\r\n";
    if (!SendAll(socket, "210 Found exact matches, list follows (until terminating `.')\r\n"))
        return;
    // The list's terminating '.' never comes: blocks go out until a send fails or serving ends.
    while (Serving())
        if (!SendAll(socket, block))
        {
            m_cutShort = true;
            return;
        }
}

void CCddbTestServer::SendSlowly(int socket, const std::string& answer)
{
    // Eight bytes every 100 ms, so an answer of 400 bytes takes 50 rounds, about five seconds.
    for (size_t at = 0; at < answer.size(); at += 8)
    {
        if (!Serving())
            return;
        // A client that closed its end shows as readable with nothing to read.
        pollfd p{socket, POLLIN, 0};
        char peek;
        // A zero-timeout poll with a non-blocking peek sees a closed client without taking any of
        // its bytes; recv gives 0 on an orderly close.
        const bool left = poll(&p, 1, 0) == 1 && recv(socket, &peek, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
        if (left || !SendAll(socket, answer.substr(at, 8)))
        {
            m_cutShort = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

std::string CCddbTestServer::Answer(const std::string& command)
{
    std::vector<std::string> words = Words(Lower(command));
    // In Refuse mode every command that reaches here, unknown ones too, gets the refusal.
    if (m_behaviour == ETestBehaviour::Refuse)
    {
        std::lock_guard lock(m_mutex);
        return m_refusal + "\r\n";
    }
    // Query and read lock m_mutex themselves, so the lock below is taken only after them; one
    // thread cannot lock a std::mutex twice.
    if (words.size() >= 2 && words[0] == "cddb" && words[1] == "query")
        return AnswerQuery(command);
    if (words.size() >= 2 && words[0] == "cddb" && words[1] == "read")
        return AnswerRead(command);
    std::lock_guard lock(m_mutex);
    // Both the total and the single rock category show m_statEntries.
    if (!words.empty() && words[0] == "stat")
        return "210 OK, status information follows (until terminating `.')\r\nServer status:\r\n"
               "    current proto: 6\r\n    max proto: 6\r\nDatabase entries: " +
               std::to_string(m_statEntries) +
               "\r\nDatabase entries by category:\r\n    rock: " + std::to_string(m_statEntries) + "\r\n.\r\n";
    if (!words.empty() && words[0] == "motd")
        return "210 Last modified: " + m_lastModified + " MOTD follows (until terminating `.')\r\nWelcome.\r\n.\r\n";
    return "500 Unrecognized command.\r\n";
}

std::string CCddbTestServer::AnswerQuery(const std::string& command)
{
    std::vector<std::string> words = Words(Lower(command));
    std::lock_guard lock(m_mutex);
    std::vector<const STestEntry*> found;
    // Word 2 is the disc ID; entries match by lowercased ID whatever their category.
    for (const STestEntry& entry : m_entries)
        if (words.size() > 2 && Lower(entry.discid) == words[2])
            found.push_back(&entry);
    if (found.empty())
        return "202 No match for disc ID " + (words.size() > 2 ? words[2] : std::string()) + ".\r\n";
    // One match gives a single 200 line; several give a 210 list closed by '.'.
    if (found.size() == 1)
        return "200 " + found[0]->category + " " + found[0]->discid + " " + DTitle(found[0]->xmcd) + "\r\n";
    std::string answer = "210 Found exact matches, list follows (until terminating `.')\r\n";
    for (const STestEntry* entry : found)
        answer += entry->category + " " + entry->discid + " " + DTitle(entry->xmcd) + "\r\n";
    return answer + ".\r\n";
}

std::string CCddbTestServer::AnswerRead(const std::string& command)
{
    std::vector<std::string> words = Words(Lower(command));
    std::lock_guard lock(m_mutex);
    // The category must equal word 2 unless OtherCategory is set. WrongDisc inverts the disc ID
    // test, so the first entry of another disc answers.
    for (const STestEntry& entry : m_entries)
        if (words.size() > 3 && (entry.category == words[2] || m_behaviour == ETestBehaviour::OtherCategory) &&
            (Lower(entry.discid) == words[3]) != (m_behaviour == ETestBehaviour::WrongDisc))
        {
            std::string answer = "210 " + entry.category + " " + entry.discid + " CD database entry follows\r\n";
            std::istringstream in(entry.xmcd);
            // Entry lines are resent with CR LF endings, and the list ends with a '.' line.
            for (std::string line; std::getline(in, line);)
                answer += line + "\r\n";
            return answer + ".\r\n";
        }
    return "401 Specified CDDB entry not found.\r\n";
}

std::string CCddbTestServer::AnswerSubmit(const std::string& category, const std::string& discid,
                                          const std::string& body)
{
    // The body is logged even when it is rejected for a missing category or disc ID.
    Record(m_submissions, body);
    if (category.empty() || discid.empty())
        return "500 Missing required header information.\r\n";
    std::lock_guard lock(m_mutex);
    // Stored lowercased so later queries and reads of that disc find it.
    m_entries.push_back({Lower(category), Lower(discid), body});
    return "200 CDDB file accepted.\r\n";
}
