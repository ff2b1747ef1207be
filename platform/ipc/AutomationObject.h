#pragma once

// The program's automation object "Melvora.Document" on the D-Bus session
// bus: property bVisible (a variant; a 16-bit content other than 0 shows the
// main window, 0 hides it) and the methods Quit, Pause and Play (two 16-bit
// integers). The object only forwards; the application decides what each
// call does. Calls arrive on the GUI thread (the GLib main loop of wxGTK).

#include <functional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;
typedef struct _GDBusMethodInvocation GDBusMethodInvocation;
typedef struct _GError GError;

namespace ipc
{
class CAutomationObject
{
public:
    static constexpr const char* kBusName = "Melvora.Document";
    static constexpr const char* kObjectPath = "/Melvora/Document";
    static constexpr const char* kInterface = "Melvora.Document";

    struct SHandlers
    {
        std::function<void(bool visible)> setVisible;
        std::function<void()> quit;
        std::function<void()> pause;
        std::function<void(short, short)> play;
    };

    explicit CAutomationObject(SHandlers handlers);
    ~CAutomationObject();
    CAutomationObject(const CAutomationObject&) = delete;
    CAutomationObject& operator=(const CAutomationObject&) = delete;

    // Puts the object on connection (the session bus when null) and asks for
    // the bus name. False when there is no bus or the object cannot be placed.
    bool Register(GDBusConnection* connection = nullptr);
    void Unregister();
    bool IsRegistered() const { return m_registration != 0; }

    // The last value a client set (a 16-bit 0 until then).
    bool IsVisibleValue() const { return m_visibleValue != 0; }

private:
    static void OnMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, void* self);
    static GVariant* OnGetProperty(GDBusConnection*, const char*, const char*, const char*, const char* property,
                                   GError** error, void* self);
    static int OnSetProperty(GDBusConnection*, const char*, const char*, const char*, const char* property,
                             GVariant* value, GError** error, void* self);

    SHandlers m_handlers;
    GDBusConnection* m_connection = nullptr;
    unsigned m_registration = 0;
    unsigned m_nameOwner = 0;
    GVariant* m_visible = nullptr;
    int m_visibleValue = 0;
};
} // namespace ipc
