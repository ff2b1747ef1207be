/*
 * A GLib timeout counts ticks and calls Answer() on each one until it returns true.
 */
#include "PollingAnswer.h"

#include <glib.h>

CPollingAnswer::CPollingAnswer(unsigned tickMs)
{
    m_nTimer = g_timeout_add(tickMs, reinterpret_cast<GSourceFunc>(&CPollingAnswer::OnTimer), this);
}

CPollingAnswer::~CPollingAnswer()
{
    if (m_nTimer)
        g_source_remove(m_nTimer);
}

int CPollingAnswer::OnTimer(void* self)
{
    auto* answer = static_cast<CPollingAnswer*>(self);
    ++answer->m_nTicks;
    if (!answer->Answer())
        return G_SOURCE_CONTINUE;
    // Cleared because GLib drops the source itself, so the destructor must not remove it.
    answer->m_nTimer = 0;
    return G_SOURCE_REMOVE;
}
