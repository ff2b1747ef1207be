#pragma once

// Hands a catalog file from a second start of the program to the instance
// that already runs (what the shell's open command does through the running
// instance): a wx IPC server on a Unix socket in the user's private runtime
// folder, and the client call of the second start.

#include <wx/string.h>

#include <functional>
#include <memory>

namespace ipc
{
// The socket of the running instance; empty when no private folder exists.
wxString DocumentSocketPath();

class CDocumentServer
{
public:
    // Called on the GUI thread for each file handed over; true when the file
    // was taken (the handler may open it later).
    using OpenHandler = std::function<bool(const wxString& path)>;

    explicit CDocumentServer(OpenHandler handler);
    ~CDocumentServer();
    CDocumentServer(const CDocumentServer&) = delete;
    CDocumentServer& operator=(const CDocumentServer&) = delete;

    // Listens on socketPath. False when another instance already answers
    // there (its socket is left alone) or the socket cannot be made.
    bool Start(const wxString& socketPath);
    void Stop();
    bool IsRunning() const { return m_server != nullptr; }

private:
    class CServer;
    std::unique_ptr<CServer> m_server;
    OpenHandler m_handler;
};

// Asks the instance listening on socketPath to open path; true when it took
// the file. False when no instance answers.
bool SendOpenDocument(const wxString& socketPath, const wxString& path);
} // namespace ipc
