#pragma once

// The program as a client of the desktop's session manager (GNOME's, on the
// D-Bus session bus), as GTK's own applications are: it registers with its
// application id and the desktop's startup id, and hears the end of the
// session on its client object: QueryEndSession (may it end?),
// EndSession (it ends now), CancelEndSession (the session goes on) and
// Stop (end at once). A query and an end are answered with
// EndSessionResponse, which the handler may give later, once it has asked
// the user. Where no session manager is on the bus, or no bus, nothing
// happens and nothing is reported. Signals arrive on the GUI thread (the
// GLib main loop of wxGTK), from the session manager's connection only.

#include <functional>
#include <memory>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;
typedef struct _GObject GObject;
typedef struct _GAsyncResult GAsyncResult;
typedef struct _GVariant GVariant;

namespace ipc
{
class CSessionManagerClient
{
public:
    static constexpr const char* kBusName = "org.gnome.SessionManager";
    static constexpr const char* kObjectPath = "/org/gnome/SessionManager";
    static constexpr const char* kInterface = "org.gnome.SessionManager";
    static constexpr const char* kClientInterface = "org.gnome.SessionManager.ClientPrivate";

    // Answers a query or an end: whether the program may end (true at an
    // end), and why not. Only the first call counts; calls after the client
    // has unregistered do nothing.
    using FRespond = std::function<void(bool mayEnd, const std::string& reason)>;

    struct SHandlers
    {
        std::function<void(FRespond respond)> queryEnd;
        std::function<void(FRespond respond)> endSession;
        std::function<void()> cancelEnd;
        std::function<void()> stop;
    };

    explicit CSessionManagerClient(SHandlers handlers);
    ~CSessionManagerClient();
    CSessionManagerClient(const CSessionManagerClient&) = delete;
    CSessionManagerClient& operator=(const CSessionManagerClient&) = delete;

    // Starts the registration on connection (the session bus when null)
    // under appId with startupId (see TakeStartupId); it completes in the
    // main loop. False when there is no bus.
    bool Register(const std::string& appId, const std::string& startupId, GDBusConnection* connection = nullptr);
    // Tells the session manager the program leaves; at once, since the
    // program ends after it.
    void Unregister();
    bool IsRegistered() const { return !m_clientPath.empty(); }
    const std::string& ClientPath() const { return m_clientPath; }

    // The startup id the desktop gave this process (DESKTOP_AUTOSTART_ID),
    // removed from the environment so that programs it starts do not
    // register under it.
    static std::string TakeStartupId();

private:
    struct SPeer;

    static void OnOwnerFound(GObject* source, GAsyncResult* result, void* self);
    static void OnRegistered(GObject* source, GAsyncResult* result, void* self);
    static void OnSignal(GDBusConnection*, const char* sender, const char* path, const char* interface,
                         const char* signal, GVariant* parameters, void* self);
    FRespond MakeResponder() const;
    void Forget();

    SHandlers m_handlers;
    GDBusConnection* m_connection = nullptr;
    GCancellable* m_cancellable = nullptr;
    std::string m_appId;
    std::string m_startupId;
    std::string m_owner;
    std::string m_clientPath;
    unsigned m_subscription = 0;
    // What a responder needs to reach the session manager; dropped when the
    // client unregisters, which silences responders still held.
    std::shared_ptr<SPeer> m_peer;
};
} // namespace ipc
