/*
 * Drives an automation object on the D-Bus session bus from outside. The fixture registers a
 * CAutomationObject whose handlers record what reaches them, then waits until the bus shows its
 * name owned. A CAutomationClient on a separate connection calls the object's methods and its
 * bVisible property. The tests compare the recorded calls and visibility values with what was
 * sent, and check that an unknown method or a wrong property type comes back as an error. Without
 * a session bus every test is skipped.
 */
#include "ipc/AutomationObject.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
// A client on a connection of its own, as another program would be.
class CAutomationClient
{
public:
    CAutomationClient()
    {
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!address)
            return;
        // A private connection rather than the shared one from g_bus_get_sync, so the calls travel
        // through the bus from a unique name of their own; with no address m_connection stays null
        // and IsConnected reports false.
        m_connection = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
    }
    ~CAutomationClient() { g_clear_object(&m_connection); }
    bool IsConnected() const { return m_connection != nullptr; }

    // Calls a method and runs the main loop (where the object answers) until
    // the reply comes; the error text, empty on success.
    std::string Call(const char* interface, const char* method, GVariant* parameters, GVariant** reply = nullptr)
    {
        struct SResult
        {
            bool done = false;
            GVariant* value = nullptr;
            std::string error;
        } result;
        // Asynchronous because the object answers in this process's main loop, which the loop
        // below keeps running until the callback sets done; result can live on the stack only
        // because the function waits for that callback. The timeout is 60000 ms.
        g_dbus_connection_call(
            m_connection, ipc::CAutomationObject::kBusName, ipc::CAutomationObject::kObjectPath, interface, method,
            parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 60000, nullptr,
            [](GObject* source, GAsyncResult* async, gpointer data)
            {
                auto* out = static_cast<SResult*>(data);
                GError* error = nullptr;
                out->value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), async, &error);
                if (error)
                {
                    out->error = error->message;
                    g_error_free(error);
                }
                out->done = true;
            },
            &result);
        while (!result.done)
            g_main_context_iteration(nullptr, TRUE);
        // When reply is given the caller owns the returned variant, which is null on error;
        // otherwise it is released here.
        if (reply)
            *reply = result.value;
        else if (result.value)
            g_variant_unref(result.value);
        return result.error;
    }

    std::string SetVisible(GVariant* value)
    {
        return Call(
            "org.freedesktop.DBus.Properties", "Set",
            g_variant_new("(ssv)", ipc::CAutomationObject::kInterface, "bVisible", g_variant_new_variant(value)));
    }

private:
    GDBusConnection* m_connection = nullptr;
};

class AutomationObject : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session bus; the ctest entry with dbus-run-session runs this test";
        ASSERT_TRUE(m_object.Register());
        ASSERT_TRUE(m_client.IsConnected());
        // Wait until the bus has given the object its name; generous, as a
        // loaded machine running tests in parallel can be slow to answer.
        for (int i = 0; i < 3000 && !NameOwned(); ++i)
        {
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(10000);
        }
        ASSERT_TRUE(NameOwned());
    }

    bool NameOwned()
    {
        // A synchronous call on the shared session connection with a 1000 ms timeout; a failed
        // call counts as not owned.
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        GVariant* reply =
            g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                        "NameHasOwner", g_variant_new("(s)", ipc::CAutomationObject::kBusName), nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
        g_object_unref(bus);
        gboolean owned = FALSE;
        if (reply)
        {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        return owned;
    }

    // Declared before m_object, so they are built before the handlers that write to them and are
    // destroyed only after the object.
    std::vector<std::string> m_calls;
    std::vector<bool> m_visible;
    // Each handler records what reached it; Play writes its two numbers as text, so the arguments
    // (3, -4) become "Play 3 -4".
    ipc::CAutomationObject m_object{{[this](bool visible) { m_visible.push_back(visible); },
                                     [this] { m_calls.push_back("Quit"); }, [this] { m_calls.push_back("Pause"); },
                                     [this](short a, short b)
                                     { m_calls.push_back("Play " + std::to_string(a) + " " + std::to_string(b)); }}};
    CAutomationClient m_client;
};

TEST_F(AutomationObject, MethodsReachTheApplication)
{
    const char* interface = ipc::CAutomationObject::kInterface;
    EXPECT_EQ(m_client.Call(interface, "Pause", nullptr), "");
    // (nn) packs two int16 values, matching Play's two short arguments.
    EXPECT_EQ(m_client.Call(interface, "Play", g_variant_new("(nn)", 3, -4)), "");
    EXPECT_EQ(m_client.Call(interface, "Quit", nullptr), "");
    EXPECT_EQ(m_calls, (std::vector<std::string>{"Pause", "Play 3 -4", "Quit"}));
    // Stop is not a method of the interface, so the call comes back with an error text.
    EXPECT_NE(m_client.Call(interface, "Stop", nullptr), "") << "no such method";
}

TEST_F(AutomationObject, VisibleFollowsTheSixteenBitContent)
{
    EXPECT_EQ(m_client.SetVisible(g_variant_new_int16(1)), "");
    // 0x10000 has zero in its low 16 bits, so it records false.
    EXPECT_EQ(m_client.SetVisible(g_variant_new_int32(0x10000)), "") << "only the low 16 bits count";
    EXPECT_EQ(m_client.SetVisible(g_variant_new_boolean(TRUE)), "");
    // The rejected text calls no handler, so four calls record three values.
    EXPECT_NE(m_client.SetVisible(g_variant_new_string("yes")), "") << "a text is no visibility";
    EXPECT_EQ(m_visible, (std::vector<bool>{true, false, true}));

    GVariant* reply = nullptr;
    ASSERT_EQ(m_client.Call("org.freedesktop.DBus.Properties", "Get",
                            g_variant_new("(ss)", ipc::CAutomationObject::kInterface, "bVisible"), &reply),
              "");
    GVariant* outer = nullptr;
    // The reply is (v) and its content is itself a variant, so it is unwrapped twice before
    // checking for a boolean.
    g_variant_get(reply, "(v)", &outer);
    GVariant* inner = g_variant_get_variant(outer);
    EXPECT_TRUE(g_variant_is_of_type(inner, G_VARIANT_TYPE_BOOLEAN));
    g_variant_unref(inner);
    g_variant_unref(outer);
    g_variant_unref(reply);
}
} // namespace

}  // namespace MEL_FILE_LOCAL
