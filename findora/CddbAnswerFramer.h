#pragma once

// Splits what a CDDB server sends into whole answers, so that the relay hands
// libcddb only answers that are complete. libcddb takes the end of the
// connection as the end of an entry; an answer the server broke off would
// read as a found disc with texts missing. An answer is one status line, and
// for the codes 21x ("data follows") the lines up to the end line ".". Over
// HTTP the answer follows the response head, and it is the only one.

#include <cstddef>
#include <string>

class CCddbAnswerFramer
{
public:
    CCddbAnswerFramer(bool http, std::size_t maxLineBytes);

    // Takes bytes from the server; false when a line is longer than the cap.
    bool Add(const char* data, std::size_t size);
    // The whole answers received and not yet taken, as they came.
    std::string TakeComplete();
    // An answer has begun and is not complete: the server ending the
    // connection now cuts it short.
    bool InAnswer() const;
    // HTTP: the exchange's answer is complete; what follows is not taken.
    bool Finished() const { return m_state == EState::Done; }

private:
    enum class EState
    {
        HttpHead,
        Status,
        Body,
        Done
    };
    void TakeLine(const std::string& line);
    void EndAnswer();

    bool m_http;
    std::size_t m_maxLineBytes;
    EState m_state;
    bool m_headStarted = false;
    bool m_httpOk = false;
    std::string m_partial;  // the line being received
    std::string m_answer;   // the lines of the answer being received
    std::string m_complete; // whole answers not yet taken
};
