/*
 * Tests CMisc::ReadFileFromURL against a loopback HTTP server that plays back one scripted answer,
 * and also checks ProxyWithPort and CMisc::ConvertToHTTP. The fixture clears the proxy environment
 * variables and holds a fresh fake app-services object for each test. Its Read helper starts a
 * server, pre-fills the text, makes one read and can return the raw request heads the server saw.
 * The cases cover how lines are appended, how bodies are decoded, which headers are sent, which
 * answers count as failures, proxy routing and the optional error box.
 */
#include "ExpectMessageBox.h"
#include "HttpRead.h"
#include "Misc.h"

#include "FakeAppServices.h"
#include "LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdlib>

namespace MEL_FILE_LOCAL {

namespace
{
using SAnswer = CLoopbackHttpServer::SAnswer;

// Each TEST_F gets its own instance, so the environment cleanup and m_app settings never leak
// between tests.
class WebAccessTest : public testing::Test
{
protected:
    WebAccessTest()
    {
        // The system's proxy settings must not send loopback requests elsewhere.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }

    // Reads /version.txt from a server giving answer; the text starts as "kept\r\n".
    int Read(const SAnswer& answer, wxString& text, std::vector<std::string>* requests = nullptr)
    {
        CLoopbackHttpServer server({answer});
        EXPECT_TRUE(server.IsListening());
        // The read must append to this text, and leave it as it is when the read fails, so every
        // check can see both.
        text = "kept\r\n";
        // The last argument false keeps any error box away, so these reads never block on a
        // dialog.
        int result = CMisc::ReadFileFromURL(server.Address(), "/version.txt", text, false);
        if (requests)
            *requests = server.Requests();
        return result;
    }

    // The proxy test sets its proxyMode and proxy fields to send the read through a second
    // loopback server.
    CFakeAppServices m_app;
};
} // namespace

TEST_F(WebAccessTest, AppendsEveryLineWithCrLf)
{
    // Each pair is a body and the whole expected text. Every line, including a last one without a
    // terminator, gains CRLF, and an existing CRLF is not doubled. An empty body adds nothing and
    // empty lines are kept, so "\n\nx" adds two empty lines and then "x".
    const std::pair<std::string, const char*> bodies[] = {
        {"1.0.2\nhttp://example.org", "kept\r\n1.0.2\r\nhttp://example.org\r\n"},
        {"one\r\ntwo\r\n", "kept\r\none\r\ntwo\r\n"},
        {"", "kept\r\n"},
        {"\n\nx", "kept\r\n\r\n\r\nx\r\n"},
    };
    for (const auto& [body, expected] : bodies)
    {
        SAnswer answer;
        answer.body = body;
        wxString text;
        EXPECT_EQ(Read(answer, text), 1) << body;
        EXPECT_EQ(text, expected);
    }
}

TEST_F(WebAccessTest, DecodesUtf8AndWindows1252)
{
    SAnswer answer;
    // The same word is sent first as UTF-8 and then as single-byte Windows-1252, and both must
    // decode alike. The "e" is a separate literal because "\x9Fe" would be read as one hex escape.
    answer.body = "Gr\xC3\xBC\xC3\x9F"
                  "e";
    wxString text;
    ASSERT_EQ(Read(answer, text), 1);
    EXPECT_EQ(text, "kept\r\n" + wxString::FromUTF8("Grüße") + "\r\n");
    answer.body = "Gr\xFC\xDF"
                  "e";
    ASSERT_EQ(Read(answer, text), 1);
    EXPECT_EQ(text, "kept\r\n" + wxString::FromUTF8("Grüße") + "\r\n");
    // Takes UTF-8's form but lies above U+10FFFF: Windows-1252, not an empty text.
    answer.body = "A\xF4\xB3\xBA\xB1";
    ASSERT_EQ(Read(answer, text), 1);
    EXPECT_EQ(text, wxString(L"kept\r\nA\u00F4\u00B3\u00BA\u00B1\r\n"));
}

TEST_F(WebAccessTest, SendsTheRequestHeaders)
{
    SAnswer answer;
    answer.body = "x";
    wxString text;
    std::vector<std::string> requests;
    ASSERT_EQ(Read(answer, text, &requests), 1);
    ASSERT_EQ(requests.size(), 1u);
    // Appending CRLF lets the search for "\r\n" + header + "\r\n" also match the last header line.
    const std::string head = requests[0] + "\r\n";
    // rfind with position 0 is a starts-with test on the request line.
    EXPECT_EQ(head.rfind("GET /version.txt HTTP/1.1\r\n", 0), 0u) << head;
    for (const char* header :
         {"Accept: text/*", "User-Agent: Melvora_2001", "Cache-Control: no-cache", "Pragma: no-cache"})
        EXPECT_NE(head.find(std::string("\r\n") + header + "\r\n"), std::string::npos) << header;
}

TEST_F(WebAccessTest, OnlyACompleteSuccessCounts)
{
    SAnswer notFound;
    notFound.status = 404;
    notFound.reason = "Not Found";
    notFound.body = "<html>no such file</html>";
    SAnswer cut;
    cut.body = "line one\nline two\n";
    cut.cutAfter = 5;
    SAnswer redirect;
    redirect.status = 302;
    redirect.reason = "Found";
    redirect.headers = {"Location: /elsewhere.txt"};
    redirect.body = "moved";
    // A 404 with a body, an answer cut off early and a 302 all return 0 and leave the pre-filled
    // text untouched.
    for (const SAnswer& answer : {notFound, cut, redirect})
    {
        SCOPED_TRACE(answer.status);
        wxString text;
        std::vector<std::string> requests;
        EXPECT_EQ(Read(answer, text, &requests), 0);
        EXPECT_EQ(text, "kept\r\n");
        EXPECT_EQ(requests.size(), 1u); // a redirection is not followed
    }
}

TEST_F(WebAccessTest, UsesTheNamedProxyInMode1)
{
    SAnswer answer;
    answer.body = "through the proxy";
    CLoopbackHttpServer proxy({answer});
    m_app.proxyMode = 1;
    m_app.proxy = proxy.Address();
    wxString text;
    // The host name sits under the reserved .invalid domain and cannot resolve, so success shows
    // the request went to the proxy. The proxy must get the absolute URL in its request line.
    ASSERT_EQ(CMisc::ReadFileFromURL("update.example.invalid", "/announce.txt", text, false), 1);
    EXPECT_EQ(text, "through the proxy\r\n");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].rfind("GET http://update.example.invalid/announce.txt HTTP/1.1\r\n", 0), 0u);
}

