#pragma once
// Counts how often a file is replaced by renaming another file onto it (how
// the settings store writes), from the moment the counter is made.
#include <wx/filename.h>
#include <wx/string.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

class CFileReplacements
{
public:
    explicit CFileReplacements(const wxString& file)
        : m_name(wxFileName(file).GetFullName().utf8_string()), m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, wxFileName(file).GetPath().utf8_str(), IN_MOVED_TO);
    }
    ~CFileReplacements()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFileReplacements(const CFileReplacements&) = delete;
    CFileReplacements& operator=(const CFileReplacements&) = delete;

    bool IsWatching() const { return m_fd >= 0; }

    // The replacements since the counter was made; the kernel has queued
    // every rename by the time the rename returns.
    int Count()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;)
        {
            const ssize_t length = read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    std::string m_name;
    int m_fd;
    int m_count = 0;
};
