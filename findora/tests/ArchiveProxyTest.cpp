#include "ArchiveProxy.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace MEL_FILE_LOCAL {

namespace
{
// Sets the proxy variables for one test and restores them after.
class CProxyEnvironment
{
public:
    CProxyEnvironment(const char* proxy, const char* noProxy)
    {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
        {
            const char* value = std::getenv(name);
            m_saved.push_back({name, value ? std::string(value) : std::string(), value != nullptr});
            unsetenv(name);
        }
        if (proxy)
            setenv("http_proxy", proxy, 1);
        if (noProxy)
            setenv("no_proxy", noProxy, 1);
    }
    ~CProxyEnvironment()
    {
        for (const auto& [name, value, set] : m_saved)
            set ? setenv(name.c_str(), value.c_str(), 1) : unsetenv(name.c_str());
    }

private:
    struct SSaved
    {
        std::string name, value;
        bool set;
    };
    std::vector<SSaved> m_saved;
};
} // namespace

TEST(ArchiveProxyTest, ProxyTextSplitsAtItsLastColon)
{
    struct SCase
    {
        const char* text;
        const char* host;
        int port;
    } cases[] = {
        {"proxy.example:8080", "proxy.example", 8080},
        {"proxy.example", "proxy.example", 0},
        {"proxy.example:0", "proxy.example", 0}, // what the proxy dialog stores for an empty port
        {":0", "", 0},
        {"proxy.example:99999", "proxy.example", 0},
        {"proxy.example:http", "proxy.example", 0},
    };
    for (const SCase& c : cases)
    {
        SProxyAddress address = ParseProxyText(c.text);
        EXPECT_EQ(c.host, address.host) << c.text;
        EXPECT_EQ(c.port, address.port) << c.text;
    }
}

TEST(ArchiveProxyTest, ModeOneUsesTheClientsProxyEvenWhenTheSystemHasOne)
{
    CProxyEnvironment env("http://system.example:3128/", nullptr);
    SProxyAddress own = ProxyForRequest(1, "own.example:8081", "archive.example");
    EXPECT_EQ("own.example", own.host);
    EXPECT_EQ(8081, own.port);
}

TEST(ArchiveProxyTest, ModeZeroFollowsTheSystemSetting)
{
    {
        CProxyEnvironment env("http://user:secret@system.example:3128/", "localhost,.intern.example");
        SProxyAddress system = ProxyForRequest(0, "own.example:8081", "archive.example");
        EXPECT_EQ("system.example", system.host);
        EXPECT_EQ(3128, system.port);
        EXPECT_TRUE(ProxyForRequest(0, "", "cddb.intern.example").host.empty());
        EXPECT_TRUE(ProxyForRequest(0, "", "LOCALHOST").host.empty());
    }
    CProxyEnvironment none(nullptr, nullptr);
    EXPECT_TRUE(ProxyForRequest(0, "own.example:8081", "archive.example").host.empty());
}

}  // namespace MEL_FILE_LOCAL
