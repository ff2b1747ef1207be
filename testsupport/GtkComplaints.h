#pragma once

// GTK's complaints (its criticals, and its warnings where asked for) while
// one lives, as "Domain-CRITICAL: message". GTK logs through GLib's
// structured log, so the process's log writer hears them; it still prints
// them as before. One at a time.

#include <string>
#include <vector>

class CGtkComplaints
{
public:
    explicit CGtkComplaints(bool withWarnings = false);
    ~CGtkComplaints();
    CGtkComplaints(const CGtkComplaints&) = delete;
    CGtkComplaints& operator=(const CGtkComplaints&) = delete;

    // What was heard since the last call.
    std::vector<std::string> Take();

private:
    friend struct SGtkComplaintsWriter;
    bool m_bWithWarnings;
    std::vector<std::string> m_messages;
};
