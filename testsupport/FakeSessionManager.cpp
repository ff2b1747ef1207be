/*
 * Acts as a session manager on a bus connection of its own. The constructor connects, registers
 * the manager object and asks for the well-known name. OnMethodCall serves RegisterClient,
 * UnregisterClient and EndSessionResponse, records each one in the member vectors and reports it
 * through Tell. Each registered client gets an object path of its own, and Send emits signals on
 * that path. Name ownership and method calls arrive only while the GLib main loop runs, which
 * RunMainLoopUntil drives.
 */
#include "FakeSessionManager.h"

#include <gio/gio.h>

#include <cstdlib>
#include <thread>

namespace
{
// The method and signal signatures here must match the formats OnMethodCall passes to
// g_variant_get.
const char* const kIntrospection = R"(
<node>
  <interface name='org.gnome.SessionManager'>
    <method name='RegisterClient'>
      <arg type='s' name='app_id' direction='in'/>
      <arg type='s' name='client_startup_id' direction='in'/>
      <arg type='o' name='client_id' direction='out'/>
    </method>
    <method name='UnregisterClient'>
      <arg type='o' name='client_id' direction='in'/>
    </method>
  </interface>
  <interface name='org.gnome.SessionManager.ClientPrivate'>
    <method name='EndSessionResponse'>
      <arg type='b' name='is_ok' direction='in'/>
      <arg type='s' name='reason' direction='in'/>
    </method>
    <signal name='Stop'/>
    <signal name='QueryEndSession'><arg type='u' name='flags'/></signal>
    <signal name='EndSession'><arg type='u' name='flags'/></signal>
    <signal name='CancelEndSession'/>
  </interface>
</node>)";

GDBusNodeInfo* NodeInfo()
{
    // Parsed on the first call and kept for the rest of the process; if parsing fails it stays
    // null, which the constructor checks.
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return info;
}

} // namespace

CFakeSessionManager::CFakeSessionManager()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without a bus address or parsed XML, m_connection stays null, IsConnected is false and the
    // destructor does nothing.
    if (!address || !NodeInfo())
        return;
    // It authenticates as a client and registers as a message bus connection, which gives it a
    // unique name on the bus so that it can own a well-known one.
    m_connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!m_connection)
        return;
    // Only method calls are handled; the property get and set slots are left empty.
    static const GDBusInterfaceVTable vtable = {
        reinterpret_cast<GDBusInterfaceMethodCallFunc>(&CFakeSessionManager::OnMethodCall),
        nullptr,
        nullptr,
        {nullptr}};
    m_managerObject = g_dbus_connection_register_object(
        m_connection, "/org/gnome/SessionManager",
        g_dbus_node_info_lookup_interface(NodeInfo(), "org.gnome.SessionManager"), &vtable, this, nullptr, nullptr);
    // With DO_NOT_QUEUE, a name that someone else already owns is not waited for, so m_bOwnsName
    // stays false; only the acquired callback sets it and reports "owned".
    m_nameOwner = g_bus_own_name_on_connection(
        m_connection, "org.gnome.SessionManager", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const char*, void* self)
        {
            static_cast<CFakeSessionManager*>(self)->m_bOwnsName = true;
            static_cast<CFakeSessionManager*>(self)->Tell("owned");
        },
        nullptr, this, nullptr);
}

CFakeSessionManager::~CFakeSessionManager()
{
    if (!m_connection)
        return;
    // The name is released and every object is unregistered before the connection is closed and
    // released.
    if (m_nameOwner != 0)
        g_bus_unown_name(m_nameOwner);
    for (unsigned object : m_clientObjects)
        g_dbus_connection_unregister_object(m_connection, object);
    if (m_managerObject != 0)
        g_dbus_connection_unregister_object(m_connection, m_managerObject);
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
}

void CFakeSessionManager::Send(const SClient& client, const std::string& signal)
{
    GVariant* parameters = nullptr;
    // Only QueryEndSession and EndSession carry an argument, always flags 0; the other signals go
    // without parameters.
    if (signal == "QueryEndSession" || signal == "EndSession")
        parameters = g_variant_new("(u)", 0u);
    // A null destination broadcasts the signal on the client's path.
    g_dbus_connection_emit_signal(m_connection, nullptr, client.path.c_str(), "org.gnome.SessionManager.ClientPrivate",
                                  signal.c_str(), parameters, nullptr);
    // A round trip to the bus: the signal has been passed on when it
    // returns, before anything another connection sends next.
    GVariant* reply = g_dbus_connection_call_sync(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetId", nullptr, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, nullptr);
    if (reply)
        g_variant_unref(reply);
}

void CFakeSessionManager::OnMethodCall(GDBusConnection* connection, const char*, const char* path, const char*,
                                       const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                       void* self)
{
    auto* manager = static_cast<CFakeSessionManager*>(self);
    if (g_strcmp0(method, "RegisterClient") == 0)
    {
        const char* appId = nullptr;
        const char* startupId = nullptr;
        g_variant_get(parameters, "(&s&s)", &appId, &startupId);
        // Paths are numbered by the count already registered, so the first client is Client1;
        // unregistering leaves m_clients untouched, so numbers are never reused.
        SClient client{appId, startupId,
                       "/org/gnome/SessionManager/Client" + std::to_string(manager->m_clients.size() + 1)};
        static const GDBusInterfaceVTable vtable = {
            reinterpret_cast<GDBusInterfaceMethodCallFunc>(&CFakeSessionManager::OnMethodCall),
            nullptr,
            nullptr,
            {nullptr}};
        // Client objects share the same handler, so an EndSessionResponse arrives in OnMethodCall
        // with the client's path telling which client answered.
        manager->m_clientObjects.push_back(g_dbus_connection_register_object(
            connection, client.path.c_str(),
            g_dbus_node_info_lookup_interface(NodeInfo(), "org.gnome.SessionManager.ClientPrivate"), &vtable, manager,
            nullptr, nullptr));
        manager->m_clients.push_back(client);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", client.path.c_str()));
        manager->Tell("registered " + client.appId + " " + client.startupId);
    }
    else if (g_strcmp0(method, "UnregisterClient") == 0)
    {
        const char* client = nullptr;
        g_variant_get(parameters, "(&o)", &client);
        manager->m_unregistered.push_back(client);
        g_dbus_method_invocation_return_value(invocation, nullptr);
        manager->Tell(std::string("unregistered ") + client);
    }
    else if (g_strcmp0(method, "EndSessionResponse") == 0)
    {
        gboolean isOk = FALSE;
        const char* reason = nullptr;
        g_variant_get(parameters, "(b&s)", &isOk, &reason);
        // Each response is stored with the object path it was called on.
        manager->m_responses.push_back({path, isOk != FALSE, reason});
        g_dbus_method_invocation_return_value(invocation, nullptr);
        manager->Tell(std::string("response ") + (isOk ? "1 " : "0 ") + reason);
    }
}

void CFakeSessionManager::Tell(const std::string& what)
{
    if (onEvent)
        onEvent(what);
}

bool RunMainLoopUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // When no event source was ready, it sleeps 5 ms instead of spinning; done is checked
        // before the deadline, so a condition that is already true returns true.
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