TEST_F(WebAccessTest, ShowsTheErrorOnlyWhenAsked)
{
    int port = 0;
    {
        CLoopbackHttpServer closed({}); // its port is free again afterwards
        port = closed.Port();
    }
    wxString server = wxString::Format("127.0.0.1:%d", port);
    wxString text = "kept";
    wxString message;
    // Optional() lets the check pass whether a box appears or not; message stays empty only if
    // none was shown.
    wxTEST_DIALOG(EXPECT_EQ(CMisc::ReadFileFromURL(server, "/version.txt", text, false), 0),
                  CExpectMessageBox(&message).Optional());
    EXPECT_TRUE(message.empty());
    // With the last argument true a box must appear, and its text must be non-empty and at most
    // 255 characters long.
    wxTEST_DIALOG(EXPECT_EQ(CMisc::ReadFileFromURL(server, "/version.txt", text, true), 0),
                  CExpectMessageBox(&message));
    EXPECT_FALSE(message.empty());
    EXPECT_LE(message.length(), 255u);
    // Neither failed read touched the text.
    EXPECT_EQ(text, "kept");
}

TEST(WebAccess, AProxyWithoutPortGetsTheDefaultPort)
{
    // A port of 0, a missing or empty port, or 99999 is replaced by 8080, while a usable port
    // stays. A bracketed IPv6 host keeps its inner colons, and an empty entry stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"proxy.example:3128", "proxy.example:3128"},
        {"proxy.example:0", "proxy.example:8080"}, // what an empty port field stores
        {"proxy.example", "proxy.example:8080"},
        {"proxy.example:", "proxy.example:8080"},
        {"proxy.example:99999", "proxy.example:8080"},
        {"http://proxy.example", "http://proxy.example:8080"},
        {"[::1]", "[::1]:8080"},
        {"[::1]:3128", "[::1]:3128"},
        {"", ""},
    };
    for (const auto& [stored, used] : cases)
        EXPECT_EQ(ProxyWithPort(stored), used) << stored;
}

TEST(WebAccess, ConvertToHTTP)
{
    // %, space, &, = , + and # become %XX with uppercase hex digits, while letters and digits pass
    // through.
    EXPECT_EQ(CMisc::ConvertToHTTP("50% off & more"), "50%25%20off%20%26%20more");
    EXPECT_EQ(CMisc::ConvertToHTTP("a=1+2#x"), "a%3D1%2B2%23x");
}

}  // namespace MEL_FILE_LOCAL
