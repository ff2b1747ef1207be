/*
 * Hands a document path from a new instance to one already running over a local socket through wx
 * IPC. CDocumentServer listens at the socket; each accepted connection on the agreed topic keeps a
 * copy of the open handler and answers a request "open:<path>" with "1" when the handler took the
 * path and "0" otherwise. SendOpenDocument is the client side: it connects, sends one request and
 * returns true only on "1". Start refuses a socket where another instance still answers.
 */
#include "ipc/DocumentChannel.h"

#include "ipc/RuntimeDir.h"

#include <wx/filename.h>
#include <wx/ipc.h>

namespace ipc
{
namespace
{
const wxString kTopic = "Melvora.Document";
const wxString kOpenPrefix = "open:";
const wxString kAccepted = "1";
const wxString kRefused = "0";

class CClient : public wxClient
{
};
} // namespace

class CDocumentServer::CServer : public wxServer
{
public:
    explicit CServer(CDocumentServer& owner) : m_owner(owner) {}
    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;

private:
    CDocumentServer& m_owner;
    friend class CServerConnection;
};

namespace
{
class CServerConnection : public wxConnection
{
public:
    // The handler is copied per connection at accept time.
    explicit CServerConnection(const CDocumentServer::OpenHandler& handler) : m_handler(handler) {}

    const void* OnRequest(const wxString& topic, const wxString& item, size_t* size, wxIPCFormat format) override
    {
        (void)format;
        bool taken = false;
        if (topic == kTopic && item.StartsWith(kOpenPrefix) && m_handler)
        {
            wxString path = item.Mid(kOpenPrefix.length());
            taken = !path.empty() && m_handler(path);
        }
        // The reply lives in members because the returned pointer must stay valid after OnRequest
        // returns.
        m_reply = taken ? kAccepted : kRefused;
        m_replyBytes = m_reply.utf8_str();
        *size = m_replyBytes.length() + 1;
        return m_replyBytes.data();
    }

private:
    CDocumentServer::OpenHandler m_handler;
    wxString m_reply;
    wxCharBuffer m_replyBytes;
};
} // namespace

wxConnectionBase* CDocumentServer::CServer::OnAcceptConnection(const wxString& topic)
{
    // Returning null refuses connections on any other topic.
    if (topic != kTopic)
        return nullptr;
    return new CServerConnection(m_owner.m_handler);
}

wxString DocumentSocketPath()
{
    wxString dir = PrivateRuntimeDir();
    // With no private runtime folder the path is empty, and both Start and SendOpenDocument then
    // return false.
    return dir.empty() ? wxString() : dir + "/documents.sock";
}

CDocumentServer::CDocumentServer(OpenHandler handler) : m_handler(std::move(handler))
{
}

CDocumentServer::~CDocumentServer()
{
    Stop();
}

bool CDocumentServer::Start(const wxString& socketPath)
{
    Stop();
    if (socketPath.empty() || !EnsurePrivateDir(wxFileName(socketPath).GetPath()))
        return false;
    // wx removes an existing socket file before it listens; that must not
    // cut off an instance that still serves there.
    if (wxFileName::Exists(socketPath))
    {
        CClient probe;
        std::unique_ptr<wxConnectionBase> connection(probe.MakeConnection("localhost", socketPath, kTopic));
        // A successful probe means a live instance serves this socket, so this one does not take
        // it over.
        if (connection)
        {
            connection->Disconnect();
            return false;
        }
    }
    auto server = std::make_unique<CServer>(*this);
    if (!server->Create(socketPath))
        return false;
    m_server = std::move(server);
    return true;
}

void CDocumentServer::Stop()
{
    m_server.reset();
}

bool SendOpenDocument(const wxString& socketPath, const wxString& path)
{
    if (socketPath.empty() || path.empty() || !wxFileName::Exists(socketPath))
        return false;
    CClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection("localhost", socketPath, kTopic));
    if (!connection)
        return false;
    size_t size = 0;
    const void* reply = connection->Request(kOpenPrefix + path, &size);
    // A missing, empty or "0" reply all count as not taken.
    bool taken = reply && size > 0 && wxString::FromUTF8(static_cast<const char*>(reply)) == kAccepted;
    connection->Disconnect();
    return taken;
}
} // namespace ipc
