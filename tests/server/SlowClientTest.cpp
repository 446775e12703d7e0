// Slow and idle clients cannot starve the server: hundreds of connections dripping their headers
// and hundreds sending nothing are held without a thread each while a game logs in, until their
// deadlines drop them; one address cannot take more than its share of connections.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "support/RawConnection.h"

namespace server {
namespace {

using harness::GameClient;
using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;
using Clock = std::chrono::steady_clock;
using support::RawConnection;

constexpr int kDripping = 500;
constexpr int kIdle = 500;
constexpr int kLogins = 200;
/// The slow connections come from this many loopback addresses, so no address reaches its cap.
constexpr int kSlowAddresses = 40;

TEST(SlowClientTest, DrippingAndIdleConnectionsDoNotHoldUpLogins) {
    RaiseOpenFileLimit();
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    // Deadlines longer than the test: every slow connection is still held when the logins end.
    settings.http.headerTimeout = std::chrono::seconds(60);
    settings.http.idleTimeout = std::chrono::seconds(60);
    RunningServer server(settings);

    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < kDripping + kIdle; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port(), 2 + i % kSlowAddresses));
        ASSERT_TRUE(slow.back()->connected()) << "connection " << i;
    }
    for (int i = 0; i < kDripping; ++i) {
        ASSERT_TRUE(slow[static_cast<std::size_t>(i)]->Send("POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    std::atomic<bool> done{false};
    std::thread drip([&] {
        while (!done) {
            for (int i = 0; i < kDripping; ++i) {
                slow[static_cast<std::size_t>(i)]->Send("x");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    });

    std::vector<double> seconds;
    for (int i = 0; i < kLogins; ++i) {
        GameClient game(server, "udid-patient-" + std::to_string(i));
        const auto start = Clock::now();
        const httplib::Result answer = game.Post("login", R"({"device":"android"})");
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        ASSERT_TRUE(answer) << "login " << i << " got no answer";
        EXPECT_EQ(answer->status, 200);
    }
    done = true;
    drip.join();

    int stillHeld = 0;
    for (const auto& connection : slow) {
        stillHeld += connection->Closed() ? 0 : 1;
    }
    EXPECT_EQ(stillHeld, kDripping + kIdle) << "the slow connections were held while the logins were served";
    std::sort(seconds.begin(), seconds.end());
    const double p99 = seconds[seconds.size() * 99 / 100];
    std::printf(
        "logins beside %d dripping and %d idle connections: p50 %.1f ms, p99 %.1f ms, slowest %.1f ms\n",
        kDripping, kIdle, 1000 * seconds[seconds.size() / 2], 1000 * p99, 1000 * seconds.back());
    // The game gives up after 5 s; half of that is far beyond any answer of a working server.
    EXPECT_LT(seconds.back(), 2.5);
}

TEST(SlowClientTest, DeadlinesDropWhatIsTooSlow) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.http.headerTimeout = std::chrono::seconds(1);
    settings.http.idleTimeout = std::chrono::seconds(1);
    RunningServer server(settings);

    RawConnection dripping(server.port(), 1);
    RawConnection silent(server.port(), 1);
    RawConnection answered(server.port(), 1);
    const std::string login = std::string("{}\0\0\0\0", 6);
    ASSERT_TRUE(answered.Send(
        "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\ndeviceudid: udid-kept\r\nContent-Length: 6\r\n\r\n" +
        login));
    const auto start = Clock::now();
    ASSERT_TRUE(dripping.Send("POST /login HTTP/1.1\r\n"));
    std::thread drip([&] {
        while (Clock::now() - start < std::chrono::seconds(10) && dripping.Send("x")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    EXPECT_TRUE(dripping.WaitClosed(std::chrono::seconds(10)))
        << "a client still sending its headers is dropped";
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(900)) << "but only at the deadline";
    drip.join();
    EXPECT_TRUE(silent.WaitClosed(std::chrono::seconds(10))) << "a connection that sends nothing is dropped";
    EXPECT_TRUE(answered.WaitClosed(std::chrono::seconds(10)))
        << "a kept-alive connection waits only so long";
    EXPECT_TRUE(answered.received().starts_with("HTTP/1.1 200")) << answered.received();

    // Headers that arrive in time, however slowly, are answered.
    RawConnection patient(server.port(), 1);
    const std::string request =
        "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\ndeviceudid: udid-slow\r\nConnection: close\r\n"
        "Content-Length: 6\r\n\r\n" +
        login;
    for (std::size_t at = 0; at < request.size(); at += 20) {
        ASSERT_TRUE(patient.Send(request.substr(at, 20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(patient.WaitClosed(std::chrono::seconds(10)));
    EXPECT_TRUE(patient.received().starts_with("HTTP/1.1 200")) << patient.received();
}

TEST(SlowClientTest, OneAddressCannotTakeMoreThanItsShare) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.http.connectionsPerPeer = 8;
    RunningServer server(settings);

    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::make_unique<RawConnection>(server.port(), 60));
    }
    // The server counts a connection once it has taken it: an answer proves the eight are in.
    GameClient game(server, "udid-other-address");
    ASSERT_EQ(game.Post("login", "{}")->status, 200);
    RawConnection refused(server.port(), 60);
    EXPECT_TRUE(refused.WaitClosed(std::chrono::seconds(10)));
    EXPECT_TRUE(refused.received().starts_with("HTTP/1.1 503")) << refused.received();
    for (const auto& connection : held) {
        EXPECT_FALSE(connection->Closed()) << "the connections within the cap stay";
    }

    held.pop_back();
    // The freed place is taken again: a request from that address is answered.
    for (int attempt = 0; attempt < 100; ++attempt) {
        RawConnection again(server.port(), 60);
        again.Send(
            "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\ndeviceudid: udid-60\r\nContent-Length: 6\r\n"
            "Connection: close\r\n\r\n" +
            std::string("{}\0\0\0\0", 6));
        ASSERT_TRUE(again.WaitClosed(std::chrono::seconds(10)));
        if (again.received().starts_with("HTTP/1.1 200")) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the close is still being counted
    }
    ADD_FAILURE() << "a place freed under the cap was never given again";
}

}  // namespace
}  // namespace server
