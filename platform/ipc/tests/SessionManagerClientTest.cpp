#include "ipc/SessionManagerClient.h"

#include "FakeSessionManager.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MEL_FILE_LOCAL {

namespace
{
using ipc::CSessionManagerClient;

bool HasSessionBus()
{
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
}

// The client as the program uses it: a query is answered later, from the
// main loop, with the answer the test chose.
class SessionManagerClient : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasSessionBus())
            GTEST_SKIP() << "no D-Bus session bus; the ctest entry with dbus-run-session runs this test";
    }

    void StartManager()
    {
        m_manager.emplace();
        ASSERT_TRUE(m_manager->IsConnected());
        ASSERT_TRUE(RunMainLoopUntil([this] { return m_manager->OwnsName(); }));
    }

    void RegisterClient(const std::string& startupId = "startup-7")
    {
        ASSERT_TRUE(m_client.Register("melvora", startupId));
        ASSERT_TRUE(RunMainLoopUntil([this] { return m_client.IsRegistered(); }));
    }

    // Sends signal to the client and runs the loop until the manager has
    // count answers.
    void SendAndAwaitAnswers(const char* signal, size_t count)
    {
        m_manager->Send(m_manager->Clients().back(), signal);
        ASSERT_TRUE(RunMainLoopUntil([&] { return m_manager->Responses().size() >= count; }))
            << signal << " was not answered";
    }

    // Answers the query the client heard last, as the program does once
    // the user has answered.
    void AnswerQuery(bool mayEnd, size_t count)
    {
        ASSERT_TRUE(RunMainLoopUntil([this] { return m_pendingQuery != nullptr; })) << "no query heard";
        std::exchange(m_pendingQuery, nullptr)(mayEnd, mayEnd ? std::string() : "Melvora 2001 asks");
        ASSERT_TRUE(RunMainLoopUntil([&] { return m_manager->Responses().size() >= count; }))
            << "the query was not answered";
    }

    // Leaves and waits until the manager has seen it: whatever the client
    // sent before has reached the manager by then.
    void UnregisterAndAwait()
    {
        m_client.Unregister();
        ASSERT_TRUE(RunMainLoopUntil([this] { return !m_manager->Unregistered().empty(); }));
    }

    std::optional<CFakeSessionManager> m_manager;
    std::vector<std::string> m_heard;
    CSessionManagerClient::FRespond m_pendingQuery;
    CSessionManagerClient m_client{{[this](CSessionManagerClient::FRespond respond)
                                    {
                                        m_heard.push_back("query");
                                        m_pendingQuery = std::move(respond);
                                    },
                                    [this](CSessionManagerClient::FRespond respond)
                                    {
                                        m_heard.push_back("end");
                                        respond(true, std::string());
                                        respond(false, "a second answer is not sent");
                                    },
                                    [this] { m_heard.push_back("cancel"); }, [this] { m_heard.push_back("stop"); }}};
};

// A round trip from connection to the bus: what it sent before has been
// passed on by then.
void AwaitBus(GDBusConnection* connection)
{
    GVariant* reply =
        g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetId", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, nullptr);
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
}

TEST_F(SessionManagerClient, RegistersWithTheAppAndStartupIdAndLeavesOnUnregister)
{
    StartManager();
    RegisterClient();
    ASSERT_EQ(m_manager->Clients().size(), 1u);
    EXPECT_EQ(m_manager->Clients()[0].appId, "melvora");
    EXPECT_EQ(m_manager->Clients()[0].startupId, "startup-7");
    EXPECT_EQ(m_client.ClientPath(), m_manager->Clients()[0].path);

    m_client.Unregister();
    EXPECT_FALSE(m_client.IsRegistered());
    ASSERT_TRUE(RunMainLoopUntil([this] { return !m_manager->Unregistered().empty(); }));
    EXPECT_EQ(m_manager->Unregistered(), (std::vector<std::string>{m_manager->Clients()[0].path}));
}

TEST_F(SessionManagerClient, QueryIsAnsweredAsTheProgramDecides)
{
    StartManager();
    RegisterClient();
    m_manager->Send(m_manager->Clients().back(), "QueryEndSession");
    AnswerQuery(true, 1);
    m_manager->Send(m_manager->Clients().back(), "CancelEndSession");
    ASSERT_TRUE(RunMainLoopUntil([this] { return m_heard.size() == 2; }));
    m_manager->Send(m_manager->Clients().back(), "QueryEndSession");
    AnswerQuery(false, 2);

    const auto& answers = m_manager->Responses();
    EXPECT_TRUE(answers[0].isOk);
    EXPECT_EQ(answers[0].path, m_client.ClientPath());
    EXPECT_FALSE(answers[1].isOk) << "a refused query refuses the log-off";
    EXPECT_EQ(answers[1].reason, "Melvora 2001 asks");
    EXPECT_EQ(m_heard, (std::vector<std::string>{"query", "cancel", "query"}));
}

TEST_F(SessionManagerClient, EndIsAnsweredOnceAndStopEndsWithoutAnswer)
{
    StartManager();
    RegisterClient();
    SendAndAwaitAnswers("EndSession", 1);
    m_manager->Send(m_manager->Clients().back(), "Stop");
    ASSERT_TRUE(RunMainLoopUntil([this] { return m_heard.size() == 2; }));
    UnregisterAndAwait();
    EXPECT_EQ(m_heard, (std::vector<std::string>{"end", "stop"}));
    ASSERT_EQ(m_manager->Responses().size(), 1u) << "one answer to an end, none to a stop";
    EXPECT_TRUE(m_manager->Responses()[0].isOk);
}

TEST_F(SessionManagerClient, SignalsOfOthersAndOfOtherClientsAreIgnored)
{
    StartManager();
    RegisterClient();
    // Another program on the bus sends the manager's signal on the client's
    // path; the manager stops another client.
    CFakeSessionManager impostor;
    ASSERT_TRUE(impostor.IsConnected());
    impostor.Send({"melvora", "", m_client.ClientPath()}, "Stop");
    m_manager->Send({"other", "", "/org/gnome/SessionManager/Client99"}, "Stop");
    // The manager's end comes after both.
    SendAndAwaitAnswers("EndSession", 1);
    EXPECT_EQ(m_heard, (std::vector<std::string>{"end"}));
}

TEST_F(SessionManagerClient, WithoutManagerNothingHappens)
{
    ASSERT_TRUE(m_client.Register("melvora", ""));
    // The bus's answer that nobody owns the name comes before this one.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    ASSERT_NE(bus, nullptr);
    AwaitBus(bus);
    g_object_unref(bus);
    ASSERT_TRUE(RunMainLoopUntil([] { return !g_main_context_pending(nullptr); }));
    EXPECT_FALSE(m_client.IsRegistered());

    // A manager that comes later is not registered with behind the
    // program's back, and leaving sends it nothing: a client registered
    // afterwards on the same connection is all it sees.
    StartManager();
    m_client.Unregister();
    CSessionManagerClient later({});
    ASSERT_TRUE(later.Register("later", ""));
    ASSERT_TRUE(RunMainLoopUntil([&] { return later.IsRegistered(); }));
    ASSERT_EQ(m_manager->Clients().size(), 1u);
    EXPECT_EQ(m_manager->Clients()[0].appId, "later");
    EXPECT_TRUE(m_manager->Unregistered().empty());
}
} // namespace

} // namespace MEL_FILE_LOCAL
