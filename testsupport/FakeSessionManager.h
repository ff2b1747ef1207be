#pragma once

// A desktop session manager of the test's own, on the session bus of
// `dbus-run-session`: it takes GNOME's name on a connection of its own,
// registers clients, sends them the end of the session and keeps what they
// answered. Everything happens in the GLib main loop of the thread that
// made it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

class CFakeSessionManager
{
public:
    struct SClient
    {
        std::string appId;
        std::string startupId;
        std::string path;
    };
    struct SResponse
    {
        std::string path;
        bool isOk = false;
        std::string reason;
    };

    // Connects to the bus of DBUS_SESSION_BUS_ADDRESS and asks for the name.
    CFakeSessionManager();
    ~CFakeSessionManager();
    CFakeSessionManager(const CFakeSessionManager&) = delete;
    CFakeSessionManager& operator=(const CFakeSessionManager&) = delete;

    bool IsConnected() const { return m_connection != nullptr; }
    bool OwnsName() const { return m_bOwnsName; }

    // QueryEndSession, EndSession (both with no flags), CancelEndSession or
    // Stop on the client's object; passed on by the bus when it returns.
    void Send(const SClient& client, const std::string& signal);

    const std::vector<SClient>& Clients() const { return m_clients; }
    const std::vector<std::string>& Unregistered() const { return m_unregistered; }
    const std::vector<SResponse>& Responses() const { return m_responses; }

    // Called after each registration, answer and unregistration.
    std::function<void(const std::string& what)> onEvent;

private:
    static void OnMethodCall(GDBusConnection*, const char* sender, const char* path, const char* interface,
                             const char* method, struct _GVariant* parameters,
                             struct _GDBusMethodInvocation* invocation, void* self);
    void Tell(const std::string& what);

    GDBusConnection* m_connection = nullptr;
    unsigned m_managerObject = 0;
    std::vector<unsigned> m_clientObjects;
    unsigned m_nameOwner = 0;
    bool m_bOwnsName = false;
    std::vector<SClient> m_clients;
    std::vector<std::string> m_unregistered;
    std::vector<SResponse> m_responses;
};

// Runs the thread's GLib main loop until done answers true or the limit has
// passed; whether done.
bool RunMainLoopUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60));
