// Many game clients at once against one server: nothing is lost and nothing is applied twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "server/dashboard/DashboardData.h"
#include "server/store/Store.h"

namespace server {
namespace {

using harness::GameClient;
using harness::kTestPacketFen;
using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;
using nlohmann::json;

// Drives one live server from twelve threads, each with its own HTTP client, then opens the
// server's SQLite file through a second Store and compares the totals there with what the clients
// saw. AllAtOnce releases the threads together and returns after all of them have joined, so the
// checks that follow it read settled data. The first test gives each thread its own player; the
// second puts all threads on one player so that their requests compete for the same balance.
constexpr int kClients = 12;

/// Runs body(i) on kClients threads that all start at the same moment.
template <class Body>
void AllAtOnce(Body body) {
    // The latch counts exactly as many arrivals as the loop starts threads. With fewer threads
    // than the count, arrive_and_wait would block forever and the joins below with it.
    std::latch start(kClients);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        // The index is captured by value because the loop variable moves on while the threads run.
        // The latch and the body can be captured by reference because the joins finish before they
        // go out of scope.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            body(i);
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

TEST(ConcurrencyTest, ManyPlayersOpeningAndWithdrawingAddUp) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    // The threshold is 7500 fen, or 75 yuan. Of a balance of 200 yuan the third withdrawal finds
    // just 50 left, so it has to be turned down, still with status 200 because Withdraw goes
    // through Call.
    settings.policy.withdrawalThreshold = 3 * kTestPacketFen;
    RunningServer server(settings);
    constexpr int kPackets = 8;  // 200 yuan: two withdrawals of 75, 50 left
    // Each thread writes only the slot of its own index, so the vector needs no lock.
    std::vector<double> finalBalance(kClients);
    AllAtOnce([&](int i) {
        GameClient game(server, "udid-many-" + std::to_string(i));
        game.Login();
        for (int p = 0; p < kPackets; ++p) {
            game.EarnRedPacket();
        }
        for (int w = 0; w < 3; ++w) {
            game.Withdraw(75);
        }
        finalBalance[static_cast<std::size_t>(i)] = game.Login()["sumCash"];
    });
    for (const double balance : finalBalance) {
        EXPECT_DOUBLE_EQ(balance, 50.0);
    }
    Store store(dir.path() / "server.sqlite");
    const DashboardTotals totals = LoadDashboardData(store, SystemMillis()).totals;
    EXPECT_EQ(totals.players, kClients);
    EXPECT_EQ(totals.packetsOpened, kClients * kPackets);
    EXPECT_EQ(totals.withdrawals, kClients * 2);
    // Money is conserved: 12 players open 20000 fen each, 240000 in all, which splits into 180000
    // withdrawn and 60000 still on balances.
    EXPECT_EQ(totals.openedFen, totals.withdrawnFen + totals.balancesFen);
}

TEST(ConcurrencyTest, OnePlayerOnManyConnectionsIsNeverPaidTwice) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.policy.withdrawalThreshold = kTestPacketFen;
    RunningServer server(settings);
    GameClient owner(server, "udid-shared");
    owner.Login();

    // Everyone asks and opens at once: each red packet is opened exactly once.
    std::atomic<int> fresh{0};
    AllAtOnce([&](int) {
        GameClient game(server, "udid-shared");
        for (int round = 0; round < 10; ++round) {
            game.Call("look/ad/v2", "{}");
            // Another thread may open the packet between these two calls, so a single answer
            // proves nothing; the stored totals are checked instead.
            const json opened = game.Call("cash/v2");
            static_cast<void>(opened);
        }
        fresh.fetch_add(1);
    });
    Store store(dir.path() / "server.sqlite");
    const DashboardTotals afterOpening = LoadDashboardData(store, SystemMillis()).totals;
    const double balance = owner.Login()["sumCash"];
    // Adding 0.5 before the cast rounds to the nearest fen, so a double just below a whole number
    // is not cut down to the fen beneath it.
    EXPECT_EQ(static_cast<Fen>(balance * 100 + 0.5), afterOpening.openedFen);
    EXPECT_EQ(afterOpening.openedFen, afterOpening.packetsOpened * kTestPacketFen);
    // In each round of one thread a packet is waiting after the ask and gone after the open,
    // whoever opened it. Ten rounds in sequence therefore need at least ten openings.
    EXPECT_GE(afterOpening.packetsOpened, 10);

    // Everyone withdraws the whole threshold at once: only as many as the balance covers.
    const Fen before = afterOpening.openedFen;
    // Each thread withdraws once, so the thread count caps the result: a balance of 40 packets
    // covers 12 withdrawals, one of 10 packets covers 10.
    const std::int64_t covered = std::min<std::int64_t>(before / kTestPacketFen, kClients);
    std::vector<json> answers(kClients);
    AllAtOnce([&](int i) {
        GameClient game(server, "udid-shared");
        answers[static_cast<std::size_t>(i)] = game.Withdraw(25);
    });
    std::vector<double> left;
    for (const json& answer : answers) {
        if (answer["isCash"] == true) {
            left.push_back(answer["surplusCash"]);
        }
    }
    EXPECT_EQ(static_cast<std::int64_t>(left.size()), covered);
    std::sort(left.begin(), left.end());
    // Each paid withdrawal lowers the balance by 25 yuan, so no two may report the same remainder.
    // Sorting puts equal values side by side, where adjacent_find sees them.
    EXPECT_EQ(std::adjacent_find(left.begin(), left.end()), left.end())
        << "two withdrawals saw the same balance";
    const DashboardTotals afterWithdrawing = LoadDashboardData(store, SystemMillis()).totals;
    EXPECT_EQ(afterWithdrawing.withdrawnFen, covered * kTestPacketFen);
    EXPECT_EQ(afterWithdrawing.balancesFen, before - covered * kTestPacketFen);
}

}  // namespace
}  // namespace server
