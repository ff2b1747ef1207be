/*
 * Registers with the session manager in three asynchronous steps, each finishing in the main loop:
 * Register asks the bus for the manager's unique name, OnOwnerFound subscribes to that name's
 * client signals and sends RegisterClient, and OnRegistered keeps the client path and builds the
 * SPeer that responders use. OnSignal passes signals for that path to the handlers, giving each
 * query or end a fresh one-shot responder. Every pending call shares m_cancellable and carries a
 * raw this, so Forget, reached from Unregister and the destructor, cancels them before the state
 * is dropped.
 */
#include "ipc/SessionManagerClient.h"

#include <gio/gio.h>

#include <cstdlib>

namespace ipc
{
// Holds a reference of its own to the connection, so a responder that has locked the peer can
// still send after Forget has released m_connection.
struct CSessionManagerClient::SPeer
{
    SPeer(GDBusConnection* bus, std::string name, std::string clientPath)
        : connection(G_DBUS_CONNECTION(g_object_ref(bus))), owner(std::move(name)), path(std::move(clientPath))
    {
    }
    ~SPeer() { g_object_unref(connection); }
    SPeer(const SPeer&) = delete;
    SPeer& operator=(const SPeer&) = delete;

    GDBusConnection* connection;
    std::string owner;
    std::string path;
};

CSessionManagerClient::CSessionManagerClient(SHandlers handlers) : m_handlers(std::move(handlers))
{
}

CSessionManagerClient::~CSessionManagerClient()
{
    Unregister();
}

std::string CSessionManagerClient::TakeStartupId()
{
    // Read before it is unset; a missing variable gives an empty id.
    const char* id = std::getenv("DESKTOP_AUTOSTART_ID");
    std::string startupId = id ? id : "";
    g_unsetenv("DESKTOP_AUTOSTART_ID");
    return startupId;
}

bool CSessionManagerClient::Register(const std::string& appId, const std::string& startupId,
                                     GDBusConnection* connection)
{
    // A repeated Register drops the previous registration first, so only one chain of calls is
    // ever pending.
    Unregister();
    // A given connection gets a reference of its own, released by g_clear_object in Forget; the
    // session bus comes back already referenced, or null on failure.
    if (connection)
        m_connection = G_DBUS_CONNECTION(g_object_ref(connection));
    else
        m_connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!m_connection)
        return false;
    m_appId = appId;
    m_startupId = startupId;
    m_cancellable = g_cancellable_new();
    // The manager's unique name first: its signals are taken from that
    // connection only, and the registration goes to it. No manager, no
    // owner, and nothing more happens.
    g_dbus_connection_call(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "GetNameOwner", g_variant_new("(s)", kBusName), G_VARIANT_TYPE("(s)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable,
                           reinterpret_cast<GAsyncReadyCallback>(&CSessionManagerClient::OnOwnerFound), this);
    // True only means a bus exists; whether a manager answers shows later through IsRegistered.
    return true;
}

void CSessionManagerClient::OnOwnerFound(GObject* source, GAsyncResult* result, void* self)
{
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
    // Cancelled (the client may be gone) or no session manager.
    if (!reply)
        return;
    auto* client = static_cast<CSessionManagerClient*>(self);
    const char* owner = nullptr;
    // (&s) borrows the string from reply, so it is copied into m_owner before the reply is
    // released.
    g_variant_get(reply, "(&s)", &owner);
    client->m_owner = owner;
    g_variant_unref(reply);

    // Subscribed before registering, so that no signal sent right after the
    // registration is missed; the client path is checked on arrival.
    client->m_subscription = g_dbus_connection_signal_subscribe(
        client->m_connection, client->m_owner.c_str(), kClientInterface, nullptr, nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, reinterpret_cast<GDBusSignalCallback>(&CSessionManagerClient::OnSignal), client,
        nullptr);
    // NO_AUTO_START keeps the bus from starting a manager that is not running; the reply is the
    // client object path.
    g_dbus_connection_call(client->m_connection, client->m_owner.c_str(), kObjectPath, kInterface, "RegisterClient",
                           g_variant_new("(ss)", client->m_appId.c_str(), client->m_startupId.c_str()),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, client->m_cancellable,
                           reinterpret_cast<GAsyncReadyCallback>(&CSessionManagerClient::OnRegistered), client);
}

void CSessionManagerClient::OnRegistered(GObject* source, GAsyncResult* result, void* self)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply)
    {
        // A cancelled call means Forget has already run and the object may be gone, so it is left
        // untouched; any other error resets the client as Forget does.
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        g_error_free(error);
        // A manager that refuses the program leaves it as without one.
        if (!cancelled)
            static_cast<CSessionManagerClient*>(self)->Forget();
        return;
    }
    auto* client = static_cast<CSessionManagerClient*>(self);
    const char* path = nullptr;
    // The borrowed path is copied into m_clientPath before the reply is released.
    g_variant_get(reply, "(&o)", &path);
    client->m_clientPath = path;
    g_variant_unref(reply);
    // IsRegistered turned true just above with m_clientPath, so OnSignal drops every signal that
    // arrived before this point.
    client->m_peer = std::make_shared<SPeer>(client->m_connection, client->m_owner, client->m_clientPath);
}

