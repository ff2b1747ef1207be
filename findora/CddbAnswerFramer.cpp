/*
 * Feeds raw bytes through a line splitter into a small state machine that gathers whole CDDB
 * answers. Add cuts the stream at each LF and hands complete lines to TakeLine. TakeLine appends
 * each line to the current answer and steps from HTTP head to status to body. EndAnswer moves a
 * finished answer into the buffer that TakeComplete empties. Over HTTP the state stops at Done
 * after one answer; otherwise it returns to Status for the next answer.
 */
#include "CddbAnswerFramer.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The line without its CR LF.
std::string Text(const std::string& line)
{
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return line.substr(0, end);
}

// 21x: the answer goes on until the end line.
bool DataFollows(const std::string& status)
{
    const int code = std::atoi(status.c_str());
    // The code is read from the leading digits. "210 rock ..." gives 210, so data follows. "200
    // ..." or a line without a number (0) ends the answer at once.
    return code >= 210 && code <= 219;
}

// "HTTP/1.0 200 OK"
bool IsHttpOk(const std::string& status)
{
    const std::size_t space = status.find(' ');
    return status.rfind("HTTP/", 0) == 0 && space != std::string::npos && std::atoi(status.c_str() + space + 1) == 200;
}
} // namespace

CCddbAnswerFramer::CCddbAnswerFramer(bool http, std::size_t maxLineBytes)
    : m_http(http), m_maxLineBytes(maxLineBytes), m_state(http ? EState::HttpHead : EState::Status)
{
}

bool CCddbAnswerFramer::Add(const char* data, std::size_t size)
{
    while (size > 0)
    {
        const char* end = static_cast<const char*>(std::memchr(data, '\n', size));
        // Takes bytes up to and including the next LF, or the rest when there is none. A line
        // split across calls keeps growing in m_partial, and the cap applies to its total length.
        const std::size_t take = end ? std::size_t(end - data) + 1 : size;
        m_partial.append(data, take);
        if (m_partial.size() > m_maxLineBytes)
            return false;
        data += take;
        size -= take;
        if (end)
        {
            TakeLine(m_partial);
            m_partial.clear();
        }
    }
    return true;
}

std::string CCddbAnswerFramer::TakeComplete()
{
    std::string complete;
    complete.swap(m_complete);
    return complete;
}

bool CCddbAnswerFramer::InAnswer() const
{
    // Over HTTP the connection carries one answer, which must come whole.
    return !m_partial.empty() || !m_answer.empty() || (m_http && m_state != EState::Done);
}

void CCddbAnswerFramer::TakeLine(const std::string& line)
{
    if (m_state == EState::Done)
        return;
    m_answer += line;
    const std::string text = Text(line);
    switch (m_state)
    {
    case EState::HttpHead:
        if (!m_headStarted)
        {
            // Only the first head line decides m_httpOk. A status line such as "HTTP/1.1 404 Not
            // Found" leaves it false, and the empty line that ends the head then ends the whole
            // answer.
            m_headStarted = true;
            m_httpOk = IsHttpOk(text);
        }
        else if (text.empty())
        {
            // A refusal of the HTTP server carries no CDDB answer: the head
            // alone tells the client.
            if (m_httpOk)
                m_state = EState::Status;
            else
                EndAnswer();
        }
        break;
    case EState::Status:
        if (DataFollows(text))
            m_state = EState::Body;
        else
            EndAnswer();
        break;
    case EState::Body:
        if (text == ".")
            EndAnswer();
        break;
    case EState::Done:
        break;
    }
}

void CCddbAnswerFramer::EndAnswer()
{
    m_complete += m_answer;
    m_answer.clear();
    m_state = m_http ? EState::Done : EState::Status;
}
