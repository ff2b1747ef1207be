#include "ipc/EndSignals.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <map>
#include <utility>

namespace ipc
{
namespace
{
bool IsIgnored(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

struct SWatch
{
    CEndSignals* owner;
    int signal;
};

// GLib gives a signal its default action back once its last source goes,
// whatever the signal's disposition is then. A source of its own, never
// attached, keeps a signal the program ignores from now on from going back
// to the kill.
std::map<int, GSource*>& IgnoreKeepers()
{
    static std::map<int, GSource*> keepers;
    return keepers;
}

void KeepIgnored(int signal)
{
    // Straight from GLib's handler to ignoring: no moment with the default
    // action, in whichever thread the signal lands.
    GSource*& keeper = IgnoreKeepers()[signal];
    if (!keeper)
        keeper = g_unix_signal_source_new(signal);
    std::signal(signal, SIG_IGN);
}

// Once the signal is no longer ignored (set back by whoever), its keeper
// goes, so that a new watch installs GLib's handler again; the disposition
// set stays.
void StopKeepingIgnored(int signal)
{
    auto& keepers = IgnoreKeepers();
    auto found = keepers.find(signal);
    if (found == keepers.end() || IsIgnored(signal))
        return;
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    g_source_unref(found->second);
    keepers.erase(found);
    sigaction(signal, &current, nullptr);
}
} // namespace

CEndSignals::CEndSignals(std::function<void(int signal)> onSignal) : m_onSignal(std::move(onSignal))
{
}

CEndSignals::~CEndSignals()
{
    Stop();
}

void CEndSignals::Watch()
{
    Stop();
    m_watched.clear();
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        StopKeepingIgnored(signal);
        if (IsIgnored(signal))
            continue;
        m_watched.push_back(signal);
        m_sources.push_back(g_unix_signal_add_full(G_PRIORITY_DEFAULT, signal, &CEndSignals::OnSignal,
                                                   new SWatch{this, signal},
                                                   [](void* watch) { delete static_cast<SWatch*>(watch); }));
    }
}

void CEndSignals::Stop()
{
    // GLib gives a signal its default action back once its last source goes.
    for (unsigned source : m_sources)
        g_source_remove(source);
    m_sources.clear();
}

void CEndSignals::IgnoreFromNowOn()
{
    // Ignored before the sources go; one that came before and waits for
    // the loop is dropped with them.
    for (int signal : std::exchange(m_watched, {}))
        KeepIgnored(signal);
    Stop();
}

int CEndSignals::OnSignal(void* data)
{
    auto* watch = static_cast<SWatch*>(data);
    if (watch->owner->m_onSignal)
        watch->owner->m_onSignal(watch->signal);
    // Kept while the program ends: without a source the signal's default
    // action, the kill, would be back.
    return G_SOURCE_CONTINUE;
}
} // namespace ipc
