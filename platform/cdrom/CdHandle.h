#pragma once

// A libcdio handle on one device entry (drive or disc image), destroyed with
// the object. Disc images open through the image driver their name asks for.

#include <wx/string.h>

typedef struct _CdIo CdIo_t;

namespace cdrom
{

// Routes libcdio's messages through a handler that reports errors and never
// ends the process; called before any other libcdio call.
void UseOwnCdioLog();

class CCdHandle
{
public:
    explicit CCdHandle(const wxString& device);
    ~CCdHandle();
    CCdHandle(const CCdHandle&) = delete;
    CCdHandle& operator=(const CCdHandle&) = delete;

    explicit operator bool() const { return m_cdio != nullptr; }
    CdIo_t* Get() const { return m_cdio; }
    // Gives up ownership (for libraries that destroy the handle themselves).
    CdIo_t* Release();

private:
    CdIo_t* m_cdio = nullptr;
};

} // namespace cdrom
