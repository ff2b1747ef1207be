#include "ipc/EndSignals.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <pthread.h>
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
    // Held back while the default action is briefly back between the
    // sources' removal and the ignoring; one that came meanwhile is dropped.
    sigset_t held;
    sigset_t before;
    sigemptyset(&held);
    for (int signal : m_watched)
        sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    Stop();
    for (int signal : std::exchange(m_watched, {}))
        std::signal(signal, SIG_IGN);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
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
