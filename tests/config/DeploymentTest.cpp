// Where the services are: one server, the packaged one or the one the player names, and every
// packaged address a path on it.
#include "config/Deployment.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace config {
namespace {

TEST(Deployment, PackagedAddressesArePathsOnTheServer) {
    struct Case {
        const char* server;
        const char* address;
        const char* packaged;
        const char* served;
    };
    const Case cases[] = {
        {"http://127.0.0.1:9000", "/config?v={0}", "http://127.0.0.1:9000/config?v={0}",
         "http://127.0.0.1:9000/config?v={0}"},
        {"http://127.0.0.1:9000/", "event", "http://127.0.0.1:9000/event", "http://127.0.0.1:9000/event"},
        {"http://127.0.0.1:9000/prefix/", "/event", "http://127.0.0.1:9000/prefix/event",
         "http://127.0.0.1:9000/prefix/event"},
        {"http://127.0.0.1:9000", "/", "http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        // An absolute packaged address is moved onto the server; a served document's is its own.
        {"http://127.0.0.1:1", "https://cash.example.com/v2/", "http://127.0.0.1:1/v2/",
         "https://cash.example.com/v2/"},
        {"http://127.0.0.1:1", "https://cfg.example.com?v={0}", "http://127.0.0.1:1?v={0}",
         "https://cfg.example.com?v={0}"},
        {"http://127.0.0.1:1", "https://cfg.example.com", "http://127.0.0.1:1", "https://cfg.example.com"},
        {"", "/config", "", ""},  // no server: nothing is reached
    };
    for (const Case& c : cases) {
        // A plain Deployment with just its server set is enough; joining addresses needs no
        // engine.
        Deployment deployment;
        deployment.server = c.server;
        EXPECT_EQ(deployment.Packaged(c.address), c.packaged) << c.server << " + " << c.address;
        EXPECT_EQ(deployment.Served(c.address), c.served) << c.server << " + " << c.address;
    }
}

// Two engines share the same assets and differ only in serverUrl, so the different servers come
// from that option alone.
TEST(Deployment, TheNamedServerReplacesThePackagedOne) {
    support::EngineSetup setup;
    engine::EngineOptions options;
    options.assetsDir = setup.assetsDir;
    options.serverUrl = "http://127.0.0.1:4321";
    engine::Engine named(std::move(options));
    named.log().SetEcho(false);
    const Deployment& deployment = Deployment::Get(named);
    EXPECT_EQ(deployment.server, "http://127.0.0.1:4321");
    EXPECT_EQ(deployment.Packaged(deployment.errorReport), "http://127.0.0.1:4321/MusicError");
    // The {0} stays in the result: joining an address does not fill placeholders.
    EXPECT_EQ(deployment.Packaged(deployment.redPacketDocument),
              "http://127.0.0.1:4321/duvo/redpacket/{0}.json");

    // A fresh options object is needed because the first one was moved into its engine.
    engine::EngineOptions packaged;
    packaged.assetsDir = setup.assetsDir;
    engine::Engine plain(std::move(packaged));
    plain.log().SetEcho(false);
    EXPECT_EQ(Deployment::Get(plain).server, "http://127.0.0.1:8787");
    // The server can also be changed on a running engine; a later Get on that engine has to build
    // addresses from the new one.
    Deployment::SetServer(plain, "http://127.0.0.1:5555");
    EXPECT_EQ(Deployment::Get(plain).Packaged("/event"), "http://127.0.0.1:5555/event");
}

}  // namespace
}  // namespace config