void CSessionManagerClient::OnSignal(GDBusConnection*, const char*, const char* path, const char*, const char* signal,
                                     GVariant*, void* self)
{
    auto* client = static_cast<CSessionManagerClient*>(self);
    // The subscription matches any object path, so signals for another client of the same manager
    // are dropped here.
    if (!client->IsRegistered() || client->m_clientPath != path)
        return;
    const SHandlers& handlers = client->m_handlers;
    if (g_strcmp0(signal, "QueryEndSession") == 0)
    {
        // A program that cannot ask lets the session end.
        if (handlers.queryEnd)
            handlers.queryEnd(client->MakeResponder());
        else
            client->MakeResponder()(true, std::string());
    }
    else if (g_strcmp0(signal, "EndSession") == 0)
    {
        if (handlers.endSession)
            handlers.endSession(client->MakeResponder());
        else
            client->MakeResponder()(true, std::string());
    }
    else if (g_strcmp0(signal, "CancelEndSession") == 0)
    {
        if (handlers.cancelEnd)
            handlers.cancelEnd();
    }
    else if (g_strcmp0(signal, "Stop") == 0)
    {
        if (handlers.stop)
            handlers.stop();
    }
}

CSessionManagerClient::FRespond CSessionManagerClient::MakeResponder() const
{
    std::weak_ptr<SPeer> weakPeer = m_peer;
    // Shared by every copy of the returned function, so copies handed around still answer only
    // once.
    auto answered = std::make_shared<bool>(false);
    return [weakPeer, answered](bool mayEnd, const std::string& reason)
    {
        // Held for the whole call, which keeps the connection alive even if the client unregisters
        // meanwhile; once the peer is reset the lock fails and nothing is sent.
        std::shared_ptr<SPeer> peer = weakPeer.lock();
        if (!peer || *answered)
            return;
        *answered = true;
        // No reply type and no callback: the answer is sent without waiting for the manager to
        // reply.
        g_dbus_connection_call(peer->connection, peer->owner.c_str(), peer->path.c_str(), kClientInterface,
                               "EndSessionResponse", g_variant_new("(bs)", mayEnd, reason.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
        // The manager may end the process once it has the answer: it leaves now.
        g_dbus_connection_flush_sync(peer->connection, nullptr, nullptr);
    };
}

void CSessionManagerClient::Unregister()
{
    // Only a completed registration is unregistered; one still under way is just cancelled by
    // Forget.
    if (m_peer)
    {
        g_dbus_connection_call(m_connection, m_owner.c_str(), kObjectPath, kInterface, "UnregisterClient",
                               g_variant_new("(o)", m_clientPath.c_str()), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
                               nullptr, nullptr, nullptr);
        g_dbus_connection_flush_sync(m_connection, nullptr, nullptr);
    }
    Forget();
}

void CSessionManagerClient::Forget()
{
    if (m_cancellable)
    {
        // Cancelling makes each pending call's callback see G_IO_ERROR_CANCELLED, which
        // OnOwnerFound and OnRegistered take as a sign to leave the object alone.
        g_cancellable_cancel(m_cancellable);
        g_clear_object(&m_cancellable);
    }
    // Unsubscribed while the connection is still referenced, since it is released only at the end.
    if (m_subscription != 0 && m_connection)
        g_dbus_connection_signal_unsubscribe(m_connection, m_subscription);
    m_subscription = 0;
    // Resetting the peer silences every responder still held, since their weak pointers no longer
    // lock.
    m_peer.reset();
    m_clientPath.clear();
    m_owner.clear();
    g_clear_object(&m_connection);
}
} // namespace ipc
