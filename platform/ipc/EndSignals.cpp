#include "ipc/EndSignals.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>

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
    auto add = [this](int signal)
    {
        return g_unix_signal_add_full(G_PRIORITY_DEFAULT, signal, &CEndSignals::OnSignal, new SWatch{this, signal},
                                      [](void* watch) { delete static_cast<SWatch*>(watch); });
    };
    m_termSource = add(SIGTERM);
    if (!IsIgnored(SIGHUP))
        m_hangUpSource = add(SIGHUP);
}

void CEndSignals::Stop()
{
    // GLib gives a signal its default action back once its last source goes.
    if (m_termSource != 0)
        g_source_remove(m_termSource);
    if (m_hangUpSource != 0)
        g_source_remove(m_hangUpSource);
    m_termSource = 0;
    m_hangUpSource = 0;
}

int CEndSignals::OnSignal(void* data)
{
    auto* watch = static_cast<SWatch*>(data);
    watch->owner->Take(watch->signal);
    return G_SOURCE_REMOVE;
}

void CEndSignals::Take(int signal)
{
    // The source ends with this call (G_SOURCE_REMOVE): forgotten here, not
    // removed twice.
    (signal == SIGTERM ? m_termSource : m_hangUpSource) = 0;
    if (m_onSignal)
        m_onSignal(signal);
}
} // namespace ipc
