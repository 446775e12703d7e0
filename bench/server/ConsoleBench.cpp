// The operator's console over a large history, on each storage engine: writes a made-up history
// of 30 days with about ten million event reports (twofold-history's generator, through the
// server's own statements and so its roll-ups) into a fresh SQLite file and a fresh PostgreSQL
// database, then asks a twofold-server on each for every view of the console, over the default
// 30 days and over 90, and prints how long the answers take (median, p95, slowest) against the
// bound of 300 ms (on PostgreSQL right after the writing and once vacuumed, as autovacuum keeps
// it). Run by hand:
//   build/bench/server/console_bench [--events N] [--renders N] [--only sqlite|postgres]

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/TwofoldServer.h"
#include "server/dashboard/PageFrame.h"
#include "server/history/GeneratedHistory.h"
#include "server/store/Rollup.h"
#include "server/store/postgres/PgConnection.h"
#include "support/PostgresCluster.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBoundMs = 300;

struct Options {
    std::int64_t events = 10'000'000;
    int renders = 20;
    std::string only;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

/// Fills the database with the history; its size.
void Fill(const std::string& database, const Options& options, int writers) {
    server::HistoryOptions history;
    history.days = 30;
    history.writers = writers;
    history.newDevicesPerDay = static_cast<int>(static_cast<double>(options.events) /
                                                server::EventsPerDevice(history) / history.days);
    const Clock::time_point start = Clock::now();
    history.progress = [&](std::int64_t written) {
        std::fprintf(stderr, "\r  %lld events written (%.0f s)", static_cast<long long>(written),
                     Seconds(start));
    };
    const auto store = server::OpenStore(database, writers);
    const server::HistorySummary made = server::GenerateHistory(*store, history);
    std::fprintf(stderr, "\n");
    std::printf(
        "  history: %lld devices, %lld events, %lld red packets opened, %lld withdrawals, %lld error reports"
        " (written in %.0f s)\n",
        static_cast<long long>(made.devices), static_cast<long long>(made.events),
        static_cast<long long>(made.packetsOpened), static_cast<long long>(made.withdrawals),
        static_cast<long long>(made.errorReports), Seconds(start));
}

/// Asks for each view `renders` times; whether every median and p95 is under the bound.
bool Measure(const std::string& database, const Options& options) {
    server::Settings settings;
    settings.port = 0;
    settings.database = database;
    settings.configDocument = std::string(TWOFOLD_ASSETS_DIR) + "/Configs/GameConfig/GameConfig.json";
    settings.adPrices = {4000, 2000, 200, 3000};
    server::TwofoldServer twofold(settings);
    std::thread serving([&] { twofold.Run(); });
    httplib::Client client("127.0.0.1", twofold.port());
    client.set_read_timeout(60, 0);
    const std::int64_t today = server::DayOf(server::SystemMillis());
    const std::string ninety = "?from=" + server::FormatDay(today - 89) + "&to=" + server::FormatDay(today);
    bool within = true;
    std::printf("  %-34s %9s %9s %9s\n", "view", "median", "p95", "slowest");
    for (const std::string& range : {std::string(), ninety}) {
        for (const char* view : {"/dashboard", "/dashboard/adverts", "/dashboard/red-packets",
                                 "/dashboard/errors", "/dashboard/config"}) {
            std::vector<double> ms;
            for (int i = 0; i < options.renders; ++i) {
                const Clock::time_point start = Clock::now();
                const httplib::Result answer = client.Get(std::string(view) + range);
                ms.push_back(Seconds(start) * 1000);
                if (!answer || answer->status != 200) {
                    std::printf("  %s failed\n", view);
                    within = false;
                    break;
                }
            }
            std::sort(ms.begin(), ms.end());
            const double median = ms[ms.size() / 2];
            const double p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
            within = within && p95 < kBoundMs;
            std::printf("  %-34s %7.1f ms %7.1f ms %7.1f ms\n",
                        (std::string(view) + (range.empty() ? " (30 days)" : " (90 days)")).c_str(), median,
                        p95, ms.back());
        }
    }
    twofold.Stop();
    serving.join();
    return within;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--events") {
            options.events = std::atoll(argv[i + 1]);
        } else if (option == "--renders") {
            options.renders = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--only") {
            options.only = argv[i + 1];
        } else {
            std::cerr << "usage: console_bench [--events N] [--renders N] [--only sqlite|postgres]\n";
            return 2;
        }
    }
    bool within = true;
    try {
        if (options.only.empty() || options.only == "sqlite") {
            std::printf("SQLite\n");
            const support::TempDir dir("console-bench");
            const std::string database = (dir.path() / "console.sqlite").string();
            Fill(database, options, 1);
            const bool sqlite = Measure(database, options);
            std::printf("  every view under %.0f ms (p95): %s\n", kBoundMs, sqlite ? "met" : "NOT met");
            within = within && sqlite;
        }
        if (options.only.empty() || options.only == "postgres") {
            std::printf("PostgreSQL\n");
            support::PostgresCluster cluster(/*durable=*/false);
            const std::string database = cluster.CreateDatabase("console");
            Fill(database, options, 8);
            std::printf(" right after the history was written:\n");
            const bool fresh = Measure(database, options);
            // Every event rewrote a few counter rows; autovacuum clears their old versions soon after,
            // as it does all the time under a steady flow of reports.
            server::PgConnection(database).Exec("VACUUM ANALYZE");
            std::printf(" once vacuumed:\n");
            const bool postgres = Measure(database, options);
            std::printf("  every view under %.0f ms (p95): right after %s, vacuumed %s\n", kBoundMs,
                        fresh ? "met" : "NOT met", postgres ? "met" : "NOT met");
            within = within && postgres;
        }
    } catch (const std::exception& failure) {
        std::cerr << "console_bench: " << failure.what() << "\n";
        return 1;
    }
    return within ? 0 : 1;
}
