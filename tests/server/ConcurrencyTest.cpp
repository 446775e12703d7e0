// Many game clients at once: nothing is lost and nothing is applied twice. On SQLite they share
// one server; on PostgreSQL they are spread over three server processes on one database, so
// only the database keeps them apart.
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

/// The servers the clients are spread over.
class Servers {
public:
    explicit Servers(const Settings& settings) {
        if (!harness::OnPostgres()) {
            inProcess_ = std::make_unique<RunningServer>(settings);
            ports_.push_back(inProcess_->port());
            return;
        }
        for (int i = 0; i < 3; ++i) {
            processes_.push_back(std::make_unique<harness::ServerProcess>(settings));
            ports_.push_back(processes_.back()->port());
        }
    }
    /// The server client `i` talks to.
    [[nodiscard]] int PortFor(int i) const { return ports_[static_cast<std::size_t>(i) % ports_.size()]; }

private:
    std::unique_ptr<RunningServer> inProcess_;
    std::vector<std::unique_ptr<harness::ServerProcess>> processes_;
    std::vector<int> ports_;
};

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
    settings.policy.withdrawalThreshold = 3 * kTestPacketFen;
    const Servers servers(settings);
    constexpr int kPackets = 8;  // 200 yuan: two withdrawals of 75, 50 left
    std::vector<double> finalBalance(kClients);
    AllAtOnce([&](int i) {
        GameClient game(servers.PortFor(i), "udid-many-" + std::to_string(i));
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
    const DashboardTotals totals = harness::StoredTotals(settings);
    EXPECT_EQ(totals.players, kClients);
    EXPECT_EQ(totals.packetsOpened, kClients * kPackets);
    EXPECT_EQ(totals.withdrawals, kClients * 2);
    EXPECT_EQ(totals.openedFen, totals.withdrawnFen + totals.balancesFen);
}

TEST(ConcurrencyTest, OnePlayerOnManyConnectionsIsNeverPaidTwice) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.policy.withdrawalThreshold = kTestPacketFen;
    const Servers servers(settings);
    GameClient owner(servers.PortFor(0), "udid-shared");
    owner.Login();

    // Everyone asks and opens at once: each red packet is opened exactly once.
    std::atomic<int> fresh{0};
    AllAtOnce([&](int i) {
        GameClient game(servers.PortFor(i), "udid-shared");
        for (int round = 0; round < 10; ++round) {
            game.Call("look/ad/v2", "{}");
            const json opened = game.Call("cash/v2");
            static_cast<void>(opened);
        }
        fresh.fetch_add(1);
    });
    const std::unique_ptr<Store> store = harness::OpenTestStore(settings);
    const DashboardTotals afterOpening = store->Read([](Records& records) { return records.Totals(); });
    const double balance = owner.Login()["sumCash"];
    EXPECT_EQ(static_cast<Fen>(balance * 100 + 0.5), afterOpening.openedFen);
    EXPECT_EQ(afterOpening.openedFen, afterOpening.packetsOpened * kTestPacketFen);
    EXPECT_GE(afterOpening.packetsOpened, 10);

    // Everyone withdraws the whole threshold at once: only as many as the balance covers.
    const Fen before = afterOpening.openedFen;
    const std::int64_t covered = std::min<std::int64_t>(before / kTestPacketFen, kClients);
    std::vector<json> answers(kClients);
    AllAtOnce([&](int i) {
        GameClient game(servers.PortFor(i), "udid-shared");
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
    EXPECT_EQ(std::adjacent_find(left.begin(), left.end()), left.end())
        << "two withdrawals saw the same balance";
    const DashboardTotals afterWithdrawing = store->Read([](Records& records) { return records.Totals(); });
    EXPECT_EQ(afterWithdrawing.withdrawnFen, covered * kTestPacketFen);
    EXPECT_EQ(afterWithdrawing.balancesFen, before - covered * kTestPacketFen);
}

}  // namespace
}  // namespace server
