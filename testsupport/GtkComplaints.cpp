/*
 * Installs one GLib structured log writer for the whole process, on the first construction, and
 * routes matching messages to the instance held in g_listening. The destructor clears that
 * pointer, so later messages only reach the default writer. Take hands over the collected list and
 * leaves it empty.
 */
#include "GtkComplaints.h"

#include <glib.h>

#include <cstring>
#include <utility>

namespace
{
CGtkComplaints* g_listening = nullptr;
} // namespace

struct SGtkComplaintsWriter
{
    static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
    {
        const bool critical = level & G_LOG_LEVEL_CRITICAL;
        // Criticals are always kept, warnings only when asked for; every message is still passed
        // to the default writer.
        if (g_listening && (critical || (g_listening->m_bWithWarnings && (level & G_LOG_LEVEL_WARNING))))
            g_listening->m_messages.push_back(Text(fields, count, critical ? "-CRITICAL: " : "-WARNING: "));
        return g_log_writer_default(level, fields, count, data);
    }

    static std::string Text(const GLogField* fields, gsize count, const char* level)
    {
        std::string domain;
        std::string message;
        for (gsize i = 0; i < count; ++i)
        {
            // Only fields with a negative length are nul-terminated text; any other field is read
            // as empty.
            const char* text = fields[i].length < 0 ? static_cast<const char*>(fields[i].value) : "";
            if (strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = text;
            else if (strcmp(fields[i].key, "MESSAGE") == 0)
                message = text;
        }
        // For example, domain "Gtk" gives "Gtk-CRITICAL: " followed by the message.
        return domain + level + message;
    }
};

CGtkComplaints::CGtkComplaints(bool withWarnings) : m_bWithWarnings(withWarnings)
{
    // GLib takes one writer a process.
    static const bool installed = (g_log_set_writer_func(SGtkComplaintsWriter::Write, nullptr, nullptr), true);
    (void)installed;
    g_listening = this;
}

CGtkComplaints::~CGtkComplaints()
{
    g_listening = nullptr;
}

std::vector<std::string> CGtkComplaints::Take()
{
    return std::exchange(m_messages, {});
}
