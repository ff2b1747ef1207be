/*
 * Publishes one object on the D-Bus session bus and passes incoming calls and property writes to
 * the handler functions given at construction. Register parses the introspection XML once, takes
 * or opens a connection, places the object at kObjectPath and asks for kBusName; Unregister undoes
 * those steps, and Register calls it first. The three static callbacks get the instance through
 * the user-data pointer passed at registration. The object owns one reference to the last bVisible
 * variant, replaced on each accepted write.
 */
#include "ipc/AutomationObject.h"

#include <gio/gio.h>

#include <optional>

namespace ipc
{
namespace
{
const char* const kIntrospection = R"(
<node>
  <interface name='Melvora.Document'>
    <property name='bVisible' type='v' access='readwrite'/>
    <method name='Play'>
      <arg type='n' name='first' direction='in'/>
      <arg type='n' name='second' direction='in'/>
    </method>
    <method name='Quit'/>
    <method name='Pause'/>
  </interface>
</node>)";

// The 16-bit content of a numeric or boolean value; none for other types.
std::optional<int> SixteenBitContent(GVariant* value)
{
    // Booleans map to 1 or 0, so a client may write true or false.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
        return g_variant_get_boolean(value) ? 1 : 0;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BYTE))
        return g_variant_get_byte(value);
    // Casting through unsigned short keeps the bit pattern: an int16 of -1 becomes 65535, which is
    // non-zero and so shows the window.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT16))
        return static_cast<unsigned short>(g_variant_get_int16(value));
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT16))
        return g_variant_get_uint16(value);
    // Wider integers keep only their low 16 bits: 65537 gives 1 and shows, while 65536 gives 0 and
    // hides.
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
        return static_cast<int>(static_cast<guint32>(g_variant_get_int32(value)) & 0xFFFFu);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
        return static_cast<int>(g_variant_get_uint32(value) & 0xFFFFu);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT64))
        return static_cast<int>(static_cast<guint64>(g_variant_get_int64(value)) & 0xFFFFu);
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT64))
        return static_cast<int>(g_variant_get_uint64(value) & 0xFFFFu);
    return std::nullopt;
}

// The parsed node info is cached in a static; when the XML fails to parse it stays null and every
// Register returns false.
GDBusNodeInfo* NodeInfo()
{
    static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    return info;
}
} // namespace

CAutomationObject::CAutomationObject(SHandlers handlers) : m_handlers(std::move(handlers))
{
    // ref_sink turns the floating int16 0 into an owned reference, which the destructor or
    // OnSetProperty releases.
    m_visible = g_variant_ref_sink(g_variant_new_int16(0));
}

CAutomationObject::~CAutomationObject()
{
    Unregister();
    g_variant_unref(m_visible);
}

bool CAutomationObject::Register(GDBusConnection* connection)
{
    // Dropping any earlier registration first means a second Register does not leave the old
    // object and name behind.
    Unregister();
    if (!NodeInfo())
        return false;
    // A given connection gets its own reference, so Unregister can clear m_connection the same way
    // whether it came from the caller or from g_bus_get_sync.
    if (connection)
        m_connection = G_DBUS_CONNECTION(g_object_ref(connection));
    else
        m_connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!m_connection)
        return false;

    static const GDBusInterfaceVTable vtable = {
        reinterpret_cast<GDBusInterfaceMethodCallFunc>(&CAutomationObject::OnMethodCall),
        reinterpret_cast<GDBusInterfaceGetPropertyFunc>(&CAutomationObject::OnGetProperty),
        reinterpret_cast<GDBusInterfaceSetPropertyFunc>(&CAutomationObject::OnSetProperty),
        {nullptr}};
    m_registration = g_dbus_connection_register_object(m_connection, kObjectPath,
                                                       g_dbus_node_info_lookup_interface(NodeInfo(), kInterface),
                                                       &vtable, this, nullptr, nullptr);
    // A registration id of 0 means failure; the connection is released so nothing stays half
    // registered.
    if (m_registration == 0)
    {
        g_clear_object(&m_connection);
        return false;
    }
    // A second instance does not get the name; the first keeps answering.
    m_nameOwner = g_bus_own_name_on_connection(m_connection, kBusName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, nullptr,
                                               nullptr, nullptr, nullptr);
    // Success does not depend on getting the name: the object stays reachable on the connection's
    // unique name.
    return true;
}

void CAutomationObject::Unregister()
{
    if (m_nameOwner != 0)
        g_bus_unown_name(m_nameOwner);
    if (m_registration != 0 && m_connection)
        g_dbus_connection_unregister_object(m_connection, m_registration);
    // Zeroing both ids makes a later Unregister, such as the destructor's, do nothing.
    m_nameOwner = 0;
    m_registration = 0;
    g_clear_object(&m_connection);
}

void CAutomationObject::OnMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                     GVariant* parameters, GDBusMethodInvocation* invocation, void* self)
{
    auto* object = static_cast<CAutomationObject*>(self);
    const SHandlers& handlers = object->m_handlers;
    // Answer first: Quit ends the program, and the caller should not wait
    // for a reply that never comes.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (g_strcmp0(method, "Quit") == 0)
    {
        if (handlers.quit)
            handlers.quit();
    }
    else if (g_strcmp0(method, "Pause") == 0)
    {
        if (handlers.pause)
            handlers.pause();
    }
    else if (g_strcmp0(method, "Play") == 0)
    {
        gint16 first = 0;
        gint16 second = 0;
        // The signature "(nn)" reads the two int16 arguments declared for Play.
        g_variant_get(parameters, "(nn)", &first, &second);
        if (handlers.play)
            handlers.play(first, second);
    }
}

GVariant* CAutomationObject::OnGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                           const char* property, GError** error, void* self)
{
    auto* object = static_cast<CAutomationObject*>(self);
    if (g_strcmp0(property, "bVisible") != 0)
    {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
        return nullptr;
    }
    // The property's declared type is 'v', so the stored value is wrapped once more; the object
    // keeps its own reference.
    return g_variant_new_variant(object->m_visible);
}

int CAutomationObject::OnSetProperty(GDBusConnection* connection, const char*, const char*, const char*,
                                     const char* property, GVariant* value, GError** error, void* self)
{
    auto* object = static_cast<CAutomationObject*>(self);
    if (g_strcmp0(property, "bVisible") != 0)
    {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
        return FALSE;
    }
    // The incoming value is a variant holding the client's variant; unwrapping gives a new
    // reference that this function now owns.
    GVariant* inner = g_variant_get_variant(value);
    std::optional<int> content = SixteenBitContent(inner);
    if (!content)
    {
        g_variant_unref(inner);
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "bVisible takes a number or a boolean");
        return FALSE;
    }
    // The old value is released and the unwrapped one takes its place, so exactly one reference is
    // held.
    g_variant_unref(object->m_visible);
    object->m_visible = inner;
    object->m_visibleValue = *content;

    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE_ARRAY);
    g_variant_builder_add(&changed, "{sv}", "bVisible", g_variant_new_variant(inner));
    // A null destination sends PropertiesChanged to every listener; the nullptr for "as" gives an
    // empty list of invalidated properties.
    g_dbus_connection_emit_signal(connection, nullptr, kObjectPath, "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged", g_variant_new("(sa{sv}as)", kInterface, &changed, nullptr),
                                  nullptr);
    // The handler runs after the stored value and the signal, so it sees the new state; any
    // non-zero content means visible.
    if (object->m_handlers.setVisible)
        object->m_handlers.setVisible(*content != 0);
    return TRUE;
}
} // namespace ipc
